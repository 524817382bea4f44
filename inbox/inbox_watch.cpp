#include "inbox/inbox_watch.h"

#include "inbox/service_log.h"
#include "platform/file_paths.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <map>
#include <optional>

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace kbc::inbox {

namespace {
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::inbox)
};

// SIGTERM and SIGINT reach the event loop through a pipe: a handler may do nothing else.
int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

bool catchSignals()
{
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGINT, &action, nullptr) == 0;
}

bool failedOutcome(Handled handled)
{
    return handled == Handled::Refused || handled == Handled::Waiting || handled == Handled::Failed;
}

// Names to look at, each with when and the last change seen.
struct Pending {
    qint64 dueMs = 0;
    qint64 lastEventMs = 0;
    bool writing = false; // written to and not closed since: however long it pauses, not arrived
};

} // namespace

int convertWaiting(InboxRun& run)
{
    std::map<QByteArray, qint64> due;
    for (const QByteArray& name : run.candidates())
        due[name] = 0;
    bool failed = false;
    while (!due.empty()) {
        for (auto at = due.begin(); at != due.end();) {
            if (at->second > nowMs()) {
                ++at;
                continue;
            }
            const Look look = run.handle(at->first);
            if (look.handled == Handled::NotYet) {
                at->second = look.againAtMs;
                ++at;
                continue;
            }
            failed = failed || failedOutcome(look.handled);
            at = due.erase(at);
        }
        if (due.empty())
            break;
        const qint64 next = std::min_element(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->second;
        QThread::msleep(std::max<qint64>(1, next - nowMs()));
    }
    return failed ? 1 : 0;
}

int watchInbox(InboxRun& run, const WatchHooks& hooks)
{
    if (!catchSignals()) {
        printLogged(stderr, Priority::Error, QStringLiteral("kestrelbrookline-inbox: ") + Texts::tr("cannot catch SIGTERM") + QLatin1Char('\n'));
        return 1;
    }
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    constexpr std::uint32_t kEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MODIFY | IN_CREATE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
    if (watch < 0 || ::inotify_add_watch(watch, run.inbox().constData(), kEvents) < 0) {
        const Refusal why = Refusal::fromErrno(errno); // before the texts are made, which may change errno
        printLogged(stderr, Priority::Error, QStringLiteral("kestrelbrookline-inbox: %1: %2\n")
                                     .arg(fileNameFromBytes(run.inbox()), Texts::tr("cannot watch it: %1").arg(*why)));
        return 1;
    }
    int status = 0;
    std::map<QByteArray, Pending> pending;
    QTimer timer;
    timer.setSingleShot(true);
    // A coarse timer may fire 5 % late, 100 ms of the default settle time.
    timer.setTimerType(Qt::PreciseTimer);
    bool stopping = false;

    const auto schedule = [&] {
        std::optional<qint64> next;
        for (const auto& [name, entry] : pending) {
            if (!entry.writing)
                next = std::min(next.value_or(entry.dueMs), entry.dueMs);
        }
        if (!next || stopping) {
            timer.stop();
            return;
        }
        timer.start(int(std::clamp<qint64>(*next - nowMs(), 0, 24 * 3600 * 1000)));
    };
    // One name that is due, and the next in the next turn of the event loop: a signal,
    // the watchdog and new events are seen between any two arrivals.
    const auto handleDue = [&] {
        for (auto at = pending.begin(); at != pending.end(); ++at) {
            if (at->second.dueMs > nowMs() || at->second.writing)
                continue;
            const Look look = run.handle(at->first, at->second.lastEventMs);
            if (hooks.handled && look.handled != Handled::NotYet && look.handled != Handled::Skipped)
                hooks.handled(at->first, look.handled);
            if (look.handled == Handled::NotYet || look.handled == Handled::Waiting || look.handled == Handled::Failed)
                at->second.dueMs = look.againAtMs;
            else
                pending.erase(at);
            break;
        }
        schedule();
    };
    const auto rescan = [&] {
        for (const QByteArray& name : run.candidates())
            pending.try_emplace(name, Pending{});
    };
    QObject::connect(&timer, &QTimer::timeout, handleDue);

    QSocketNotifier events(watch, QSocketNotifier::Read);
    QObject::connect(&events, &QSocketNotifier::activated, [&] {
        alignas(inotify_event) char buffer[16 * 1024];
        for (;;) {
            const ssize_t got = ::read(watch, buffer, sizeof buffer);
            if (got <= 0)
                break;
            for (const char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                at += sizeof(inotify_event) + event->len;
                if (event->mask & IN_Q_OVERFLOW) {
                    rescan();
                    continue;
                }
                if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) {
                    printLogged(stderr, Priority::Error, QStringLiteral("kestrelbrookline-inbox: %1: %2\n")
                                                 .arg(fileNameFromBytes(run.inbox()), Texts::tr("the folder was removed or moved away")));
                    status = 1;
                    QCoreApplication::quit();
                    return;
                }
                if (event->len == 0 || (event->mask & IN_ISDIR))
                    continue;
                const QByteArray name(event->name);
                Pending& entry = pending[name];
                // A file moved in keeps its time; anything else is a change just now.
                if (!(event->mask & IN_MOVED_TO))
                    entry.lastEventMs = nowMs();
                // A write is followed by its writer's close, which IN_CLOSE_WRITE tells.
                if (event->mask & IN_MODIFY)
                    entry.writing = true;
                if (event->mask & (IN_CLOSE_WRITE | IN_MOVED_TO))
                    entry.writing = false;
                entry.dueMs = nowMs();
            }
        }
        handleDue();
    });
    QSocketNotifier signalEvents(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalEvents, &QSocketNotifier::activated, [&] {
        stopping = true;
        QCoreApplication::quit();
    });
    QTimer watchdog;
    if (hooks.watchdog && hooks.watchdogMs > 0) {
        QObject::connect(&watchdog, &QTimer::timeout, hooks.watchdog);
        watchdog.start(int(hooks.watchdogMs));
    }

    // Ready once watching: what waited while the program was not running comes next, an
    // arrival at a time, however long the backlog.
    if (hooks.ready)
        hooks.ready();
    rescan();
    schedule();
    QCoreApplication::exec();
    ::close(watch);
    return status;
}

} // namespace kbc::inbox
