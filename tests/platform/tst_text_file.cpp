// The text file layer: how bytes are recognised and decoded, what is refused, and
// that a file read and written again comes back byte for byte.

#include "platform/text_file.h"
#include "tests/support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <grp.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Puts the text file layer through Qt Test in three widths: decoding and encoding in memory, whole
// reads and writes by path, and a FileReplacement driven step by step through open, write and
// commit. Each test is a pair of slots: the one ending in _data fills a table, and the other runs
// once per row and takes its values by column name. The enums below name a disturbance, which a
// row carries to a helper or a switch that makes it between two steps of a read or a save. Rows
// that need root, extended attributes or a certain kernel file skip themselves where these are
// lacking.
Q_DECLARE_METATYPE(kbc::TextEncoding)

namespace {

// What another program does to a file while this one reads or converts it.
enum class Change { None, Append, RewriteSameSize, RewriteSameSecond, ReplaceByRename, Remove, ReplaceBySymbolicLinkLoop };

// What another program does to a file while this one writes its replacement.
enum class Meanwhile { Nothing, ModeChanged, OwnerChanged, MadeReadOnly, Made };

// Why a save fails.
enum class Failure { FileSizeLimit, FullDisk, ReadOnlyFileSystem };

// A file next to the one saved, as a save cut short would leave it, or not.
enum class Leftover { Abandoned, HeldByRunningSave, SymbolicLink, Unmarked };

} // namespace

// The macro specialises a Qt template, which has to happen at global scope. The unnamed namespace
// is therefore closed before these lines and opened again after them. Without the declarations the
// enums could not be columns of a test table.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Meanwhile)
Q_DECLARE_METATYPE(Failure)
Q_DECLARE_METATYPE(Leftover)
Q_DECLARE_METATYPE(kbc::FileSystemSeams)

