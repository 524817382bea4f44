/*
 * Walks the bytes once with a single cursor, `at_`, and builds no values. `errorOf` starts it;
 * `value()` picks a rule by the next byte, and the rules for objects and arrays call `value()`
 * again for what they hold. A rule that does not match records its message through `fail()` and
 * returns false, which its callers pass straight up, so the first fault ends the check. An empty
 * `error_` at the end therefore means the text passed.
 */
#pragma once

// A strict JSON check (RFC 8259), for the tests and the fuzzer: QJsonDocument::fromJson
// takes raw control characters and unknown escapes such as \C inside strings, so a
// writer that stopped escaping them would still pass it.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstddef>

namespace kbc::test {

class StrictJson {
public:
    // Empty when `text` is one JSON value in UTF-8 with nothing but whitespace around
    // it; otherwise what is wrong and the byte offset where.
    static QString errorOf(QByteArrayView text)
    {
        // Checked once for the whole text, so that `string()` can go byte by byte and let bytes
        // from 0x80 up through.
        if (!text.isValidUtf8())
            return QStringLiteral("not UTF-8");
        StrictJson json(text);
        json.space();
        if (!json.value())
            return json.error_;
        json.space();
        if (json.at_ != json.text_.size())
            json.fail("text after the value");
        return json.error_;
    }

private:
    explicit StrictJson(QByteArrayView text) : text_(text) {}

    // Bounds the recursion, and with it the call stack: 512 nested arrays pass when the innermost
    // is empty, but a number inside that one would be level 513 and fails.
    static constexpr int kDeepest = 512;

    // Keeps the first message only. Always returns false, so that a rule can report and give up in
    // one statement.
    bool fail(const char* what)
    {
        if (error_.isEmpty())
            error_ = QStringLiteral("%1 at byte %2").arg(QLatin1String(what)).arg(at_);
        return false;
    }
    bool atEnd() const { return at_ >= text_.size(); }
    // At the end this gives the same '\0' as a NUL byte in the text, so code that must tell them
    // apart asks `atEnd()` too.
    char peek() const { return atEnd() ? '\0' : text_[at_]; }
    bool take(char c)
    {
        if (peek() != c || atEnd())
            return false;
        ++at_;
        return true;
    }
    void space()
    {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            ++at_;
    }

    bool value()
    {
        if (++depth_ > kDeepest)
            return fail("nested too deep");
        bool ok = false;
        switch (peek()) {
        case '{':
            ok = object();
            break;
        case '[':
            ok = array();
            break;
        case '"':
            ok = string();
            break;
        case 't':
            ok = word("true");
            break;
        case 'f':
            ok = word("false");
            break;
        case 'n':
            ok = word("null");
            break;
        // Everything else lands here, the end of the text included; `number()` reports "not a
        // value" when it finds no digit.
        default:
            ok = number();
        }
        --depth_;
        return ok;
    }

    // Matches a prefix only: in "truex" the word passes, and the caller then trips over the x.
    bool word(QByteArrayView name)
    {
        if (text_.sliced(at_).startsWith(name)) {
            at_ += name.size();
            return true;
        }
        return fail("not a value");
    }

    bool object()
    {
        take('{');
        space();
        if (take('}'))
            return true;
        // Once a comma is taken another key must follow, so {"a":1,} fails at the closing brace.
        do {
            space();
            if (peek() != '"')
                return fail("a key is not a string");
            if (!string())
                return false;
            space();
            if (!take(':'))
                return fail("no colon after a key");
            space();
            if (!value())
                return false;
            space();
        } while (take(','));
        return take('}') || fail("no comma or } in an object");
    }

    bool array()
    {
        take('[');
        space();
        if (take(']'))
            return true;
        // As with objects, a trailing comma fails: in [1,] `value()` meets the ] and finds no
        // number.
        do {
            space();
            if (!value())
                return false;
            space();
        } while (take(','));
        return take(']') || fail("no comma or ] in an array");
    }

    static bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

    bool string()
    {
        take('"');
        while (!atEnd()) {
            // Unsigned, because where char is signed the bytes of a non-ASCII character would be
            // negative and count as control characters below.
            const auto c = static_cast<unsigned char>(text_[at_]);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c < 0x20)
                return fail("a raw control character in a string");
            ++at_;
            if (c != '\\')
                continue;
            const char escape = peek();
            if (escape == 'u') {
                // `at_` is on the u here, so the digits are at offsets 1 to 4, and the 5 below
                // steps over the u and all four.
                for (int i = 1; i <= 4; ++i) {
                    if (at_ + i >= text_.size() || !isHex(text_[at_ + i]))
                        return fail("\\u without four hex digits");
                }
                at_ += 5;
            } else if (QByteArrayView("\"\\/bfnrt").contains(escape) && !atEnd()) {
                ++at_;
            } else {
                return fail("an unknown escape in a string");
            }
        }
        return fail("a string without its closing quote");
    }

    bool digits()
    {
        const qsizetype from = at_;
        while (!atEnd() && peek() >= '0' && peek() <= '9')
            ++at_;
        return at_ > from;
    }

    bool number()
    {
        take('-');
        // A leading 0 must stand alone before any point or exponent: 0, -0 and 0.5 pass, 01 does
        // not.
        if (take('0')) {
            if (peek() >= '0' && peek() <= '9')
                return fail("a number with a leading zero");
        } else if (!digits()) {
            return fail("not a value");
        }
        if (take('.') && !digits())
            return fail("no digits after a decimal point");
        if (take('e') || take('E')) {
            if (!take('+'))
                take('-');
            if (!digits())
                return fail("no digits in an exponent");
        }
        return true;
    }

    // Not a copy: the caller's bytes must outlive the check.
    QByteArrayView text_;
    qsizetype at_ = 0;
    int depth_ = 0;
    QString error_;
};

} // namespace kbc::test
