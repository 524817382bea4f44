#include "core/refusal.h"

#include <QtGlobal>

namespace kbc {

Refusal Refusal::fromErrno(int error, const QString& what)
{
    Refusal refusal(what + qt_error_string(error), Cause::System);
    refusal.errno_ = error;
    return refusal;
}

} // namespace kbc