namespace {

// The bytes run upwards from 0x00 to 0xFF. 0x80 follows 0x7F there, a continuation byte with no
// lead before it, so the whole is not valid UTF-8 and can only make the round trip as ISO-8859-1.
QByteArray allByteValues()
{
    QByteArray bytes;
    // The counter is an int, since a char could not reach 256 and the loop would not end.
    for (int value = 0; value < 256; ++value)
        bytes.append(char(value));
    return bytes;
}

// Writes the code units of `text` in the byte order asked for and adds no byte order mark; rows
// that want one put it in front. A character outside the BMP is two QChars and comes out as two
// units: U+1F4B6 is D83D DCB6, in little-endian order the bytes 3D D8 B6 DC.
QByteArray utf16(QStringView text, bool littleEndian)
{
    QByteArray bytes;
    for (const QChar c : text) {
        const char low = char(c.unicode() & 0xFF);
        const char high = char(c.unicode() >> 8);
        // For the euro sign, U+20AC, `low` is AC and `high` is 20: little-endian gives AC 20,
        // big-endian 20 AC.
        bytes.append(littleEndian ? low : high).append(littleEndian ? high : low);
    }
    return bytes;
}

// Works out the expected UTF-8 with Qt's own conversion, independent of the layer under test. Each
// byte becomes the character of the same number: FC turns into U+00FC, which is C3 BC. Bytes 80 to
// 9F become control characters, not the letters of a Windows code page.
QByteArray latin1AsUtf8(const QByteArray& latin1)
{
    return QString::fromLatin1(latin1).toUtf8();
}

// Every name in `dir`, hidden ones included, so that a temporary file left behind shows.
QStringList entriesOf(const QString& dir)
{
    // QDir::System is needed for named pipes, devices and links that lead nowhere, which QDir
    // leaves out otherwise. The order by name lets callers compare the list with a fixed one.
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The extended attributes of `path` with their values.
QMap<QByteArray, QByteArray> attributesOf(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    QMap<QByteArray, QByteArray> attributes;
    // 64 KB is the most that Linux hands out for a list of names, and for one value too, so a
    // single call does without asking for the size first.
    std::vector<char> names(64 * 1024);
    const ssize_t size = ::listxattr(name.constData(), names.data(), names.size());
    // The kernel returns the names one after the other, each ended by a NUL: "user.a" and "user.b"
    // take 14 bytes, and each step is 7. With no attributes, or when the call fails with -1, the
    // loop does not run and the map stays empty.
    for (const char* at = names.data(); size > 0 && at < names.data() + size; at += qstrlen(at) + 1) {
        std::vector<char> value(64 * 1024);
        const ssize_t length = ::getxattr(name.constData(), at, value.data(), value.size());
        // A value that cannot be read still leaves its name in the map, so a lost attribute shows
        // in a comparison. The length comes from the call and not from a NUL, which keeps a value
        // such as "x\0y" whole.
        attributes.insert(at, length < 0 ? "<unreadable>" : QByteArray(value.data(), qsizetype(length)));
    }
    return attributes;
}

// The file type bits of what `path` names itself (a link not followed).
mode_t typeOf(const QString& path)
{
    // Zero stands for "no such entry", as no file type has these bits all clear. Callers use it to
    // ask whether a name exists at all, even one that is a broken link.
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// A small file system of its own, for a disk that fills up or that is read-only; only
// root can make one.
class SmallFileSystem {
public:
    // Makes the folder if need be and mounts a tmpfs over it, with options such as "size=64k". A
    // failure is not reported here: callers have to ask mounted() before they rely on the size or
    // on makeReadOnly().
    SmallFileSystem(const QString& path, const char* options)
        : path_(QFile::encodeName(path))
    {
        mounted_ = QDir().mkpath(path) && ::mount("tmpfs", path_.constData(), "tmpfs", 0, options) == 0;
    }
    // Undoes the mount only if it was made, since otherwise something else mounted at that path
    // could go. MNT_DETACH takes it out of the tree even while a file on it is still open, so that
    // the temporary folder around it can be removed.
    ~SmallFileSystem()
    {
        if (mounted_)
            ::umount2(path_.constData(), MNT_DETACH);
    }
    // A copy would unmount the same path a second time when it ends.
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    bool mounted() const { return mounted_; }
    // Remounts the same file system, so files written before stay readable. The kernel refuses
    // this while a file on it is open for writing, so writers have to be closed first.
    bool makeReadOnly()
    {
        return ::mount("tmpfs", path_.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QByteArray path_;
    bool mounted_ = false;
};

// A limit on the size of the files this process writes, undone when it ends. Past it
// a write fails with EFBIG, as on a file system with a size limit.
class FileSizeLimit {
public:
    // Lowers the limit for the whole process, not for one file, so an object of this class should
    // live only as long as the write it is meant for.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // The signal is ignored before the limit is lowered: by default SIGXFSZ ends the process,
        // and the write would never come back with EFBIG.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        // Only the soft limit goes down. The hard one stays as it was, so a process without root's
        // rights may raise the soft limit again in the destructor.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        // The handler comes back after the limit. The other way round there would be a moment with
        // the low limit and the deadly default action together.
        std::signal(SIGXFSZ, oldHandler_);
    }
    // A second object with the same saved values would restore them again at its own end, possibly
    // while another limit is in force.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_ {};
    void (*oldHandler_)(int) = nullptr;
};

// True only when the bytes have left the process. QFile buffers its writes, and without the flush
// an error would surface at the close, where nobody looks.
bool appendTo(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::Append) && file.write(bytes) == bytes.size() && file.flush();
}

// Another program's new version of the file, put in its place as editors do.
bool replaceByRename(const QString& path, const QByteArray& bytes)
{
    // The other file lies in the same folder, as a rename works only within one file system.
    // Afterwards the path names a new inode, and the ".other" name is gone, so folder listings
    // still show a single entry.
    const QString other = path + u".other"_s;
    return kbc::test::writeBytes(other, bytes) && ::rename(QFile::encodeName(other), QFile::encodeName(path)) == 0;
}

// The same bytes written again over the old ones, with another modification time: in
// another second, or within the same one, where only the nanoseconds differ.
bool rewriteInPlace(const QString& path, bool sameSecond = false)
{
    // The content is fetched first and written back over itself, which leaves inode, size and
    // bytes as they were. Only the times can give the change away, and that is what callers want
    // to see noticed.
    const QByteArray bytes = kbc::test::readBytes(path);
    struct stat before {};
    QFile file(path);
    // The old time is taken before the write changes it. ReadWrite opens without cutting the file
    // to nothing, as WriteOnly would.
    if (::stat(QFile::encodeName(path).constData(), &before) != 0 || !file.open(QIODevice::ReadWrite)
        || file.write(bytes) != bytes.size() || !file.flush())
        return false;
    // One nanosecond more, wrapped round within the second: 999'999'999 becomes 0, and tv_sec
    // stays the same. In the other case a fixed second of long ago is set.
    const timespec modified = sameSecond ? timespec{before.st_mtim.tv_sec, (before.st_mtim.tv_nsec + 1) % 1'000'000'000}
                                         : timespec{1'000'000'000, 123};
    // The first entry is the access time, which UTIME_OMIT leaves alone; the second is the
    // modification time.
    const timespec times[2] = {{0, UTIME_OMIT}, modified};
    // Set last and after the flush, as a write that reached the kernel later would replace the
    // chosen time with the current one.
    return ::futimens(file.handle(), times) == 0;
}

// Tells whether the change was really made. Callers verify the result, since a change that
// silently failed would look like one that the layer did not notice.
bool makeChange(Change change, const QString& path)
{
    // There is no default label, so a compiler can warn when a new Change is not handled here.
    switch (change) {
    case Change::None:
        return true;
    case Change::Append:
        return appendTo(path, ":28:2\r\n");
    case Change::RewriteSameSize:
        return rewriteInPlace(path);
    case Change::RewriteSameSecond:
        return rewriteInPlace(path, true);
    case Change::ReplaceByRename:
        return replaceByRename(path, ":20:NEW\r\n");
    case Change::Remove:
        return QFile::remove(path);
    case Change::ReplaceBySymbolicLinkLoop:
        // The link's target is its own name, taken relative to its folder. Following it leads back
        // to itself until the system gives up with an error, so a look at the path fails instead
        // of finding some other file.
        return QFile::remove(path) && QFile::link(QFileInfo(path).fileName(), path);
    }
    return false;
}

// The customary numbers of "nobody" and "nogroup" on Linux. chown and the setuid family take plain
// numbers, so no such account has to exist for them.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

// Runs `work` in a child process as `uid`, in `groups` (the first one its own); only
// root may. What `work` returns comes back, or nothing when the child failed.
std::optional<QString> asUser(uid_t uid, const std::vector<gid_t>& groups, const std::function<QString()>& work)
{
    // The pipe carries the child's result back, since after the fork nothing the child writes to
    // its memory reaches the parent. `groups` must not be empty, as its first entry is read below.
    int ends[2] = {-1, -1};
    if (::pipe(ends) != 0)
        return std::nullopt;
    // The child gets a copy of the whole test process, `work` and what it refers to included, so
    // nothing has to be passed to it.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        // The order matters: once setuid has given up root, the process may no longer change its
        // groups. Any step that fails ends the child with 125, so `work` never runs with more
        // rights than asked for.
        if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(groups.front()) != 0 || ::setuid(uid) != 0)
            ::_exit(125);
        // The child leaves by _exit, which runs no destructors and no exit handlers. Its copies of
        // the parent's QTemporaryDir objects would otherwise remove folders that the parent still
        // uses.
        const QByteArray result = work().toUtf8();
        ::_exit(::write(ends[1], result.constData(), std::size_t(result.size())) == result.size() ? 0 : 1);
    }
    ::close(ends[1]);
    // The parent has closed its own writing end just above. If it had not, the loop below would
    // wait for ever, because a pipe reports its end only when no writer is left.
    QByteArray result;
    char buffer[512];
    // The pipe is emptied before the child is waited for. A child with more output than the pipe
    // holds would otherwise block in its write while the parent blocks in waitpid.
    for (ssize_t read = 0; (read = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, qsizetype(read));
    ::close(ends[0]);
    int status = 0;
    // Only a normal exit with 0 counts. A failed fork, a signal, 125 from the change of user and 1
    // from a short write all give nothing, which keeps them apart from an empty result.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return QString::fromUtf8(result);
}

// As a save marks its temporary file; false where the file system keeps no attributes
// of users.
bool markAsSaves(const QString& path)
{
    // Flags of 0 create the attribute or replace one that is there. The same name is used again in
    // removesOnlyItsOwnLeftovers, which takes the mark off and looks for it on the saved file.
    return ::setxattr(QFile::encodeName(path).constData(), "user.kbc-save", "", 0, 0) == 0;
}

// Rights, owner and group, for a comparison that shows them all.
QString modeAndOwner(const QString& path)
{
    // Links are followed here, unlike in typeOf.
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return u"<missing>"_s;
    // Gives text such as "644 0:0", the mode in octal with the set-ID and sticky bits included.
    // Tests split it at the blank to compare the mode alone.
    return u"%1 %2:%3"_s.arg(QString::number(status.st_mode & 07777, 8)).arg(status.st_uid).arg(status.st_gid);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, calling a _data slot just before
// its test. Tests that check a folder's full listing mostly make a QTemporaryDir of their own,
// since dir_ collects the files of many tests.
class TestTextFile : public QObject {
    Q_OBJECT

private slots:
    void decodesByEncoding_data();
    void decodesByEncoding();
    void tellsUtf8AsQtDoes_data();
    void tellsUtf8AsQtDoes();
    void tellsUtf8OfLargeText_data();
    void tellsUtf8OfLargeText();
    void readsInTheChosenEncoding_data();
    void readsInTheChosenEncoding();
    void hintsAtAnotherCodePage_data();
    void hintsAtAnotherCodePage();
    void refusesUndecodableText_data();
    void refusesUndecodableText();
    void refusesCharacterTheEncodingCannotHold_data();
    void refusesCharacterTheEncodingCannotHold();
    void tellsLineEnds_data();
    void tellsLineEnds();

    void roundTripIsByteIdentical_data();
    void roundTripIsByteIdentical();
    void refusesFilesItMustNotRead_data();
    void refusesFilesItMustNotRead();
    void savesThroughSymbolicLink_data();
    void savesThroughSymbolicLink();
    void keepsPermissionsOfReplacedFile_data();
    void keepsPermissionsOfReplacedFile();
    void keepsOwnerOfReplacedFile_data();
    void keepsOwnerOfReplacedFile();
    void keepsExtendedAttributes_data();
    void keepsExtendedAttributes();
    void readsToTheEndOfFileThatReportsNoSize_data();
    void readsToTheEndOfFileThatReportsNoSize();
    void readsOneVersionOfChangingFile_data();
    void readsOneVersionOfChangingFile();
    void replacesOnlyTheVersionThatWasRead_data();
    void replacesOnlyTheVersionThatWasRead();
    void replacesTheFileAsItIsAtCommit_data();
    void replacesTheFileAsItIsAtCommit();
    void refusesTargetsItMustNotReplace_data();
    void refusesTargetsItMustNotReplace();
    void reportsWhySaveFailed_data();
    void reportsWhySaveFailed();
    void flushesBeforeRename_data();
    void flushesBeforeRename();
    void removesOnlyItsOwnLeftovers_data();
    void removesOnlyItsOwnLeftovers();

private:
    // One folder for the whole run, so each test has to use names of its own in it. Files of
    // earlier rows are still there when the next row starts, unless the test removes or overwrites
    // them.
    QTemporaryDir dir_;
};

// Every row is used in both directions: `bytes` must decode to `utf8` in `encoding`, and that pair
// must encode back to the very same `bytes`. Input that cannot come back exactly belongs in one of
// the tests of refusals.
void TestTextFile::decodesByEncoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<kbc::TextEncoding>("encoding");

    using kbc::TextEncoding;
    QTest::newRow("empty") << QByteArray() << QByteArray() << TextEncoding::Utf8;
    QTest::newRow("ASCII") << ":20:A\r\n"_ba << ":20:A\r\n"_ba << TextEncoding::Utf8;
    QTest::newRow("UTF-8") << "Geb\xC3\xBChr \xE2\x82\xAC"_ba << "Geb\xC3\xBChr \xE2\x82\xAC"_ba << TextEncoding::Utf8;
    QTest::newRow("UTF-8 outside the BMP") << "\xF0\x9F\x92\xB6"_ba << "\xF0\x9F\x92\xB6"_ba << TextEncoding::Utf8;
    QTest::newRow("NUL and control characters") << "a\0b\x01\x1B\r"_ba << "a\0b\x01\x1B\r"_ba << TextEncoding::Utf8;
    QTest::newRow("UTF-8 BOM") << "\xEF\xBB\xBF:20:A"_ba << ":20:A"_ba << TextEncoding::Utf8Bom;
    QTest::newRow("UTF-8 BOM alone") << "\xEF\xBB\xBF"_ba << QByteArray() << TextEncoding::Utf8Bom;
    // Only the first mark is taken off. A second one is the character U+FEFF and stays in the
    // text, or the file would be three bytes shorter after a save.
    QTest::newRow("UTF-8 BOM, then U+FEFF as text")
        << "\xEF\xBB\xBF\xEF\xBB\xBFx"_ba << "\xEF\xBB\xBFx"_ba << TextEncoding::Utf8Bom;
    QTest::newRow("UTF-16LE") << "\xFF\xFE"_ba + utf16(u"G\u00FC\u20AC\r\n", true) << "G\xC3\xBC\xE2\x82\xAC\r\n"_ba
                              << TextEncoding::Utf16LE;
    QTest::newRow("UTF-16BE") << "\xFE\xFF"_ba + utf16(u"G\u00FC\u20AC\r\n", false)
                              << "G\xC3\xBC\xE2\x82\xAC\r\n"_ba << TextEncoding::Utf16BE;
    // The pair of two units has to be joined into one sequence of four bytes, not turned into two
    // of three.
    QTest::newRow("UTF-16LE surrogate pair") << "\xFF\xFE"_ba + utf16(u"\U0001F4B6", true) << "\xF0\x9F\x92\xB6"_ba
                                             << TextEncoding::Utf16LE;
    QTest::newRow("UTF-16LE BOM, then U+FEFF as text")
        << "\xFF\xFE"_ba + utf16(u"\uFEFFx", true) << "\xEF\xBB\xBFx"_ba << TextEncoding::Utf16LE;
    // The length of 3 is given because a view made from the literal alone would end at the NUL.
    QTest::newRow("UTF-16BE with NUL") << "\xFE\xFF"_ba + utf16(QStringView(u"a\0b", 3), false) << "a\0b"_ba
                                       << TextEncoding::Utf16BE;
    QTest::newRow("ISO-8859-1") << "Geb\xFChr"_ba << "Geb\xC3\xBChr"_ba << TextEncoding::Latin1;
    const QByteArray highRun = ":86:\xFC\xE4\xF6\xDF\xC4\xD6\xDC\xFC\xE4\xF6\xDF\xC4\xD6\xDC\xFC\xE4\xF6 ab\xFC\r\n"_ba;
    QTest::newRow("ISO-8859-1, words of high bytes only") << highRun << latin1AsUtf8(highRun) << TextEncoding::Latin1;
    // E2 82 lacks its third byte, and one such fault makes the whole text ISO-8859-1: E2 becomes
    // C3 A2 and 82 becomes C2 82, each a character of its own.
    QTest::newRow("UTF-8 cut short at the end is ISO-8859-1")
        << "abc\xE2\x82"_ba << "abc\xC3\xA2\xC2\x82"_ba << TextEncoding::Latin1;
    // By pattern these bytes would be U+D800, half of a surrogate pair, which UTF-8 does not
    // allow.
    QTest::newRow("encoded surrogate is ISO-8859-1") << "\xED\xA0\x80"_ba << "\xC3\xAD\xC2\xA0\xC2\x80"_ba
                                                     << TextEncoding::Latin1;
    // C0 AF would spell "/" in two bytes where one does. Taken as UTF-8, it could not be written
    // back as the same bytes.
    QTest::newRow("overlong UTF-8 is ISO-8859-1") << "\xC0\xAF"_ba << "\xC3\x80\xC2\xAF"_ba << TextEncoding::Latin1;

    // UTF-16 without BOM, told by its zero bytes: nine code units in ten with a zero on
    // one side, at most one in ten on the other.
    const QString statement = u":20:STARTUMSE\r\n:25:12345678\r\n:86:Geb\u00FChr \u20AC\r\n"_s;
    const QByteArray statementUtf8 = statement.toUtf8();
    // Of the 43 units only the euro sign has no zero in its high byte: 42 of 43 is above nine in
    // ten. The encoding is told apart from the one with a mark, so that encoding it again adds
    // none.
    QTest::newRow("UTF-16LE without BOM") << utf16(statement, true) << statementUtf8 << TextEncoding::Utf16LENoBom;
    QTest::newRow("UTF-16BE without BOM") << utf16(statement, false) << statementUtf8 << TextEncoding::Utf16BENoBom;
    // Two units are the shortest text that is taken for UTF-16 without a mark; the next row has a
    // single one and stays UTF-8 with a NUL in it.
    QTest::newRow("UTF-16LE without BOM, two characters") << "a\0\n\0"_ba << "a\n"_ba << TextEncoding::Utf16LENoBom;
    QTest::newRow("one character is too little to tell") << "a\0"_ba << "a\0"_ba << TextEncoding::Utf8;
    // Ten units, nine of them with a zero high byte: exactly on the limit, and still accepted.
    QTest::newRow("UTF-16LE without BOM, 9 in 10 units ASCII")
        << utf16(u"\u20ACabcdefghi", true) << "\xE2\x82\xAC" "abcdefghi"_ba << TextEncoding::Utf16LENoBom;
    // Ten units again, but two euro signs leave only eight with a zero, so it is not UTF-16. It is
    // not UTF-8 either, since it starts with AC, a continuation byte, which leaves ISO-8859-1.
    const QByteArray eightInTen = utf16(u"\u20AC\u20ACabcdefgh", true);
    QTest::newRow("8 in 10 units with a zero byte is not UTF-16")
        << eightInTen << latin1AsUtf8(eightInTen) << TextEncoding::Latin1;
    // A NUL character has a zero on both sides. Here that is 1 unit of 22 on the low side, under
    // the one in ten allowed, while all 22 have a zero on the high side.
    QTest::newRow("UTF-16BE without BOM with NUL characters")
        << utf16(QStringView(u":20:A\0\r\n:25:1\r\n:28:7\r\n", 22), false) << ":20:A\0\r\n:25:1\r\n:28:7\r\n"_ba
        << TextEncoding::Utf16BENoBom;
    QTest::newRow("a few NULs in UTF-8 stay UTF-8") << ":20:A\0\r\n:25:1\0\0\r\n:28:\xC3\xBC\0\r\n"_ba
                                                   << ":20:A\0\r\n:25:1\0\0\r\n:28:\xC3\xBC\0\r\n"_ba << TextEncoding::Utf8;
    QTest::newRow("a few NULs in ISO-8859-1 stay ISO-8859-1")
        << ":86:Geb\xFChr\0\0\0\0\r\n"_ba << ":86:Geb\xC3\xBChr\0\0\0\0\r\n"_ba << TextEncoding::Latin1;
    // Every unit has a zero on both sides, so neither byte order stands out and the limit for the
    // other side is exceeded.
    QTest::newRow("NULs alone are not UTF-16") << QByteArray(64, '\0') << QByteArray(64, '\0') << TextEncoding::Utf8;
    // Only the start tells: a text that is UTF-16 after its first 4 KB is not taken for it.
    const QByteArray lateUtf16 = QByteArray(kbc::kEncodingSampleSize, 'a') + utf16(u":20:A\r\n:25:1\r\n", true);
    QTest::newRow("UTF-16 pattern only after the sample") << lateUtf16 << lateUtf16 << TextEncoding::Utf8;

    // The validation works in slices: a sequence across a slice border is still one.
    QByteArray longText(64 * 1024 - 1, 'a');
    // The sequence starts at offset 65535, the last byte of the first 64 KB, and its other two
    // bytes lie beyond the border.
    longText.append("\xE2\x82\xAC");
    QTest::newRow("UTF-8 across a slice border") << longText << longText << TextEncoding::Utf8;
    // The same position, but the third byte is missing and a "b" follows. The fault can be seen
    // only by looking at both sides of the border together.
    QByteArray cutAtBorder(64 * 1024 - 1, 'a');
    cutAtBorder.append("\xE2\x82");
    cutAtBorder.append(QByteArray(10, 'b'));
    QTest::newRow("broken UTF-8 at a slice border is ISO-8859-1")
        << cutAtBorder << QByteArray(64 * 1024 - 1, 'a') + "\xC3\xA2\xC2\x82" + QByteArray(10, 'b')
        << TextEncoding::Latin1;
}

// The quick check of a text's letters against Qt's decoder, which has the last word: for
// every lead byte of a class, every byte after it, and the bytes that bound the ranges
// of the ones after that, amid ASCII on both sides.
void TestTextFile::tellsUtf8AsQtDoes_data()
{
    QTest::addColumn<int>("firstLead");
    QTest::addColumn<int>("lastLead");

    // The five rows cover 0x80 to 0xFF without a gap. Bytes below that are ASCII and lead no
    // sequence.
    QTest::newRow("continuation bytes alone") << 0x80 << 0xBF;
    QTest::newRow("leads of two bytes") << 0xC0 << 0xDF;
    QTest::newRow("leads of three bytes") << 0xE0 << 0xEF;
    QTest::newRow("leads of four bytes") << 0xF0 << 0xF7;
    QTest::newRow("bytes that lead nothing") << 0xF8 << 0xFF;
}

void TestTextFile::tellsUtf8AsQtDoes()
{
    QFETCH(int, firstLead);
    QFETCH(int, lastLead);
    // 40 bytes put the sequence past the first 32-byte step over ASCII and let more ASCII follow
    // it. They also keep the few zero bytes among the trial values from looking like UTF-16.
    const QByteArray ascii(40, 'a');
    const char bounds[] = {'\x00', '\x7F', '\x80', '\x8F', '\x90', '\x9F', '\xA0', '\xBF', '\xC0', '\xFF'};
    // The reference answer: Qt's decoder run over the whole text at once.
    const auto qtAccepts = [](const QByteArray& bytes) {
        // Stateless makes the decoder count an incomplete sequence as an error instead of keeping
        // it for a next call. The decoding itself happens only when the result is turned into a
        // QString, so without the conversion on the next line hasError() would have nothing to
        // report.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        (void)QString(decoder(bytes));
        return !decoder.hasError();
    };
    // The work stays bounded because only the second byte takes all its values. For the 16 leads
    // of three bytes that makes 16 × 256 × 10 = 40,960 texts, and for the 8 leads from F0 to F7,
    // with ten values for the fourth byte too, 204,800.
    for (int lead = firstLead; lead <= lastLead; ++lead) {
        for (int second = 0; second < 256; ++second) {
            for (const char third : bounds) {
                // Below F0 a fourth byte is not part of the sequence, so a plain "z" stands there.
                for (const char fourth : lead >= 0xF0 ? QByteArray(bounds, sizeof bounds) : QByteArray(1, 'z')) {
                    const QByteArray text = ascii + char(lead) + char(second) + third + fourth + ascii;
                    // Any other encoding counts as "not UTF-8"; which one was chosen instead does
                    // not matter here.
                    const bool utf8 = kbc::decodeText(text).encoding == kbc::TextEncoding::Utf8;
                    // A test macro is reached only at a mismatch, which ends the row and shows the
                    // text's bytes in hex.
                    if (utf8 != qtAccepts(text))
                        QFAIL(qPrintable(u"told apart from Qt: %1"_s.arg(QString::fromLatin1(text.toHex(' ')))));
                }
            }
        }
    }
}

// Large enough to be checked in pieces at the same time: every piece's cut, and the
// 32-byte steps over ASCII, must neither hide a fault nor find one in valid text.
void TestTextFile::tellsUtf8OfLargeText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<kbc::TextEncoding>("encoding");

    // The line is 18 bytes long, and 524,288 of them make exactly 9 MB.
    const QByteArray line = ":86:Miete Januar\r\n";
    QByteArray ascii;
    while (ascii.size() < 9 * 1024 * 1024)
        ascii += line;
    // Umlauts, a euro sign and a four-byte character at every offset of a stretch: a cut
    // falls inside one of them wherever it falls.
    QByteArray letters;
    // One round is 2 + 3 + 4 + 1 = 10 bytes. The text may pass 2 MB by a few bytes, as it ends
    // with a whole round.
    while (letters.size() < 2 * 1024 * 1024)
        letters += "\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80" "a";
    // Lays letters over every second stretch of the ASCII text, so that both kinds and the changes
    // between them occur all through it. `stretch` must not be longer than `letters`.
    const auto spread = [&](qsizetype stretch) {
        QByteArray text = ascii;
        // Each stretch has to end after a whole character, or the text would hold a fault of its
        // own. Within a round of 10 bytes that is after 2, 5, 9 or 10: 4099 leaves 9, and half the
        // size of `letters`, 1,048,580, leaves 0.
        for (qsizetype at = 0; at + stretch <= text.size(); at += 2 * stretch)
            text.replace(at, stretch, letters.first(stretch));
        return text;
    };
    // Overwrites bytes in place, so the text keeps its size and is cut where the plain ASCII row
    // is cut.
    const auto at = [&](qsizetype position, const QByteArray& bytes) {
        QByteArray text = ascii;
        text.replace(position, bytes.size(), bytes);
        return text;
    };
    QTest::newRow("ASCII") << ascii << kbc::TextEncoding::Utf8;
    // Shifted by one more byte each time against where the text is cut in pieces (at a
    // share of its size), so that the cut falls in every place of a character once.
    for (int shift = 0; shift < 10; ++shift) {
        // Two spaces are added per step because a longer text moves the cut as well. With a cut at
        // half the size, 2 × shift bytes in front move the letters by 2 × shift and the cut by
        // shift, which leaves a difference of shift. Ten steps cover the ten bytes of a round.
        QTest::addRow("letters everywhere, shifted by %d", shift)
            << QByteArray(2 * shift, ' ') + spread(letters.size() / 2) << kbc::TextEncoding::Utf8;
    }
    QTest::newRow("letters in short stretches") << spread(4099) << kbc::TextEncoding::Utf8;
    QTest::newRow("one high byte in the middle") << at(ascii.size() / 2, "\xFC") << kbc::TextEncoding::Latin1;
    QTest::newRow("one high byte near the end") << at(ascii.size() - 5, "\xFC") << kbc::TextEncoding::Latin1;
    // Offset 31 is the last byte of the first 32-byte step, where a check that stops one short
    // would miss it.
    QTest::newRow("one high byte in the first 32") << at(31, "\xFC") << kbc::TextEncoding::Latin1;
    QTest::newRow("a sequence cut short at the end") << ascii + "\xE2\x82" << kbc::TextEncoding::Latin1;
    QTest::newRow("a continuation byte alone") << at(ascii.size() / 3, "\x80") << kbc::TextEncoding::Latin1;
    QTest::newRow("an overlong form") << at(ascii.size() / 4, "\xC0\xAF") << kbc::TextEncoding::Latin1;
    QTest::newRow("a surrogate") << at(3 * ascii.size() / 4, "\xED\xA0\x80") << kbc::TextEncoding::Latin1;
    // The fault comes after valid letters, so having found good sequences before must not settle
    // the answer.
    QTest::newRow("letters, then one fault") << spread(4099) + "\xFF" << kbc::TextEncoding::Latin1;
}

void TestTextFile::tellsUtf8OfLargeText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(kbc::TextEncoding, encoding);

    const kbc::DecodedText decoded = kbc::decodeText(bytes);
    QVERIFY2(decoded.ok(), qPrintable(decoded.refusal.value_or(QString())));
    QCOMPARE(decoded.encoding, encoding);
    // Read in place, UTF-8 is the bytes themselves, not a copy.
    const kbc::DecodedView view = kbc::decodeView(bytes);
    QCOMPARE(view.decoded.encoding, encoding);
    QVERIFY(view.utf8 == QByteArrayView(decoded.utf8));
    // Comparing addresses, not content, is what shows that nothing was copied. ISO-8859-1 has
    // other bytes in UTF-8, so the check cannot hold there.
    if (encoding == kbc::TextEncoding::Utf8)
        QCOMPARE(view.utf8.data(), bytes.constData());
    // A large text is written in slices at the same time: every byte in its place.
    if (encoding == kbc::TextEncoding::Latin1)
        QVERIFY(decoded.utf8 == QString::fromLatin1(bytes).toUtf8());
}

void TestTextFile::decodesByEncoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, utf8);
    QFETCH(kbc::TextEncoding, encoding);

