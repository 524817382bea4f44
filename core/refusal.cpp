/*
 * Turns an errno into a refusal carrying both its text and number.
 */
#include "core/refusal.h"

#include <QtGlobal>

namespace kbc {

Refusal Refusal::fromErrno(int error)
{
    Refusal refusal(qt_error_string(error), Cause::System);
    refusal.errno_ = error;
    return refusal;
}

} // namespace kbc
