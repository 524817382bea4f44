#pragma once

// A pull reader over libxml2's SAX parser: the element-by-element reading of a camt
// document, at libxml2's speed (three to five times Qt's stream reader on bank files),
// with the line of each element as it was met rather than where the parser has read to.

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct _xmlParserCtxt;
struct _xmlError;
struct _xmlCharEncodingHandler;

namespace kbc::iso20022 {

class XmlStream {
public:
    enum class Token { StartElement, EndElement, Characters, EndDocument, Invalid };

    // `xml` stays the caller's and must outlive the stream. A document that declares no
    // encoding and is not UTF-8 is read in `encoding` where one is given ("ISO-8859-1").
    explicit XmlStream(QByteArrayView xml, const QByteArray& encoding = {});
    ~XmlStream();
    XmlStream(const XmlStream&) = delete;
    XmlStream& operator=(const XmlStream&) = delete;

    Token readNext();
    Token tokenType() const { return token_; }
    bool atEnd() const { return token_ == Token::EndDocument || token_ == Token::Invalid; }

    // Of the current element (start or end): its local name and namespace, in UTF-8.
    std::string_view name() const { return utf8(current().name); }
    std::string_view namespaceUri() const { return utf8(current().uri); }
    // An attribute of the current start element by its local name, or empty.
    std::string_view attribute(std::string_view localName) const;
    // The current characters, in UTF-8 (the parser decodes what the document declares).
    std::string_view text() const;
    // The line the current token was met on.
    qsizetype lineNumber() const { return current().line; }

    // As Qt's stream reader: the next child's start, false at the current element's end.
    bool readNextStartElement();
    void skipCurrentElement();

    bool hasError() const { return token_ == Token::Invalid; }
    // The parser's reason and line for a document that is not well-formed.
    QString errorString() const { return error_; }
    qsizetype errorLine() const { return errorLine_; }
    // A DOCTYPE was met: parsing stopped there, before any declaration in it was read.
    bool metDocumentType() const { return documentType_; }
    // The document failed on a byte that is not UTF-8 and declares no encoding (no byte
    // order mark, no encoding in its XML declaration): another encoding may read it.
    bool undeclaredEncoding() const { return undeclaredEncoding_; }

private:
    // Small, as a chunk's events are many: names stay the parser's (its dictionary keeps
    // them to the end), texts and attribute values are in text_.
    struct Event {
        Token token = Token::Invalid;
        std::uint32_t line = 0;
        const unsigned char* name = nullptr;
        const unsigned char* uri = nullptr;
        std::uint32_t first = 0; // characters: offset into text_; a start: its first attribute
        std::uint32_t size = 0;  // characters: bytes; a start: attributes
    };
    struct Attribute {
        std::string_view name;
        std::size_t text;
        std::size_t size;
    };

    const Event& current() const;
    Event& add(Token token);
    static std::string_view utf8(const unsigned char* text)
    {
        return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
    }
    _xmlCharEncodingHandler* toldEncoding(const QByteArray& fallback);
    bool fill();
    void fail(const QString& why, qsizetype line);
    // The first fatal error's reason, from the parser or our own, is kept: the parse is over.
    bool failed() const { return !error_.isEmpty(); }

    static void startElement(void* self, const unsigned char* localName, const unsigned char* prefix,
                             const unsigned char* uri, int namespaces, const unsigned char** declared, int attributes,
                             int defaulted, const unsigned char** values);
    static void endElement(void* self, const unsigned char* localName, const unsigned char* prefix,
                           const unsigned char* uri);
    static void characters(void* self, const unsigned char* text, int size);
    static void documentType(void* self, const unsigned char* name, const unsigned char* externalId,
                             const unsigned char* systemId);
    static void structuredError(void* self, _xmlError* error);

    QByteArrayView input_;
    qsizetype fed_ = 0;
    _xmlParserCtxt* parser_ = nullptr;
    std::vector<Event> events_;
    std::vector<Attribute> attributes_;
    std::vector<const unsigned char*> open_; // the names of the elements not yet ended, outermost first
    std::string text_;
    std::size_t next_ = 0; // the event after the current one
    Token token_ = Token::Characters; // nothing read yet
    bool terminated_ = false; // the last of the input handed to the parser, which then ends the document
    bool documentType_ = false;
    bool undeclared_ = false; // read as UTF-8 for want of a declared encoding
    bool undeclaredEncoding_ = false;
    QString error_;
    qsizetype errorLine_ = 0;
};

} // namespace kbc::iso20022