    const kbc::DecodedText decoded = kbc::decodeText(bytes);
    QVERIFY2(decoded.ok(), qPrintable(decoded.refusal.value_or(QString())));
    QCOMPARE(decoded.encoding, encoding);
    QCOMPARE(decoded.utf8, utf8);

    // The encoding carries whether there was a mark: an empty text in Utf8Bom has to give the
    // three bytes of the mark back, and one of the kinds without BOM must not gain any.
    const kbc::EncodedText encoded = kbc::encodeText(decoded.utf8, decoded.encoding);
    QVERIFY2(encoded.ok(), qPrintable(encoded.refusal.value_or(QString())));
    QCOMPARE(encoded.bytes, bytes);
}

// Reopened in the encoding the user chose: read in it, and saved back byte for byte.
void TestTextFile::readsInTheChosenEncoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<kbc::TextEncoding>("encoding");
    QTest::addColumn<QByteArray>("utf8"); // empty when the file is refused
    QTest::addColumn<QString>("reason");

    using kbc::TextEncoding;
    // The same bytes serve three choices below: A3 is C5 81 in UTF-8 when read as ISO-8859-2, C2
    // A3 when read as ISO-8859-1, and a fault when read as UTF-8. The literal is split before "d"
    // because the hex escape would take that letter as another digit.
    const QByteArray lodz = ":86:\xA3\xF3" "d\xBC Pi\xB3sudskiego\r\n"_ba; // ISO-8859-2
    QTest::newRow("ISO-8859-2") << lodz << TextEncoding::Latin2 << ":86:\xC5\x81\xC3\xB3" "d\xC5\xBA Pi\xC5\x82sudskiego\r\n"_ba
                                << QString();
    QTest::newRow("Windows-1250") << ":86:\x8C\x9C\xA5\xB9\x80\r\n"_ba << TextEncoding::Windows1250
                                  << ":86:\xC5\x9A\xC5\x9B\xC4\x84\xC4\x85\xE2\x82\xAC\r\n"_ba << QString();
    QTest::newRow("CP852") << ":86:\x9D\x88\xA5\r\n"_ba << TextEncoding::Cp852 << ":86:\xC5\x81\xC5\x82\xC4\x85\r\n"_ba << QString();
    QTest::newRow("Windows-1252") << ":86:\x80 5\r\n"_ba << TextEncoding::Windows1252 << ":86:\xE2\x82\xAC 5\r\n"_ba << QString();
    QTest::newRow("ISO-8859-1 chosen") << lodz << TextEncoding::Latin1
                                       << ":86:\xC2\xA3\xC3\xB3" "d\xC2\xBC Pi\xC2\xB3sudskiego\r\n"_ba << QString();
    QTest::newRow("UTF-8 chosen, valid") << ":86:\xC5\x81\r\n"_ba << TextEncoding::Utf8 << ":86:\xC5\x81\r\n"_ba << QString();
    QTest::newRow("UTF-8 chosen, not UTF-8") << lodz << TextEncoding::Utf8 << QByteArray() << u"The file is not valid UTF-8"_s;
    // The refusal comes at the read, before any save could change a byte that the user never
    // touched. The message has the name IBM852 for this encoding.
    QTest::newRow("CP852 that does not give its bytes back")
        << ":86:\xAA\r\n"_ba << TextEncoding::Cp852 << QByteArray() << u"The file does not read as IBM852 byte for byte"_s;
}

