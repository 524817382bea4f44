#pragma once

// "Add Zeros" and "Format text" on a whole text, with what each did, for the window
// and the command-line tool. The UTF-16 overloads work on the document text; the
// byte overloads on text in an ASCII-compatible encoding (UTF-8, ISO-8859-1).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include "core/number_text.h"

namespace kbc {

template <typename Text>
struct AddZerosResult {
    Text text;
    qsizetype valuesFilled = 0;
};

template <typename Text>
struct Unix2DosResult {
    bool refused = false; // the text already holds a CR LF; `text` is then empty
    Text text;
    qsizetype lineEndsConverted = 0;
};

// Fills the value of every line tagged ":25:" or ":28:" that is one to nine ASCII
// digits with leading zeros to ten digits. Lines end in CR LF; the characters after
// the last CR LF are the last line (filled like any other, no CR LF added). Every
// other character is copied unchanged, so the command is idempotent.
AddZerosResult<QString> AddZeros(QStringView text);
AddZerosResult<QByteArray> AddZeros(QByteArrayView text);

// Refuses a text that holds a CR LF anywhere; otherwise turns every LF into CR LF and
// copies every other character, a bare CR included, unchanged.
Unix2DosResult<QString> Unix2Dos(QStringView text);
Unix2DosResult<QByteArray> Unix2Dos(QByteArrayView text);

// What a run did, in the words of the window's status bar and of the command line's
// summary: "1 value filled", "3,400 line ends converted".
QString valuesFilledText(qint64 count);
QString lineEndsConvertedText(qint64 count);

} // namespace kbc
