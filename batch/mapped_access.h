#pragma once

// Touching a mapped file safely. Another program may cut the file short while it is
// mapped; its pages past the new end then raise SIGBUS, which would end the process
// with no word about the file.

#include <string>
#include <string_view>
#include <type_traits>

namespace kbc::batch {

// Runs touch(context) on the calling thread. True when it ran to its end; false when it
// touched a byte of `mapped` that the file no longer has, and was stopped there. It is
// left by a jump, so it must hold nothing that needs undoing (a lock, an object to
// destroy) while it reads the mapping.
bool touchMapped(std::string_view mapped, void (*touch)(void*), void* context);

// A mapped input read by code that cannot be stopped halfway (the statements of a check,
// read on many threads): cut short meanwhile, the program ends at once with `message`
// (its error line) on standard error and a failure status, having written nothing whole.
// One at a time; `message` is kept until the guard ends.
class MappedInputGuard {
public:
    MappedInputGuard(std::string_view mapped, std::string message);
    ~MappedInputGuard();
    MappedInputGuard(const MappedInputGuard&) = delete;
    MappedInputGuard& operator=(const MappedInputGuard&) = delete;

private:
    std::string message_;
};

template <typename Touch>
bool touchMapped(std::string_view mapped, Touch&& touch)
{
    return touchMapped(mapped, [](void* context) { (*static_cast<std::remove_reference_t<Touch>*>(context))(); },
                       static_cast<void*>(&touch));
}

} // namespace kbc::batch