void TestTextFile::readsInTheChosenEncoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(kbc::TextEncoding, encoding);
    QFETCH(QByteArray, utf8);
    QFETCH(QString, reason);
    const QString source = dir_.filePath(u"chosen.txt"_s);
    const QString copy = dir_.filePath(u"chosen-copy.txt"_s);
    QVERIFY(kbc::test::writeBytes(source, bytes));

    // With an encoding given, nothing is guessed: text that is not UTF-8 is refused under Utf8,
    // where the read without a choice would fall back to ISO-8859-1.
    const kbc::TextFileRead read = kbc::readTextFile(source, encoding);

    if (!reason.isEmpty()) {
        QVERIFY(!read.ok());
        // Only the start of the message is compared; whatever follows it is left open.
        QVERIFY2(read.refusal.value_or(QString()).startsWith(reason), qPrintable(read.refusal.value_or(QString())));
        return;
    }
    QVERIFY2(read.ok(), qPrintable(read.refusal.value_or(QString())));
    QCOMPARE(read.encoding, encoding);
    QCOMPARE(read.utf8, utf8);
    // The encoding is taken from the read and not from the row, as a caller that saves a file
    // again would do.
    const kbc::TextFileWrite written = kbc::writeTextFile(copy, read.utf8, read.encoding);
    QVERIFY2(!written, qPrintable(written.value_or(QString())));
    QCOMPARE(kbc::test::readBytes(copy), bytes);
    // A character the code page has no byte for is refused, not written as "?".
    const kbc::EncodedText refused = kbc::encodeText(read.utf8 + "\xE2\x98\x83"_ba, encoding);
    // The added character is U+2603. UTF-8 is the one encoding in the table that can hold it, so
    // it alone may succeed.
    QCOMPARE(refused.ok(), encoding == kbc::TextEncoding::Utf8);
}

void TestTextFile::hintsAtAnotherCodePage_data()
{
    QTest::addColumn<QByteArray>("latin1");
    QTest::addColumn<qsizetype>("line"); // of the hint, 0 for none
    QTest::addColumn<QString>("suggests");

    QTest::newRow("German umlauts: none") << ":86:Geb\xFChr M\xFCnchen\r\n"_ba << qsizetype(0) << QString();
    // The same byte, A3, gives a hint further down where a letter follows it. Digits after it make
    // it a plausible pound sign.
    QTest::newRow("pound before digits: none") << ":86:\xA3" "100\r\n"_ba << qsizetype(0) << QString();
    QTest::newRow("ISO-8859-2 l in a word") << ":20:A\r\n:86:Pi\xB3sudskiego\r\n"_ba << qsizetype(2) << u"ISO-8859-2"_s;
    // Only the letter before tells, at the end of a long run of ASCII.
    QTest::newRow("ISO-8859-2 l after a letter, at the end of a word")
        << ":20:A\r\n:86:Zahlung an Pawel Mickiewicz, Warszawa, ul. Pi\xB3 5\r\n"_ba << qsizetype(2) << u"ISO-8859-2"_s;
    QTest::newRow("ISO-8859-2 L before a letter") << ":86:\xA3\xF3" "d\xBC\r\n"_ba << qsizetype(1) << u"ISO-8859-2"_s;
    QTest::newRow("Windows-1250 or CP852: a C1 byte") << ":20:A\r\n\r\n:86:Wp\x88" "ata\r\n"_ba << qsizetype(3) << u"CP852"_s;
}

void TestTextFile::hintsAtAnotherCodePage()
{
    QFETCH(QByteArray, latin1);
    QFETCH(qsizetype, line);
    QFETCH(QString, suggests);

    // The hint is asked for on text already decoded as ISO-8859-1, so that decoding is checked
    // first; under another encoding the characters looked at would mean something else.
    const kbc::DecodedText decoded = kbc::decodeText(latin1);
    QCOMPARE(decoded.encoding, kbc::TextEncoding::Latin1);
    const std::optional<kbc::CodePageHint> hint = kbc::otherCodePageHint(decoded.utf8);

    // A missing hint is turned into 0, which no real line has, since they count from 1.
    QCOMPARE(hint ? hint->line : 0, line);
    if (hint)
        QVERIFY2(hint->message.contains(suggests), qPrintable(hint->message));
}

void TestTextFile::refusesUndecodableText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    // With a mark in front there is no falling back to ISO-8859-1: three bytes after it cannot be
    // whole units, and the text is refused.
    QTest::newRow("UTF-16LE odd byte count") << "\xFF\xFE" "a\0b"_ba << u"odd number of bytes"_s;
    QTest::newRow("UTF-16BE odd byte count") << "\xFE\xFF\0a\0"_ba << u"odd number of bytes"_s;
    // The unit is D83D, the first half of a pair, and an "a" follows where the second half
    // belongs.
    QTest::newRow("UTF-16LE high surrogate alone") << "\xFF\xFE\x3D\xD8" "a\0"_ba << u"surrogate"_s;
    QTest::newRow("UTF-16LE high surrogate at the end") << "\xFF\xFE" "a\0\x3D\xD8"_ba << u"surrogate"_s;
    QTest::newRow("UTF-16BE low surrogate alone") << "\xFE\xFF\xDC\xB6\0a"_ba << u"surrogate"_s;
    // The same word without the mark is read as ISO-8859-1 in decodesByEncoding. The mark claims
    // UTF-8, and a claim that does not hold is refused rather than guessed around.
    QTest::newRow("UTF-8 BOM over invalid UTF-8") << "\xEF\xBB\xBFGeb\xFChr"_ba << u"not valid UTF-8"_s;
    // Read as ISO-8859-1, its zero bytes would be text that Format text changes.
    QTest::newRow("UTF-16LE without BOM, an odd byte at the end")
        << utf16(u":20:A\r\n", true) + "\n"
        << u"The file looks like UTF-16LE without BOM but holds an odd number of bytes"_s;
    QTest::newRow("UTF-16BE without BOM, an odd byte at the end")
        << utf16(u":20:A\r\n:25:1\r\n", false) + "\r"
        << u"The file looks like UTF-16BE without BOM but holds an odd number of bytes"_s;
    // Without a mark the text must first pass for UTF-16: 22 of its 23 units have a zero high
    // byte, above nine in ten. Only then does the lone surrogate at the end lead to this refusal.
    QTest::newRow("UTF-16LE without BOM, a lone surrogate")
        << utf16(u":20:STARTUMSE\r\n:25:1\r\n", true) + "\x3D\xD8"_ba
        << u"The file looks like UTF-16LE without BOM but is not valid UTF-16 (a surrogate without its pair)"_s;
}

