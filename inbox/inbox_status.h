#pragma once

// --status: what the journal says, for a person or (--json) a script.

#include "inbox/journal.h"

#include <QString>

namespace kbc::inbox {

// Refusals not yet mended first, then the latest arrivals, with their continuity warnings.
QString statusText(Journal& journal, int most = 20);
QByteArray statusJson(Journal& journal, int most = 20);

} // namespace kbc::inbox
