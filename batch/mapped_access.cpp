#include "batch/mapped_access.h"

#include <atomic>
#include <mutex>

#include <csetjmp>
#include <csignal>

#include <unistd.h>

namespace kbc::batch {
namespace {

struct Guard {
    sigjmp_buf jump;
    std::string_view mapped;
};

// The guard of the touch running on this thread, if any.
thread_local Guard* tGuard = nullptr;

// The input guarded for the whole process, and what to say when it is cut short.
std::atomic<const char*> gInputBegin = nullptr;
std::atomic<const char*> gInputEnd = nullptr;
std::atomic<const std::string*> gInputMessage = nullptr;
constexpr int kFailedStatus = 1;

void onBusError(int, siginfo_t* info, void*)
{
    const char* const at = static_cast<const char*>(info->si_addr);
    if (Guard* guard = tGuard; guard && at >= guard->mapped.data() && at < guard->mapped.data() + guard->mapped.size())
        siglongjmp(guard->jump, 1);
    if (const std::string* message = gInputMessage.load(); message && at >= gInputBegin.load() && at < gInputEnd.load()) {
        // Only what a signal handler may do: one write, and the end.
        (void)!::write(STDERR_FILENO, message->data(), message->size());
        ::_exit(kFailedStatus);
    }
    // Not a mapping being touched: the default action, when the instruction runs again.
    std::signal(SIGBUS, SIG_DFL);
}

void handleBusErrors()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        struct sigaction action {};
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, nullptr);
    });
}

} // namespace

MappedInputGuard::MappedInputGuard(std::string_view mapped, std::string message)
    : message_(std::move(message))
{
    handleBusErrors();
    gInputBegin = mapped.data();
    gInputEnd = mapped.data() + mapped.size();
    gInputMessage = &message_;
}

MappedInputGuard::~MappedInputGuard()
{
    gInputMessage = nullptr;
    gInputBegin = nullptr;
    gInputEnd = nullptr;
}

bool touchMapped(std::string_view mapped, void (*touch)(void*), void* context)
{
    handleBusErrors();
    Guard guard;
    guard.mapped = mapped;
    Guard* const outer = tGuard;
    tGuard = &guard;
    // The signal mask is saved too: the jump leaves the handler with SIGBUS blocked.
    if (sigsetjmp(guard.jump, 1) != 0) {
        tGuard = outer;
        return false;
    }
    touch(context);
    tGuard = outer;
    return true;
}

} // namespace kbc::batch
