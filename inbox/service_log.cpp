/*
 * Decides for each message whether its stream is the journal's and only then marks the lines with
 * their priority; the check is made anew on each call.
 */
#include "inbox/service_log.h"

#include "batch/batch_run.h"

#include <QStringList>

#include <sys/stat.h>

namespace kbc::inbox {

bool goesToJournal(std::FILE* stream)
{
    // "DEVICE:INODE" of the stream systemd connected; a stream redirected since is another file.
    const QByteArray named = qgetenv("JOURNAL_STREAM");
    struct stat status {};
    // Without the variable, or when the stream cannot be examined, the lines go out unmarked.
    if (named.isEmpty() || ::fstat(fileno(stream), &status) != 0)
        return false;
    return named == QByteArray::number(qulonglong(status.st_dev)) + ':' + QByteArray::number(qulonglong(status.st_ino));
}

QString withPriority(Priority priority, const QString& lines)
{
    const QString prefix = QLatin1Char('<') + QString::number(int(priority)) + QLatin1Char('>');
    QStringList split = lines.split(QLatin1Char('\n'));
    for (QString& line : split) {
        // The empty piece after a final newline stays empty: "a\n" as Error becomes "<3>a\n".
        if (!line.isEmpty())
            line.prepend(prefix);
    }
    return split.join(QLatin1Char('\n'));
}

bool printLogged(std::FILE* stream, Priority priority, const QString& lines)
{
    const bool toJournal = goesToJournal(stream);
    return batch::printText(stream, toJournal ? withPriority(priority, lines) : lines);
}

} // namespace kbc::inbox