void TestTextFile::refusesUndecodableText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);

    const kbc::DecodedText decoded = kbc::decodeText(bytes);
    QVERIFY(!decoded.ok());
    QVERIFY2(decoded.refusal.value_or(QString()).contains(reason), qPrintable(decoded.refusal.value_or(QString())));
}

void TestTextFile::refusesCharacterTheEncodingCannotHold_data()
{
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QString>("detail");

    QTest::newRow("euro on the first line") << "\xE2\x82\xAC 5"_ba
                                            << u"Line 1 holds the character \"\u20AC\" (U+20AC), which ISO-8859-1 "
                                               u"cannot hold"_s;
    QTest::newRow("after CR LF lines") << "a\r\nb\r\n\xE2\x82\xAC"_ba << u"Line 3 holds the character \"\u20AC\""_s;
    QTest::newRow("after LF lines") << "a\nb\nc \xC5\x81"_ba << u"Line 3 holds the character \"\u0141\" (U+0141)"_s;
    QTest::newRow("a bare CR ends no line") << "a\rb\r\xE2\x82\xAC"_ba << u"Line 1 holds"_s;
    // The message has to show one character with its full number, not the two halves of a
    // surrogate pair.
    QTest::newRow("outside the BMP") << "\n\xF0\x9F\x92\xB6"_ba
                                     << u"Line 2 holds the character \"\U0001F4B6\" (U+1F4B6)"_s;
    // C3 BF is U+00FF, the last character that ISO-8859-1 holds, and C4 80 is U+0100, the first
    // that it does not.
    QTest::newRow("after characters it can hold") << "\xC3\xBC\xC3\xBF\n\xC4\x80"_ba << u"Line 2 holds"_s;
}

void TestTextFile::refusesCharacterTheEncodingCannotHold()
{
    QFETCH(QByteArray, utf8);
    QFETCH(QString, detail);

    const kbc::EncodedText encoded = kbc::encodeText(utf8, kbc::TextEncoding::Latin1);
    QVERIFY(!encoded.ok());
    QVERIFY2(encoded.refusal.value_or(QString()).startsWith(detail), qPrintable(encoded.refusal.value_or(QString())));
    // A refusal gives no partial result that a caller could write by mistake.
    QCOMPARE(encoded.bytes, QByteArray());

    const QString path = dir_.filePath(u"latin1.txt"_s);
    QVERIFY(kbc::test::writeBytes(path, "old"_ba));
    // The write has to pass on the very same refusal and leave the old file untouched, so the
    // encoding must succeed before the file is replaced.
    const kbc::TextFileWrite written = kbc::writeTextFile(path, utf8, kbc::TextEncoding::Latin1);
    QVERIFY(written);
    QCOMPARE(written.value_or(QString()), encoded.refusal.value_or(QString()));
    QCOMPARE(kbc::test::readBytes(path), "old"_ba);
}

void TestTextFile::tellsLineEnds_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<kbc::LineEnds>("lineEnds");

    QTest::newRow("empty") << QByteArray() << kbc::LineEnds::None;
    QTest::newRow("one line without end") << ":20:A"_ba << kbc::LineEnds::None;
    QTest::newRow("bare CR only") << "a\rb\r"_ba << kbc::LineEnds::None;
    QTest::newRow("CR LF") << "a\r\nb\r\n"_ba << kbc::LineEnds::CrLf;
    QTest::newRow("LF") << "a\nb"_ba << kbc::LineEnds::Lf;
    QTest::newRow("LF first") << "\na"_ba << kbc::LineEnds::Lf;
    // One line end of each kind is enough for Mixed; their numbers do not matter.
    QTest::newRow("CR LF and LF") << "a\r\nb\n"_ba << kbc::LineEnds::Mixed;
}

void TestTextFile::tellsLineEnds()
{
    QFETCH(QByteArray, text);
    QFETCH(kbc::LineEnds, lineEnds);
    QCOMPARE(kbc::lineEndsOf(text), lineEnds);
}

void TestTextFile::roundTripIsByteIdentical_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // The folder's path is a macro that the build has to define for this test.
    const QDir samples(QStringLiteral(KBC_TEST_DATA_DIR));
    const QStringList names = samples.entryList({u"*.txt"_s}, QDir::Files, QDir::Name);
    // With an empty folder or a wrong path the loop would add no rows, and the samples would go
    // untested without a sign of it.
    QVERIFY(!names.isEmpty());
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << kbc::test::readBytes(samples.filePath(name));

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("UTF-8 without BOM") << ":86:Geb\xC3\xBChr \xE2\x82\xAC\r\n"_ba;
    QTest::newRow("UTF-8 with BOM") << "\xEF\xBB\xBF:86:Geb\xC3\xBChr \xE2\x82\xAC\r\n"_ba;
    QTest::newRow("ISO-8859-1, all 256 byte values") << allByteValues();
    QTest::newRow("UTF-16LE with BOM") << "\xFF\xFE"_ba + utf16(u":86:G\u00FChr \u20AC\r\n\U0001F4B6", true);
    QTest::newRow("UTF-16BE with BOM") << "\xFE\xFF"_ba + utf16(u":86:G\u00FChr \u20AC\r\n\U0001F4B6", false);
    QTest::newRow("NUL bytes") << ":20:\0A\r\n\0"_ba;
    QTest::newRow("bare CR") << ":20:A\r:25:1\r"_ba;
    QTest::newRow("missing final line end") << ":20:A\r\n:62F:C1"_ba;
    QTest::newRow("LF line ends") << ":20:A\n:25:1\n"_ba;
}

void TestTextFile::roundTripIsByteIdentical()
{
    QFETCH(QByteArray, bytes);

    const QString source = dir_.filePath(u"source.txt"_s);
    const QString copy = dir_.filePath(u"copy.txt"_s);
    // The last row's copy goes first, so this row makes a new file and cannot pass on content left
    // from before.
    QFile::remove(copy);
    QVERIFY(kbc::test::writeBytes(source, bytes));

    const kbc::TextFileRead read = kbc::readTextFile(source);
    QVERIFY2(read.ok(), qPrintable(read.refusal.value_or(QString())));
    QCOMPARE(read.lineEnds, kbc::lineEndsOf(read.utf8));
    const kbc::TextFileWrite written = kbc::writeTextFile(copy, read.utf8, read.encoding);
    QVERIFY2(!written, qPrintable(written.value_or(QString())));
    QCOMPARE(kbc::test::readBytes(copy), bytes);
}

void TestTextFile::refusesFilesItMustNotRead_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");

    const QString fifo = dir_.filePath(u"fifo"_s);
    // Nobody writes to this pipe. A plain open for reading would wait for a writer and hang the
    // test, so the refusal has to come without such a wait.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir_.filePath(u"folder.txt"_s);
    QVERIFY(QDir().mkpath(folder));
    const QString large = dir_.filePath(u"large.txt"_s);
    QFile sparse(large);
    // Setting the size leaves a hole: the file reports one byte more than the limit but takes up
    // next to no disk space.
    QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(kbc::kMaxTextFileSize + 1));
    const QString odd = dir_.filePath(u"odd.txt"_s);
    QVERIFY(kbc::test::writeBytes(odd, "\xFF\xFE" "a"_ba));

    QTest::newRow("missing file") << dir_.filePath(u"missing.txt"_s) << u"No such file or directory"_s;
    QTest::newRow("missing folder") << dir_.filePath(u"missing/a.txt"_s) << u"No such file or directory"_s;
    QTest::newRow("directory") << folder << u"It is a directory"_s;
    QTest::newRow("FIFO") << fifo << u"It is a named pipe (FIFO)"_s;
    // A device such as this reports no size and never ends, so neither a check of the size nor
    // reading to the end would stop it. Its type has to be looked at.
    QTest::newRow("endless device") << u"/dev/zero"_s << u"It is a device"_s;
    QTest::newRow("too large") << large << u"It is larger than the 512 MB limit"_s;
    QTest::newRow("UTF-16 that does not decode") << odd << u"odd number of bytes"_s;
}

void TestTextFile::refusesFilesItMustNotRead()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);

    const kbc::TextFileRead read = kbc::readTextFile(path);
    QVERIFY(!read.ok());
    QVERIFY2(read.refusal.value_or(QString()).contains(reason), qPrintable(read.refusal.value_or(QString())));
    // Holds for the file that was read and then failed to decode as well: no text comes with a
    // refusal.
    QCOMPARE(read.utf8, QByteArray());
}

void TestTextFile::savesThroughSymbolicLink_data()
{
    QTest::addColumn<bool>("targetExists");

    QTest::newRow("link to a file") << true;
    QTest::newRow("link to a file not yet there") << false;
}

void TestTextFile::savesThroughSymbolicLink()
{
    QFETCH(bool, targetExists);

    QTemporaryDir dir;
    const QString target = dir.filePath(u"statements/target.txt"_s);
    const QString link = dir.filePath(u"link.txt"_s);
    QVERIFY(QDir().mkpath(dir.filePath(u"statements"_s)));
    if (targetExists)
        QVERIFY(kbc::test::writeBytes(target, "old\r\n"_ba));
    // The target is relative and so counts from the link's folder, not from the directory the test
    // runs in.
    QVERIFY(QFile::link(u"statements/target.txt"_s, link));

    const kbc::TextFileWrite written = kbc::writeTextFile(link, "new\r\n", kbc::TextEncoding::Utf8);
    QVERIFY2(!written, qPrintable(written.value_or(QString())));
    // A rename onto the link's own name would have put a plain file there and left the target with
    // its old content.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(), QFileInfo(target).absoluteFilePath());
    QCOMPARE(kbc::test::readBytes(target), "new\r\n"_ba);
    // Both folders are listed, since a temporary file could have been left beside the link or
    // beside its target.
    QCOMPARE(entriesOf(dir.path()), (QStringList{u"link.txt"_s, u"statements"_s}));
    QCOMPARE(entriesOf(dir.filePath(u"statements"_s)), QStringList{u"target.txt"_s});
}

void TestTextFile::keepsPermissionsOfReplacedFile_data()
{
    QTest::addColumn<int>("mode");

    QTest::newRow("rw-r-----") << 0640;
    QTest::newRow("rw-------") << 0600;
    QTest::newRow("rwxr-xr-x") << 0755;
    QTest::newRow("rw-rw-rw-") << 0666;
    // The owner may only read this one and the next only write, so the save cannot rely on having
    // both rights to the old file.
    QTest::newRow("r--rw-r--, the group may write") << 0464;
    QTest::newRow("-w-r-----, the owner may not read") << 0240;
    QTest::newRow("rw-rw-r-- with set-group-ID") << 02664;
}

