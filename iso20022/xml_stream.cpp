#include "iso20022/xml_stream.h"

#include "iso20022/xml_start.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <mutex>

namespace kbc::iso20022 {

namespace {

// Small enough that the events of one chunk stay in the cache, large enough that the
// parser is rarely called: with 256 KB a 100 MB file took a fifth longer.
constexpr qsizetype kChunk = 32 * 1024;

// Far deeper than any camt message nests; the push parser itself sets no bound.
constexpr std::size_t kMaxDepth = 256;

// The parser's global tables, set up once before the first parse on any thread.
void initialiseLibxml2()
{
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

// What the parser says without a parse to tell it to (an encoding it cannot convert, say)
// would go to standard error in its own words; the parse's failure reaches the user instead.
void ignore(void*, const char*, ...) {}

} // namespace

XmlStream::XmlStream(QByteArrayView xml, const QByteArray& encoding)
    : input_(xml)
{
    initialiseLibxml2();
    xmlSetGenericErrorFunc(nullptr, &ignore); // for this thread, as libxml2 keeps it
    xmlSAXHandler handler{};
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = &XmlStream::startElement;
    handler.endElementNs = &XmlStream::endElement;
    handler.characters = &XmlStream::characters;
    handler.ignorableWhitespace = &XmlStream::characters;
    handler.cdataBlock = &XmlStream::characters;
    // Entities a DTD would declare are never looked up: the parse stops at a DOCTYPE.
    handler.internalSubset = &XmlStream::documentType;
    handler.serror = &XmlStream::structuredError;
    xmlCharEncodingHandler* const told = toldEncoding(encoding);
    if (failed())
        return;
    // Otherwise the first bytes tell the parser the document's encoding.
    if (!told)
        fed_ = std::min<qsizetype>(4, input_.size());
    parser_ = xmlCreatePushParserCtxt(&handler, this, told ? nullptr : input_.data(), told ? 0 : int(fed_), nullptr);
    if (!parser_) {
        fail(QStringLiteral("out of memory"), 0);
        return;
    }
    // Nothing from the network, no entity substitution, no DTD loaded; CDATA is text. An
    // encoding told stands: the declaration, switched to halfway, would garble what was read.
    xmlCtxtUseOptions(parser_, XML_PARSE_NONET | XML_PARSE_NOCDATA | (told ? XML_PARSE_IGNORE_ENC : 0));
    if (told)
        xmlSwitchToEncoding(parser_, told);
}

// The parser tells UTF-8, UTF-16 and EBCDIC by a byte order mark or by "<?xml" in them.
// UTF-16 that starts with blanks or an element it is told; UCS-4 always, as it would take
// UCS-4LE for the big-endian UCS-4 of the C library (its mark is passed over); and a
// document that declares no encoding and is not UTF-8, where the caller knows its encoding.
xmlCharEncodingHandler* XmlStream::toldEncoding(const QByteArray& fallback)
{
    const XmlStart start = xmlStart(input_.first(std::min<qsizetype>(input_.size(), 1024)));
    if (start.units == XmlUnits::Ucs4LE || start.units == XmlUnits::Ucs4BE) {
        fed_ = start.marked ? 4 : 0;
        return xmlFindCharEncodingHandler(start.units == XmlUnits::Ucs4LE ? "UCS-4LE" : "UCS-4BE");
    }
    if (!start.marked && !start.declaration && (start.units == XmlUnits::Utf16LE || start.units == XmlUnits::Utf16BE))
        return xmlGetCharEncodingHandler(start.units == XmlUnits::Utf16LE ? XML_CHAR_ENCODING_UTF16LE : XML_CHAR_ENCODING_UTF16BE);
    undeclared_ = start.units == XmlUnits::Bytes && !start.marked && !start.declaresEncoding;
    if (!undeclared_ || fallback.isEmpty() || input_.isValidUtf8())
        return nullptr;
    xmlCharEncodingHandler* const handler = xmlFindCharEncodingHandler(fallback.constData());
    if (!handler)
        fail(QStringLiteral("the XML parser does not know the encoding %1").arg(QString::fromLatin1(fallback)), 0);
    undeclared_ = false;
    return handler;
}

XmlStream::~XmlStream()
{
    if (parser_)
        xmlFreeParserCtxt(parser_);
}

const XmlStream::Event& XmlStream::current() const
{
    static const Event none;
    return next_ > 0 && next_ <= events_.size() ? events_[next_ - 1] : none;
}

std::string_view XmlStream::attribute(std::string_view localName) const
{
    const Event& event = current();
    if (event.token != Token::StartElement)
        return {};
    for (std::size_t i = event.first; i < event.first + event.size; ++i) {
        if (attributes_[i].name == localName)
            return std::string_view(text_).substr(attributes_[i].text, attributes_[i].size);
    }
    return {};
}

std::string_view XmlStream::text() const
{
    const Event& event = current();
    if (event.token != Token::Characters)
        return {};
    return std::string_view(text_).substr(event.first, event.size);
}

XmlStream::Token XmlStream::readNext()
{
    if (atEnd())
        return token_;
    if (next_ == events_.size() && !fill()) {
        token_ = failed() ? Token::Invalid : Token::EndDocument;
        return token_;
    }
    token_ = events_[next_++].token;
    return token_;
}

bool XmlStream::readNextStartElement()
{
    while (readNext() != Token::Invalid) {
        if (token_ == Token::EndElement || token_ == Token::EndDocument)
            return false;
        if (token_ == Token::StartElement)
            return true;
    }
    return false;
}

void XmlStream::skipCurrentElement()
{
    int depth = 1;
    while (depth > 0 && readNext() != Token::Invalid && token_ != Token::EndDocument) {
        if (token_ == Token::EndElement)
            --depth;
        else if (token_ == Token::StartElement)
            ++depth;
    }
}

// The next chunk's events, once the last chunk's are all read.
bool XmlStream::fill()
{
    events_.clear();
    attributes_.clear();
    text_.clear();
    next_ = 0;
    while (events_.empty() && !failed() && !terminated_) {
        const qsizetype size = std::min(kChunk, input_.size() - fed_);
        const char* const chunk = input_.data() + fed_;
        fed_ += size;
        terminated_ = fed_ == input_.size();
        const int status = xmlParseChunk(parser_, chunk, int(size), terminated_ ? 1 : 0);
        // A DOCTYPE is told by metDocumentType(); the reason here stands only where the
        // parser gave none of its own.
        if (documentType_ || status != 0 || !parser_->wellFormed)
            fail(QStringLiteral("it stopped without saying why"), parser_->input ? parser_->input->line : 0);
    }
    return !events_.empty();
}

void XmlStream::fail(const QString& why, qsizetype line)
{
    // The parser's own words, where it gave them, say more.
    if (error_.isEmpty()) {
        error_ = why;
        errorLine_ = line;
    }
}

// Filled in place: an event built aside and copied in stalls on its own stores.
XmlStream::Event& XmlStream::add(Token token)
{
    Event& event = events_.emplace_back();
    event.token = token;
    event.line = std::uint32_t(parser_->input->line);
    return event;
}

void XmlStream::startElement(void* self, const unsigned char* localName, const unsigned char*, const unsigned char* uri,
                             int, const unsigned char**, int attributes, int, const unsigned char** values)
{
    auto* stream = static_cast<XmlStream*>(self);
    if (stream->open_.size() == kMaxDepth) {
        stream->fail(QStringLiteral("elements nested deeper than %1").arg(kMaxDepth), stream->parser_->input->line);
        xmlStopParser(stream->parser_);
        return;
    }
    stream->open_.push_back(localName);
    Event& event = stream->add(Token::StartElement);
    event.name = localName;
    event.uri = uri;
    event.first = std::uint32_t(stream->attributes_.size());
    event.size = std::uint32_t(attributes);
    // Five pointers an attribute: local name, prefix, namespace, value and its end.
    for (int i = 0; i < attributes; ++i) {
        const unsigned char* const* attribute = values + 5 * i;
        const auto* begin = reinterpret_cast<const char*>(attribute[3]);
        const auto size = std::size_t(reinterpret_cast<const char*>(attribute[4]) - begin);
        stream->attributes_.push_back({utf8(attribute[0]), stream->text_.size(), size});
        stream->text_.append(begin, size);
    }
}

void XmlStream::endElement(void* self, const unsigned char* localName, const unsigned char*, const unsigned char* uri)
{
    auto* stream = static_cast<XmlStream*>(self);
    if (!stream->open_.empty())
        stream->open_.pop_back();
    Event& event = stream->add(Token::EndElement);
    event.name = localName;
    event.uri = uri;
}

void XmlStream::characters(void* self, const unsigned char* text, int size)
{
    auto* stream = static_cast<XmlStream*>(self);
    // The parser hands one text in several pieces (around an entity, at a chunk's end):
    // pieces in a row are one text, as they were in the document.
    if (!stream->events_.empty() && stream->events_.back().token == Token::Characters) {
        stream->events_.back().size += std::size_t(size);
    } else {
        Event& event = stream->add(Token::Characters);
        event.first = std::uint32_t(stream->text_.size());
        event.size = std::uint32_t(size);
    }
    stream->text_.append(reinterpret_cast<const char*>(text), std::size_t(size));
}

void XmlStream::documentType(void* self, const unsigned char*, const unsigned char*, const unsigned char*)
{
    auto* stream = static_cast<XmlStream*>(self);
    stream->documentType_ = true;
    xmlStopParser(stream->parser_);
}

void XmlStream::structuredError(void* self, xmlError* error)
{
    auto* stream = static_cast<XmlStream*>(self);
    // Warnings and namespace errors leave the document readable; the first fatal error is the reason.
    if (!error || error->level != XML_ERR_FATAL || !stream->error_.isEmpty() || stream->documentType_)
        return;
    stream->errorLine_ = error->line;
    // Creating the parser can fail already, on the first bytes' encoding.
    const xmlParserInput* const input = stream->parser_ ? stream->parser_->input : nullptr;
    const bool ranOut = stream->terminated_ && input && input->cur >= input->end;
    if (ranOut && !stream->open_.empty()) {
        // The push parser's words for a file cut short ("Extra content", "expected '>'")
        // mislead: said as its whole-file parse says it.
        stream->error_ = QStringLiteral("Premature end of data in tag %1").arg(QString::fromUtf8(utf8(stream->open_.back())));
    } else if (error->code == XML_ERR_DOCUMENT_EMPTY && input && input->cur < input->end) {
        // Bytes that never start an element are not an empty document.
        stream->error_ = QStringLiteral("Start tag expected, '<' not found");
    } else if (error->code == XML_ERR_INTERNAL_ERROR && QByteArrayView(error->message).contains("Huge input lookup")) {
        // The parser's bound on what it holds at once: a tag, a name, a comment or an attribute's value.
        stream->error_ = QStringLiteral("a name or value is larger than 10 MB");
    } else if (stream->undeclared_ && QByteArrayView(error->message).startsWith("Input is not proper UTF-8")) {
        stream->undeclaredEncoding_ = true;
        stream->error_ = QStringLiteral("it declares no encoding and is not UTF-8");
    } else {
        // One line, as every message here is: the parser's words may hold line breaks.
        stream->error_ = QString::fromUtf8(error->message).simplified();
    }
}

} // namespace kbc::iso20022
