#pragma once

// Local users for the tests of what other users of a shared folder can do to a job run
// as root: two of them, made by scripts/test for its run and removed when it ends (a test
// killed halfway leaves none behind), named in KBC_TEST_USERS. Tests that need them are
// skipped, with the reason, when not run as root or not through scripts/test.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ctime>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kbc::test {

inline QStringList localUserNames()
{
    return QString::fromLocal8Bit(::getenv("KBC_TEST_USERS")).split(u' ', Qt::SkipEmptyParts);
}

// Empty when the local users are there, or why not.
inline QString whyNoLocalUsers()
{
    if (::geteuid() != 0)
        return QStringLiteral("the local users for the attacks need root (CI runs the suite as root)");
    if (localUserNames().size() < 2)
        return QStringLiteral("the local users for the attacks are made by scripts/test, which names them in KBC_TEST_USERS");
    return {};
}

class LocalUser {
public:
    // The first (0) or second (1) of the users scripts/test made.
    explicit LocalUser(int which)
    {
        const QByteArray name = localUserNames().value(which).toLocal8Bit();
        if (const passwd* entry = name.isEmpty() ? nullptr : ::getpwnam(name.constData())) {
            uid_ = entry->pw_uid;
            gid_ = entry->pw_gid;
        }
    }
    LocalUser(const LocalUser&) = delete;
    LocalUser& operator=(const LocalUser&) = delete;

    bool ok() const { return uid_ != 0; }
    uid_t uid() const { return uid_; }
    gid_t gid() const { return gid_; }

private:
    uid_t uid_ = 0;
    gid_t gid_ = 0;
};

// A process of `user` that swaps the names `one` and `other` (renameat2 RENAME_EXCHANGE)
// as fast as it can for `seconds`, as an attacker does to win a race. It fails when it
// could not swap them even once. Killed if still running when it goes out of scope (a
// check that failed).
class Swapper {
public:
    Swapper(const LocalUser& user, const QByteArray& one, const QByteArray& other, double seconds)
    {
        pid_ = ::fork();
        if (pid_ == 0)
            swap(user, one, other, seconds);
    }
    ~Swapper()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Swapper(const Swapper&) = delete;
    Swapper& operator=(const Swapper&) = delete;

    bool started() const { return pid_ > 0; }
    // Waits for it; true when it ran as the user to its end.
    bool finished()
    {
        int status = 0;
        const bool ended = pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_;
        pid_ = -1;
        return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    // Only calls that are safe after fork() in a program with threads.
    [[noreturn]] static void swap(const LocalUser& user, const QByteArray& one, const QByteArray& other, double seconds)
    {
        if (::setgid(user.gid()) != 0 || ::setuid(user.uid()) != 0)
            ::_exit(2);
        timespec now {};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        const double end = double(now.tv_sec) + double(now.tv_nsec) / 1e9 + seconds;
        bool swapped = false;
        for (;;) {
            for (int i = 0; i < 100; ++i)
                swapped |= ::renameat2(AT_FDCWD, one.constData(), AT_FDCWD, other.constData(), RENAME_EXCHANGE) == 0;
            ::clock_gettime(CLOCK_MONOTONIC, &now);
            if (double(now.tv_sec) + double(now.tv_nsec) / 1e9 > end)
                ::_exit(swapped ? 0 : 3);
        }
    }

    pid_t pid_ = -1;
};

} // namespace kbc::test