void TestTextFile::keepsPermissionsOfReplacedFile()
{
    QFETCH(int, mode);
    if (::geteuid() != 0 && !(mode & 0600))
        QSKIP("only root may replace a file that its owner may not read or write");

    const QString path = dir_.filePath(u"kept.txt"_s);
    QVERIFY(kbc::test::writeBytes(path, "old"_ba));
    const QByteArray name = QFile::encodeName(path);
    // Set by chmod and not when the file is made, as the umask would take bits away then. For the
    // same reason a new file does not get 0666 by itself: under a umask of 022 it would be 0644.
    QCOMPARE(::chmod(name.constData(), mode_t(mode)), 0);

    const kbc::TextFileWrite written = kbc::writeTextFile(path, "new", kbc::TextEncoding::Utf8);
    QVERIFY2(!written, qPrintable(written.value_or(QString())));
    QCOMPARE(kbc::test::readBytes(path), "new"_ba);
    struct stat status {};
    QCOMPARE(::stat(name.constData(), &status), 0);
    // The mask takes in the set-ID and sticky bits, which the row 02664 needs.
    QCOMPARE(int(status.st_mode & 07777), mode);
}

void TestTextFile::keepsOwnerOfReplacedFile_data()
{
    QTest::addColumn<uint>("saver");
    QTest::addColumn<uint>("owner"); // of the new file

    // A statement rewritten by a job that runs as root stays its owner's to edit.
    QTest::newRow("saved by root: owner and group") << 0u << uint(kNobody);
    // A colleague's save keeps the file the group's, though it becomes the colleague's.
    QTest::newRow("saved by a member of the group: the group") << 65533u << 65533u;
}

void TestTextFile::keepsOwnerOfReplacedFile()
{
    QFETCH(uint, saver);
    QFETCH(uint, owner);
    if (::geteuid() != 0)
        QSKIP("only root may give a file to another user");
    QTemporaryDir dir;
    // QTemporaryDir makes its folder for its owner alone. The other user has to enter it and make
    // a file there for the save to work.
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString path = dir.filePath(u"owned.txt"_s);
    QVERIFY(kbc::test::writeBytes(path, "old"_ba));
    const QByteArray name = QFile::encodeName(path);
    // The owner is set before the mode, because a change of owner may clear the set-group-ID bit.
    QCOMPARE(::chown(name.constData(), kNobody, kNoGroup), 0);
    QCOMPARE(::chmod(name.constData(), 02664), 0);

    // Gives the refusal's text, or an empty string after a good save, which is a form that asUser
    // can carry out of its child.
    const auto save = [&] {
        const kbc::TextFileWrite written = kbc::writeTextFile(path, "new", kbc::TextEncoding::Utf8);
        return written.value_or(QString());
    };
    // The colleague's own group is 65533 and the file's group only a further one, which is enough
    // to hand the new file to that group. Nothing in `error` means that the child failed, text in
    // it that the save did.
    const std::optional<QString> error = saver == 0 ? save() : asUser(saver, {gid_t(saver), kNoGroup}, save);
    QVERIFY(error);
    QCOMPARE(*error, QString());
    QCOMPARE(kbc::test::readBytes(path), "new"_ba);
    // For root that is "2664 65534:65534", for the colleague "2664 65533:65534": the user changes,
    // while the group and the set-group-ID bit stay.
    QCOMPARE(modeAndOwner(path), u"2664 %1:%2"_s.arg(owner).arg(kNoGroup));
}

void TestTextFile::keepsExtendedAttributes_data()
{
    QTest::addColumn<QList<QByteArrayList>>("attributes"); // name and value
    QTest::addColumn<QString>("acl");                       // for setfacl -m; empty for none

    QTest::newRow("user attribute") << QList<QByteArrayList>{{"user.origin", "bank import"}} << QString();
    // An empty value and one with a NUL inside are lost or cut short by a copy that takes values
    // for C strings.
    QTest::newRow("several, one empty") << QList<QByteArrayList>{{"user.a", "1"}, {"user.b", ""}, {"user.c", "x\0y"_ba}}
                                        << QString();
    // Linux keeps an access ACL as an extended attribute of the system, so attributesOf lists it
    // along with those of users.
    QTest::newRow("access ACL") << QList<QByteArrayList>{} << u"u:nobody:rw,g:nogroup:r"_s;
    QTest::newRow("access ACL and a user attribute") << QList<QByteArrayList>{{"user.origin", "bank"}}
                                                     << u"u:nobody:r"_s;
}

void TestTextFile::keepsExtendedAttributes()
{
    QFETCH(QList<QByteArrayList>, attributes);
    QFETCH(QString, acl);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"statement.txt"_s);
    QVERIFY(kbc::test::writeBytes(path, "old\r\n"_ba));
    const QByteArray name = QFile::encodeName(path);
    // Tries the file system out first: a temporary folder may lie on one without such attributes,
    // which would be no fault of the save.
    if (::setxattr(name.constData(), "user.probe", "", 0, 0) != 0)
        QSKIP("this file system keeps no extended attributes of users");
    // The trial attribute goes again, so that `before` holds only what the row asks for.
    QCOMPARE(::removexattr(name.constData(), "user.probe"), 0);
    for (const QByteArrayList& attribute : attributes)
        QCOMPARE(::setxattr(name.constData(), attribute[0].constData(), attribute[1].constData(),
                            std::size_t(attribute[1].size()), 0),
                 0);
    if (!acl.isEmpty()) {
        const QString setfacl = QStandardPaths::findExecutable(u"setfacl"_s);
        if (setfacl.isEmpty())
            QSKIP("setfacl is not installed (Debian package acl)");
        QCOMPARE(QProcess::execute(setfacl, {u"-m"_s, acl, path}), 0);
    }
    const QMap<QByteArray, QByteArray> before = attributesOf(path);
    // Were the listing to fail, two empty maps would compare equal and the test would prove
    // nothing.
    QVERIFY(!before.isEmpty());
    struct stat old {};
    QCOMPARE(::stat(name.constData(), &old), 0);

    const kbc::TextFileWrite written = kbc::writeTextFile(path, "new\r\n", kbc::TextEncoding::Utf8);
    QVERIFY2(!written, qPrintable(written.value_or(QString())));
    QCOMPARE(kbc::test::readBytes(path), "new\r\n"_ba);
    QCOMPARE(attributesOf(path), before);
    struct stat now {};
    QCOMPARE(::stat(name.constData(), &now), 0);
    // With an ACL the group bits of the mode show its mask, so they have to survive together with
    // the attribute.
    QCOMPARE(now.st_mode, old.st_mode);
}

// A file of the system may say it is empty, or a page long, and hold any text: it is
// read to its end, and no change is seen in its holding less than it says.
void TestTextFile::readsToTheEndOfFileThatReportsNoSize_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<qint64>("reportedSize");
    QTest::addColumn<QByteArray>("start");

    QTest::newRow("/proc, reports 0") << u"/proc/self/status"_s << qint64(0) << "Name:"_ba;
    QTest::newRow("/sys, reports 4096") << u"/sys/devices/system/cpu/online"_s << qint64(4096) << "0"_ba;
}

void TestTextFile::readsToTheEndOfFileThatReportsNoSize()
{
    QFETCH(QString, path);
    QFETCH(qint64, reportedSize);
    QFETCH(QByteArray, start);
    // What these files report is up to the kernel, and a container may lack them.
    if (!QFileInfo::exists(path) || QFileInfo(path).size() != reportedSize)
        QSKIP("needs a file of the system that reports that size");

    const kbc::TextFileRead read = kbc::readTextFile(path);
    QVERIFY2(read.ok(), qPrintable(read.refusal.value_or(QString())));
    QVERIFY2(read.utf8.startsWith(start), read.utf8.constData());
    QVERIFY(read.utf8.endsWith("\n"));
    // The length differs from the reported size in either direction: longer than 0 for the first
    // row, shorter than 4096 for the second. The size was thus neither a limit nor a demand.
    QVERIFY(read.utf8.size() != reportedSize);
    QCOMPARE(read.lineEnds, kbc::LineEnds::Lf);
}

void TestTextFile::readsOneVersionOfChangingFile_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("changedReads"); // how many reads in a row see the change
    QTest::addColumn<bool>("ok");

    QTest::newRow("unchanged") << Change::None << 0 << true;
    QTest::newRow("appended to during the first read: read again") << Change::Append << 1 << true;
    QTest::newRow("written again during the first read: read again") << Change::RewriteSameSize << 1 << true;
    QTest::newRow("replaced during the first read: read again") << Change::ReplaceByRename << 1 << true;
    // Attempts 0 and 1 are disturbed and attempt 2 is left in peace, so the third read succeeds.
    QTest::newRow("appended to during two reads: read a third time") << Change::Append << 2 << true;
    // All three attempts, 0 to 2, are disturbed. A fourth is not made, so a file that keeps
    // changing cannot hold the reader for ever.
    QTest::newRow("appended to during every read: refused") << Change::Append << 3 << false;
}

void TestTextFile::readsOneVersionOfChangingFile()
{
    QFETCH(Change, change);
    QFETCH(int, changedReads);
    QFETCH(bool, ok);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"statement.txt"_s);
    QVERIFY(kbc::test::writeBytes(path, ":20:OLD\r\n"_ba));
    int reads = 0;
    // The function is called once in each attempt, at a point where a change made by it still
    // falls into that read.
    const kbc::TextFileRead read = kbc::readTextFile(path, [&](int attempt) {
        // The attempts have to count up from 0 without a gap. A failed check inside this function
        // leaves only the function, not the test, though the test is still marked as failed.
        QCOMPARE(attempt, reads++);
        if (attempt < changedReads)
            QVERIFY(makeChange(change, path));
    });

    QCOMPARE(read.ok(), ok);
    if (ok) {
        QCOMPARE(reads, changedReads + 1);
        // The text has to be the file as it is now, the version after the last change, and not a
        // mixture of two.
        QCOMPARE(read.utf8, kbc::test::readBytes(path));
    } else {
        QCOMPARE(read.refusal.value_or(QString()), u"Another program kept changing it while it was read"_s);
        QCOMPARE(read.utf8, QByteArray());
    }
}

