#pragma once

// Local users for the tests of what other users of a shared folder can do to a job run
// as root: made with useradd for the test and removed with userdel afterwards. Tests
// that need them are skipped, with the reason, when not run as root.

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QThread>

#include <ctime>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kbc::test {

// Empty when local users can be made here, or why not.
inline QString whyNoLocalUsers()
{
    if (::geteuid() != 0)
        return QStringLiteral("making local users for the attacks needs root (CI runs the suite as root)");
    if (QStandardPaths::findExecutable(QStringLiteral("useradd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
            .isEmpty())
        return QStringLiteral("useradd is not installed");
    return {};
}

class LocalUser {
public:
    // `tag` tells the users of one test apart; the process number, those of tests run at once.
    explicit LocalUser(const char* tag)
        : name_(QStringLiteral("kbct%1%2").arg(::getpid()).arg(QLatin1String(tag)))
    {
        // useradd locks /etc/passwd; another test making its users at the same time may hold it.
        for (int attempt = 0; attempt < 50 && !made_; ++attempt) {
            made_ = QProcess::execute(QStringLiteral("useradd"),
                                      {QStringLiteral("-M"), QStringLiteral("-N"), QStringLiteral("-s"),
                                       QStringLiteral("/usr/sbin/nologin"), name_})
                == 0;
            if (!made_)
                QThread::msleep(100);
        }
        if (const passwd* entry = made_ ? ::getpwnam(name_.toUtf8().constData()) : nullptr) {
            uid_ = entry->pw_uid;
            gid_ = entry->pw_gid;
        }
    }
    ~LocalUser()
    {
        if (made_)
            QProcess::execute(QStringLiteral("userdel"), {name_});
    }
    LocalUser(const LocalUser&) = delete;
    LocalUser& operator=(const LocalUser&) = delete;

    bool ok() const { return made_ && uid_ != 0; }
    uid_t uid() const { return uid_; }
    gid_t gid() const { return gid_; }

private:
    QString name_;
    bool made_ = false;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
};

// A process of `user` that swaps the names `one` and `other` (renameat2 RENAME_EXCHANGE)
// as fast as it can for `seconds`, as an attacker does to win a race. It fails when it
// could not swap them even once. Killed if still running when it goes out of scope (a
// check that failed), so that its user can be removed.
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
