#pragma once

// The two buttons on a whole text in memory, for what cannot be transformed as bytes in
// pieces: UTF-16, decoded to its UTF-8 form first.

#include "batch/statement_stream.h"

#include <QByteArray>

namespace kbc::batch {

// Format text first, then Add Zeros, like the two buttons; a refused Format text leaves
// the text for Add Zeros as it was. `report` says what was done.
QByteArray transformWholeText(QByteArray text, Commands commands, TransformReport& report);

} // namespace kbc::batch