void TestTextFile::replacesOnlyTheVersionThatWasRead_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("reason"); // empty: replaced

    const QString changed = u"The file was changed by another program since it was read"_s;
    QTest::newRow("unchanged: replaced") << Change::None << QString();
    QTest::newRow("appended to") << Change::Append << changed;
    QTest::newRow("written again, same size") << Change::RewriteSameSize << changed;
    // Only the nanoseconds of the time differ here, so a comparison of whole seconds and of the
    // size would let the change pass.
    QTest::newRow("written again within the same second") << Change::RewriteSameSecond << changed;
    QTest::newRow("replaced by another program") << Change::ReplaceByRename << changed;
    QTest::newRow("removed") << Change::Remove << changed;
    // The look at the file fails: the reason is the system's.
    QTest::newRow("replaced by a symbolic link") << Change::ReplaceBySymbolicLinkLoop
                                                 << u"Another program put a symbolic link in the file's place"_s;
}

// Another program changes the file between its read and its replacement.
void TestTextFile::replacesOnlyTheVersionThatWasRead()
{
    QFETCH(Change, change);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"statement.txt"_s);
    QVERIFY(kbc::test::writeBytes(path, ":20:OLD\r\n"_ba));
    QFile input;
    QCOMPARE(kbc::openRegularFile(path, input), std::nullopt);
    // The identity comes from the open file and not from the path, so it belongs to the file that
    // was read even if the name is given to another one.
    const std::optional<kbc::FileIdentity> read = kbc::identityOf(input);
    QVERIFY(read);
    kbc::FileReplacement replacement(path);
    QVERIFY2(replacement.open(), qPrintable(replacement.errorString()));
    const QByteArray converted = ":20:CONVERTED\r\n";
    QCOMPARE(replacement.device().write(converted), converted.size());

    // Made after the new content is written and before the commit, so only a check within commit()
    // can notice it.
    QVERIFY(makeChange(change, path));
    const QByteArray changed = kbc::test::readBytes(path);
    // Only the identity is handed over, with neither a descriptor nor a lease, so the comparison
    // of identities has to find the change by itself.
    const bool committed = replacement.commit(kbc::ReadVersion{*read});

    QCOMPARE(committed, reason.isEmpty());
    // Callers tell this case by its cause and not by its words. The link in the file's place is
    // another failure and must not carry the same cause.
    QCOMPARE(replacement.refusal().cause() == kbc::Refusal::Cause::ChangedMeanwhile, reason.startsWith(u"The file was changed"_s));
    QCOMPARE(kbc::test::readBytes(path), reason.isEmpty() ? converted : changed);
    if (!reason.isEmpty())
        QCOMPARE(replacement.errorString(), reason);
    // A removed file does not come back through the save. The replacement is still alive here, so
    // a temporary file has to be gone after commit(), without help from the destructor.
    QCOMPARE(entriesOf(dir.path()), change == Change::Remove ? QStringList() : QStringList{u"statement.txt"_s});
}

void TestTextFile::replacesTheFileAsItIsAtCommit_data()
{
    QTest::addColumn<Meanwhile>("meanwhile");
    QTest::addColumn<bool>("unnamedFiles");
    QTest::addColumn<QString>("reason"); // empty: replaced

    const QString made = u"Another program made a file of this name while this one was being written"_s;
    // Each of the five cases runs twice, once with a temporary file that has no name in the folder
    // and once with a named one, since the two take the old file's place in different ways.
    for (const bool unnamed : {true, false}) {
        const QString form = unnamed ? QString() : u", without unnamed files"_s;
        QTest::newRow(qPrintable(u"nothing changed"_s + form)) << Meanwhile::Nothing << unnamed << QString();
        QTest::newRow(qPrintable(u"mode changed: kept"_s + form)) << Meanwhile::ModeChanged << unnamed << QString();
        QTest::newRow(qPrintable(u"owner changed: kept"_s + form)) << Meanwhile::OwnerChanged << unnamed << QString();
        QTest::newRow(qPrintable(u"made read-only: not replaced"_s + form))
            << Meanwhile::MadeReadOnly << unnamed << u"The file is read-only"_s;
        QTest::newRow(qPrintable(u"made where there was none: not replaced"_s + form))
            << Meanwhile::Made << unnamed << made;
    }
}

// The old file's mode and owner are taken when the new file takes its place, and a
// file that appeared meanwhile is not taken over.
void TestTextFile::replacesTheFileAsItIsAtCommit()
{
    QFETCH(Meanwhile, meanwhile);
    QFETCH(bool, unnamedFiles);
    QFETCH(QString, reason);
    if (meanwhile == Meanwhile::OwnerChanged && ::geteuid() != 0)
        QSKIP("only root may give a file to another user");

    QTemporaryDir dir;
    const QString path = dir.filePath(u"statement.txt"_s);
    if (meanwhile != Meanwhile::Made) {
        QVERIFY(kbc::test::writeBytes(path, ":20:OLD\r\n"_ba));
        // A fixed starting mode, so that the rows do not depend on the umask.
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    }
    const QByteArray converted = ":20:CONVERTED\r\n";
    QByteArray before;
    QString rights;
    bool committed = false;
    QString error;
    {
        // The block ends the replacement before the folder is listed below; its results are copied
        // to the variables outside for that reason.
        kbc::FileReplacement replacement(path, {.unnamedFiles = unnamedFiles});
        QVERIFY2(replacement.open(), qPrintable(replacement.errorString()));
        QCOMPARE(replacement.device().write(converted), converted.size());
        // A temporary file with a name is the writer's alone while it is written.
        for (const QString& entry : entriesOf(dir.path())) {
            // Without a name the temporary file does not show up in the listing, so this looks at
            // something only in the rows with named files.
            if (entry != u"statement.txt"_s && meanwhile != Meanwhile::Made)
                QCOMPARE(modeAndOwner(dir.filePath(entry)).section(u' ', 0, 0), u"600"_s);
        }

        const QByteArray name = QFile::encodeName(path);
        switch (meanwhile) {
        case Meanwhile::Nothing:
            break;
        case Meanwhile::ModeChanged:
            QCOMPARE(::chmod(name.constData(), 0600), 0);
            break;
        case Meanwhile::OwnerChanged:
            QCOMPARE(::chown(name.constData(), kNobody, kNoGroup), 0);
            break;
        case Meanwhile::MadeReadOnly:
            QCOMPARE(::chmod(name.constData(), 0444), 0);
            break;
        case Meanwhile::Made:
            QVERIFY(kbc::test::writeBytes(path, ":20:OTHER\r\n"_ba));
            break;
        }
        // Content and rights are noted after the disturbance and right before the commit. Rights
        // that the save had already noted in open() would differ from these in the rows that
        // change mode or owner.
        before = kbc::test::readBytes(path);
        rights = modeAndOwner(path);
        // No version is handed over, so there is no read to compare with: a change of mode or
        // owner is taken over and does not stop the save.
        committed = replacement.commit();
        error = replacement.errorString();
    }

    QVERIFY2(committed == reason.isEmpty(), qPrintable(error));
    if (!reason.isEmpty())
        QCOMPARE(error, reason);
    QCOMPARE(kbc::test::readBytes(path), reason.isEmpty() ? converted : before);
    // One check serves both outcomes: after a save the new file has the rights noted, and after a
    // refusal the old or other file still has its own.
    QCOMPARE(modeAndOwner(path), rights);
    QCOMPARE(entriesOf(dir.path()), QStringList{u"statement.txt"_s});
}

void TestTextFile::refusesTargetsItMustNotReplace_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");

    // The test builds the same folder name again and relies on this slot having filled it before
    // the first row.
    const QString folder = dir_.filePath(u"targets"_s);
    QVERIFY(QDir().mkpath(folder + u"/folder.txt"_s));
    const QByteArray fifo = QFile::encodeName(folder + u"/fifo.txt"_s);
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    QVERIFY(QFile::link(u"fifo.txt"_s, folder + u"/link to fifo.txt"_s));
    // A node like /dev/null, of which only root may make one; without it the row is skipped.
    (void)::mknod(QFile::encodeName(folder + u"/device.txt"_s).constData(), S_IFCHR | 0666, makedev(1, 3));

    QTest::newRow("named pipe") << u"fifo.txt"_s << u"It is a named pipe (FIFO)"_s;
    QTest::newRow("link to a named pipe") << u"link to fifo.txt"_s << u"It is a named pipe (FIFO)"_s;
    QTest::newRow("device") << u"device.txt"_s << u"It is a device"_s;
    QTest::newRow("directory") << u"folder.txt"_s << u"It is a directory"_s;
}

void TestTextFile::refusesTargetsItMustNotReplace()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    const QString folder = dir_.filePath(u"targets"_s);
    const QString path = folder + u'/' + name;
    // Without root the device could not be made, and its type is 0. It is also kept to show below
    // that the entry was not exchanged for a plain file.
    const mode_t type = typeOf(path);
    if (type == 0)
        QSKIP("only root may make a device node");
    const QStringList entries = entriesOf(folder);

    const kbc::TextFileWrite written = kbc::writeTextFile(path, ":20:A\r\n", kbc::TextEncoding::Utf8);
    QVERIFY(written);
    // The whole message has to match. The link is refused for what it leads to, with the same
    // words as the pipe itself.
    QCOMPARE(written.value_or(QString()), reason);
    QCOMPARE(typeOf(path), type);
    // The refusal must leave nothing new beside the target.
    QCOMPARE(entriesOf(folder), entries);
}

void TestTextFile::reportsWhySaveFailed_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("reason");

    QTest::newRow("file size limit") << Failure::FileSizeLimit << u"File too large"_s;
    QTest::newRow("full disk") << Failure::FullDisk << u"No space left on device"_s;
    QTest::newRow("read-only file system") << Failure::ReadOnlyFileSystem << u"Read-only file system"_s;
}

// The reason is the system's, and the old file stays as it was, with nothing beside it.
void TestTextFile::reportsWhySaveFailed()
{
    QFETCH(Failure, failure);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    const QString folder = dir.filePath(u"disk"_s);
    QVERIFY(QDir().mkpath(folder));
    // Declared after `dir` and so destroyed before it: the disk is unmounted by the time the
    // folder is removed.
    std::optional<SmallFileSystem> disk;
    // The limit on file sizes needs no disk of its own, so that row runs without root as well.
    if (failure != Failure::FileSizeLimit) {
        disk.emplace(folder, "size=64k");
        if (!disk->mounted())
            QSKIP("only root may mount a small file system");
    }
    const QString path = folder + u"/statement.txt"_s;
    // The old file is written while the disk still takes writes and no limit is in force.
    QVERIFY(kbc::test::writeBytes(path, ":20:OLD\r\n"_ba));
    if (failure == Failure::ReadOnlyFileSystem)
        QVERIFY(disk->makeReadOnly());
    // 256 KB exceed both the disk of 64 KB and the limit of 4096 bytes.
    const QByteArray text(256 * 1024, 'a');

    kbc::TextFileWrite written;
    {
        // The limit covers the save alone. It holds for the whole process, and the test's own
        // output to a file could run into it too.
        std::optional<FileSizeLimit> limit;
        if (failure == Failure::FileSizeLimit)
            limit.emplace(4096);
        written = kbc::writeTextFile(path, text, kbc::TextEncoding::Utf8);
    }
    QVERIFY(written);
    QCOMPARE(written.value_or(QString()), reason);
    QCOMPARE(kbc::test::readBytes(path), ":20:OLD\r\n"_ba);
    QCOMPARE(entriesOf(folder), QStringList{u"statement.txt"_s});
}

