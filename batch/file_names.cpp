#include "batch/file_names.h"

#include "platform/file_replacement.h"

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace kbc::batch {
namespace {

constexpr char16_t kFirstKeptByte = 0xDC80; // U+DC80 keeps the byte 0x80, up to U+DCFF for 0xFF

// The length of the well-formed UTF-8 sequence that `bytes` starts with, or 0: no
// overlong forms, no surrogates, nothing beyond U+10FFFF, as the UTF-8 standard says.
qsizetype sequenceLength(QByteArrayView bytes)
{
    const auto unit = [bytes](qsizetype at) { return char32_t(uchar(bytes[at])); };
    const char32_t lead = unit(0);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() < length)
        return 0;
    for (qsizetype at = 1; at < length; ++at) {
        if ((unit(at) & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (unit(at) & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

QString procPath(int fd)
{
    return QStringLiteral("/proc/self/fd/%1").arg(fd);
}

} // namespace

QString fileNameFromBytes(QByteArrayView bytes)
{
    QString name;
    name.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        if (const qsizetype length = sequenceLength(bytes.sliced(at)); length > 0) {
            name += QString::fromUtf8(bytes.sliced(at, length));
            at += length;
        } else {
            name += QChar(char16_t(kFirstKeptByte + uchar(bytes[at]) - 0x80));
            ++at;
        }
    }
    return name;
}

QByteArray fileNameBytes(QStringView name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype run = 0; // the start of the text not yet written
    for (qsizetype at = 0; at < name.size(); ++at) {
        const char16_t unit = name[at].unicode();
        if (QChar::isHighSurrogate(unit) && at + 1 < name.size() && name[at + 1].isLowSurrogate()) {
            ++at; // a pair is a character, whatever its low half
        } else if (unit >= kFirstKeptByte && unit <= 0xDCFF) {
            bytes += name.sliced(run, at - run).toUtf8();
            bytes += char(unit - kFirstKeptByte + 0x80);
            run = at + 1;
        }
    }
    bytes += name.sliced(run).toUtf8();
    return bytes;
}

FileNameAlias::FileNameAlias(const QString& name, Use use)
{
    const QByteArray bytes = fileNameBytes(name);
    if (bytes == name.toUtf8()) {
        path_ = name;
        return;
    }
    const QString failure = use == Use::Write ? QStringLiteral("cannot write: ") : QStringLiteral("cannot open: ");
    if (use == Use::Read) {
        // O_PATH opens nothing: no wait for a pipe's writer, nor for a lease.
        file_ = ::open(bytes.constData(), O_PATH | O_CLOEXEC);
        if (file_ < 0) {
            error_ = failure + qt_error_string(errno);
            return;
        }
        path_ = procPath(file_);
        return;
    }

    const qsizetype slash = bytes.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : bytes.first(slash);
    base_ = bytes.sliced(slash + 1);
    folder_ = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) {
        error_ = failure + qt_error_string(errno);
        return;
    }
    struct stat link {};
    if (::fstatat(folder_, base_.constData(), &link, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT || use == Use::Rewrite) {
            error_ = failure + qt_error_string(errno);
            return;
        }
    } else if (S_ISLNK(link.st_mode)) {
        // Its second name would be a second link, and the rename would put a file in its place.
        error_ = QStringLiteral("not written: a symbolic link whose name is not UTF-8 is not followed; "
                                "name the file it points to");
        return;
    } else if (!S_ISREG(link.st_mode)) {
        // A folder, a pipe or a device: said or opened through the file itself.
        file_ = ::openat(folder_, base_.constData(), O_PATH | O_CLOEXEC);
        if (file_ < 0) {
            error_ = failure + qt_error_string(errno);
            return;
        }
        path_ = procPath(file_);
        return;
    } else {
        original_ = link;
        linked_ = true;
    }

    if (const int error = takeSecondName(); error != 0) {
        second_.clear();
        error_ = failure + qt_error_string(error);
        return;
    }
    path_ = procPath(folder_) + QLatin1Char('/') + QString::fromUtf8(second_);
}

// Unique within the run and among runs, which differ in their process number. A new file
// needs only a name not taken: it is then written like any file not yet there.
int FileNameAlias::takeSecondName()
{
    static std::atomic<unsigned> nextSecondName = 0;
    for (;;) {
        second_ = QStringLiteral(".kestrelbrookline-batch-%1-%2").arg(::getpid()).arg(nextSecondName++).toUtf8();
        if (linked_) {
            if (::linkat(folder_, base_.constData(), folder_, second_.constData(), 0) == 0)
                return 0;
        } else {
            struct stat taken {};
            if (::fstatat(folder_, second_.constData(), &taken, AT_SYMLINK_NOFOLLOW) != 0)
                return errno == ENOENT ? 0 : errno;
            errno = EEXIST;
        }
        if (errno != EEXIST)
            return errno;
    }
}

FileNameAlias::~FileNameAlias()
{
    if (!second_.isEmpty())
        ::unlinkat(folder_, second_.constData(), 0);
    for (const int fd : {file_, folder_}) {
        if (fd >= 0)
            ::close(fd);
    }
}

QString FileNameAlias::publish()
{
    if (second_.isEmpty())
        return {};
    struct stat written {};
    // Not there, or still the original: nothing was written under it.
    if (::fstatat(folder_, second_.constData(), &written, AT_SYMLINK_NOFOLLOW) != 0
        || (linked_ && sameFile(written, original_)))
        return {};
    struct stat now {};
    if (linked_
        && (::fstatat(folder_, base_.constData(), &now, AT_SYMLINK_NOFOLLOW) != 0 || !sameFile(now, original_)))
        return QStringLiteral("not written: another file took its name while it was converted");
    if (::renameat(folder_, second_.constData(), folder_, base_.constData()) != 0)
        return QStringLiteral("cannot write: ") + qt_error_string(errno);
    second_.clear();
    return {};
}

} // namespace kbc::batch
