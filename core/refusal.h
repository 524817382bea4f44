#pragma once

// The one shape of an error in this program, from the file layer up to the window and
// the command line.

#include <QString>

#include <optional>

namespace kbc {

// Why not, or nothing. A function that only tells whether it did a thing returns a
// Refusal. One that also gives a value returns a struct of the value and one member
// `Refusal refusal;` with `bool ok() const { return !refusal; }`: a result is refused
// only by saying why, so a default-made result is a good one, and a failure cannot be
// reported without its reason.
using Refusal = std::optional<QString>;

} // namespace kbc
