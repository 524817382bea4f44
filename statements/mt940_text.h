#pragma once

// Text in the characters an MT940 may hold: the SWIFT set, or ISO-8859-1 for the
// imports that read umlauts.

#include "statements/mt940_writer.h"

#include <QByteArray>

#include <string_view>

namespace kbc::statements {

struct SpeltText {
    QByteArray bytes;     // ASCII, or ISO-8859-1 bytes
    bool changed = false; // some character was spelt out or stood in for
};

// UTF-8 `text` in `charset`: umlauts and ß spelt out (ae, oe, ue, ss) in the SWIFT set,
// other letters by their base letter, spaces for line breaks and tabs, and '.' for the
// rest. In a subfield of a structured :86:, '?' (its separator) is a '.' too.
SpeltText spellText(std::string_view text, Mt940Charset charset, bool inSubfield = false);

} // namespace kbc::statements
