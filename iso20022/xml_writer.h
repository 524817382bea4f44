#pragma once

// Indented XML elements written to an export's output: text escaped (& < > "), characters XML 1.0
// cannot carry written as a space, and a value longer than its element takes cut at a
// character (never inside one), each change a warning at the MT940 line it came from.

#include "statements/export_output.h"
#include "statements/problem_list.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kbc::iso20022 {

class XmlWriter {
public:
    // `depth`: the elements around the ones written here, for the indent.
    XmlWriter(statements::Output& out, statements::ProblemList& warnings, int depth)
        : out_(out), warnings_(warnings), depth_(depth)
    {
    }

    void open(std::string_view tag);
    void close(std::string_view tag);
    void empty(std::string_view tag); // <tag/>
    // <tag>text</tag> for text known to need no escape (codes, numbers, dates).
    void plain(std::string_view tag, std::string_view text);
    // <Amt Ccy="EUR">12.50</Amt>
    void amount(std::string_view tag, std::string_view currency, std::string_view decimal);

    // <tag>text</tag>, nothing for an empty text; a text of more than `most` characters
    // is cut after `most`, with a warning at `line` that names `what` ("the :86: EREF+ reference").
    void text(std::string_view tag, std::string_view value, std::size_t most, qsizetype line, const char* what);

    // One <tag> for every `most` characters of `value`.
    void pieces(std::string_view tag, std::string_view value, std::size_t most, qsizetype line, const char* what);

private:
    void put(std::string_view text) { out_.put(text); }
    void put(char c) { out_.put(c); }
    void startLine();
    void escaped(std::string_view text, qsizetype line, const char* what);

    statements::Output& out_;
    statements::ProblemList& warnings_;
    int depth_ = 0;
};

// The characters (code points) of UTF-8 text.
std::size_t characterCount(std::string_view utf8);
// The first `most` characters of UTF-8 text.
std::string_view firstCharacters(std::string_view utf8, std::size_t most);

} // namespace kbc::iso20022