// A crash after the rename must find the new content on disk, not an empty file of the
// old name: the data is flushed before the rename shows it, and the folder after.
void TestTextFile::flushesBeforeRename_data()
{
    QTest::addColumn<bool>("unnamedFiles");
    QTest::addColumn<bool>("replaces");
    QTest::addColumn<int>("failingFlush"); // a DiskCall that fails with EIO, or -1
    using kbc::DiskCall;

    QTest::newRow("a new file") << true << false << -1;
    QTest::newRow("over an old file") << true << true << -1;
    QTest::newRow("a new file, without unnamed files") << false << false << -1;
    QTest::newRow("over an old file, without unnamed files") << false << true << -1;
    // Not on disk, the new content must not take the name: the old file stays.
    QTest::newRow("the file's flush fails") << true << true << int(DiskCall::FlushFile);
    QTest::newRow("the file's flush fails, without unnamed files") << false << true << int(DiskCall::FlushFile);
    // The rename is made; the folder reaches the disk soon anyway.
    QTest::newRow("the folder's flush fails") << true << true << int(DiskCall::FlushFolder);
}

void TestTextFile::flushesBeforeRename()
{
    QFETCH(bool, unnamedFiles);
    QFETCH(bool, replaces);
    QFETCH(int, failingFlush);
    using kbc::DiskCall;
    // The row's name makes the file name, so every row has a file of its own in the shared folder,
    // and the rows for a new file do find none.
    const QString path = dir_.filePath(QString::fromLatin1(QTest::currentDataTag()) + u".txt"_s);
    QVERIFY(!QFile::exists(path));
    if (replaces)
        kbc::test::writeBytesOrStop(path, "old");
    // Declared before `file`, which calls back into it, so it is still there while the replacement
    // is destroyed.
    QList<DiskCall> calls;
    // Held by pointer so that the test can end the replacement early and look at the folder
    // afterwards.
    auto file = std::make_unique<kbc::FileReplacement>(
        path, kbc::FileSystemSeams{.unnamedFiles = unnamedFiles,
                                   .called = [&](DiskCall call) { calls.append(call); },
                                   .flushFails = [&](DiskCall call) { return int(call) == failingFlush ? EIO : 0; }});

    QVERIFY2(file->open(), qPrintable(file->errorString()));
    // Two separate writes, of 7 and 8 bytes, are to show up as two Write entries ahead of the
    // flush.
    QCOMPARE(file->device().write(":20:A\r\n"), 7);
    QCOMPARE(file->device().write(":28C:1\r\n"), 8);
    const bool committed = file->commit();

    if (failingFlush == int(DiskCall::FlushFile)) {
        QVERIFY(!committed);
        QCOMPARE(file->errorString(), u"Input/output error"_s);
        QCOMPARE(file->refusal().systemError(), EIO); // for whoever acts on it, not its words
        // A flush that fails is not in the list, and no Rename follows it, so the old name was
        // never touched.
        QCOMPARE(calls, (QList<DiskCall>{DiskCall::Write, DiskCall::Write}));
        // Ends the replacement first, so that the listing below also covers what its destructor
        // cleans up.
        file.reset();
        QCOMPARE(kbc::test::readBytes(path), QByteArray("old"));
        // The filter finds every entry that contains the row's name, a named temporary file
        // included. It counts on the order of the rows: "the file's flush fails" is part of the
        // longer name of the next row, whose file must not exist yet.
        QCOMPARE(entriesOf(dir_.path()).filter(QString::fromLatin1(QTest::currentDataTag())).size(), 1);
        return;
    }
    QVERIFY2(committed, qPrintable(file->errorString()));
    // The order is the point: both writes, then the file's flush, then the rename, and the folder
    // last.
    QList<DiskCall> expected{DiskCall::Write, DiskCall::Write, DiskCall::FlushFile, DiskCall::Rename, DiskCall::FlushFolder};
    // The failed flush of the folder is missing from the list, yet the commit has succeeded, since
    // the new content already has the name.
    if (failingFlush == int(DiskCall::FlushFolder))
        expected.removeLast();
    QCOMPARE(calls, expected);
    QCOMPARE(kbc::test::readBytes(path), QByteArray(":20:A\r\n:28C:1\r\n"));
}

void TestTextFile::removesOnlyItsOwnLeftovers_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("leftover");
    QTest::addColumn<Leftover>("kind");
    QTest::addColumn<kbc::FileSystemSeams>("fileSystem");
    QTest::addColumn<bool>("removed");

    const QString target = u"statement.txt"_s;
    // A leftover's name is a dot, the target's name, ".kbc-save-" and six letters or digits. The
    // rows below each break one part of this, or the mark, the lock or the file type.
    const QString temporary = u".statement.txt.kbc-save-Ab12Cd"_s;
    const kbc::FileSystemSeams usual;
    const kbc::FileSystemSeams named{.unnamedFiles = false};
    QTest::newRow("left by a save that ended before its rename")
        << target << temporary << Leftover::Abandoned << usual << true;
    QTest::newRow("left by a save, saved again without unnamed files")
        << target << temporary << Leftover::Abandoned << named << true;
    QTest::newRow("held by a save still running") << target << temporary << Leftover::HeldByRunningSave << usual
                                                  << false;
    QTest::newRow("a symbolic link of that name") << target << temporary << Leftover::SymbolicLink << usual << false;
    QTest::newRow("a user's file of that name, not marked as a save's")
        << target << temporary << Leftover::Unmarked << usual << false;
    QTest::newRow("of another file in the folder")
        << target << u".other.txt.kbc-save-Ab12Cd"_s << Leftover::Abandoned << usual << false;
    // "backup" has six letters and fits the ending by chance, but the file belongs to no save of
    // "other.sta" and has no mark.
    QTest::newRow("a user's file of another name, of six letters")
        << u"other.sta"_s << u".notes.kbc-save-backup"_s << Leftover::Unmarked << usual << false;
    QTest::newRow("a user's file of another name, with a space")
        << u"other.sta"_s << u".statement 2024.kbc-save-FINAL1"_s << Leftover::Unmarked << usual << false;
    // This file does have the mark, but "old" is three letters and not six, so the name alone
    // saves it.
    QTest::newRow("a user's file of a like name") << target << u".statement.txt.kbc-save-old"_s
                                                  << Leftover::Abandoned << usual << false;
    QTest::newRow("a user's file, not hidden") << target << u"statement.txt.kbc-save-Ab12Cd"_s << Leftover::Abandoned
                                               << usual << false;
    // The name is cut to 200 characters within the temporary one. In full, 1 + 240 + 16 = 257
    // would pass the 255 bytes that Linux file systems usually allow; cut, it is 217.
    const QString longName = QString(240, u'n');
    QTest::newRow("left by a save of a long file name")
        << longName << u'.' + longName.left(200) + u".kbc-save-Ab12Cd"_s << Leftover::Abandoned << usual << true;
    // Where locks fail, a running save's file looks abandoned: nothing is removed, and
    // the save still works and leaves nothing behind.
    QTest::newRow("where locks fail") << target << temporary << Leftover::Abandoned
                                      << kbc::FileSystemSeams{.locks = false} << false;
    QTest::newRow("where locks fail, without unnamed files")
        << target << temporary << Leftover::Abandoned << kbc::FileSystemSeams{.unnamedFiles = false, .locks = false}
        << false;
}

void TestTextFile::removesOnlyItsOwnLeftovers()
{
    QFETCH(QString, target);
    QFETCH(QString, leftover);
    QFETCH(Leftover, kind);
    QFETCH(kbc::FileSystemSeams, fileSystem);
    QFETCH(bool, removed);

    QTemporaryDir dir;
    const QString path = dir.filePath(target);
    const QString leftoverPath = dir.filePath(leftover);
    QVERIFY(kbc::test::writeBytes(path, ":20:OLD\r\n"_ba));
    // Lives to the end of the test, since closing the file would give up the lock that marks a
    // save as running.
    QFile held(leftoverPath);
    if (kind == Leftover::SymbolicLink) {
        QVERIFY(QFile::link(target, leftoverPath));
    } else {
        QVERIFY(held.open(QIODevice::WriteOnly) && held.write(":20:PART") == 8 && held.flush());
        const bool marked = markAsSaves(leftoverPath);
        if (kind == Leftover::Unmarked) {
            // Where no mark can be set, a user's file of that name cannot be told from a leftover,
            // so the row has nothing to check.
            if (!marked)
                QSKIP("this file system keeps no attributes of users: only the name tells a leftover");
            // The mark was set only to learn whether the file system keeps it, and is taken off
            // again.
            QCOMPARE(::removexattr(QFile::encodeName(leftoverPath).constData(), "user.kbc-save"), 0);
        }
        // flock belongs to the opened file, not to the process. A second open of the same file in
        // this process is therefore held off too, and the test can play the running save itself.
        if (kind == Leftover::HeldByRunningSave)
            QCOMPARE(::flock(held.handle(), LOCK_EX), 0);
        else
            held.close();
    }

    kbc::FileReplacement replacement(path, fileSystem);
    QVERIFY2(replacement.open(), qPrintable(replacement.errorString()));
    QCOMPARE(replacement.device().write(":20:NEW\r\n"), 9);
    QVERIFY2(replacement.commit(), qPrintable(replacement.errorString()));
    QCOMPARE(kbc::test::readBytes(path), ":20:NEW\r\n"_ba);
    // A link of the leftover's name is looked at itself and not followed, so one that is still
    // there counts as kept.
    QCOMPARE(typeOf(leftoverPath) == 0, removed);
    QStringList expected{target};
    if (!removed)
        expected.append(leftover);
    // entriesOf gives its names in order, and a hidden leftover comes before the target although
    // it was appended after it.
    expected.sort();
    QCOMPARE(entriesOf(dir.path()), expected);
    // The mark belongs to the temporary file. If it stayed on the saved one, a finished file would
    // look like a save's.
    QCOMPARE(attributesOf(path).contains("user.kbc-save"), false);
}

// Starts a QCoreApplication only, so the test runs without a display. The moc output is included
// below because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_text_file.moc"
