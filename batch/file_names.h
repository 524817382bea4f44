#pragma once

// File names as the command line gives them: bytes, kept as they are by the platform
// layer's name codec (see platform/file_paths.h), through which every path reaches the
// system. A file whose name is not UTF-8 is therefore opened and written by its own
// name, with no second name in its folder.

#include "platform/file_paths.h"

namespace kbc::batch {

using kbc::fileNameBytes;
using kbc::fileNameFromBytes;

} // namespace kbc::batch
