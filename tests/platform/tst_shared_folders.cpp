// What other users of a shared folder (sticky and writable by all, as a shared import
// folder or /tmp) can make a job run as root do, through the file layer that the window's
// open and save and the command-line tool share: follow their symbolic links to a file
// of root's, lend a root-only file's attributes to theirs by swapping names, or lose a
// change made at the last moment.

#include "platform/text_file.h"
#include "tests/support/local_users.h"
#include "tests/support/test_files.h"

#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

enum class LinkOwner { Runner, FolderOwner, Other };

QByteArray bytesOf(const QString& path)
{
    return QFile::encodeName(path);
}

bool hasAttribute(const QByteArray& path, const char* name)
{
    return ::lgetxattr(path.constData(), name, nullptr, 0) >= 0;
}

} // namespace

Q_DECLARE_METATYPE(LinkOwner)

class TestSharedFolders : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void followsLinksByTheSharedFolderRule_data();
    void followsLinksByTheSharedFolderRule();
    void neverLendsAnotherFilesAttributes();
    void backsOutOfAChangeAtTheLastMoment_data();
    void backsOutOfAChangeAtTheLastMoment();

private:
    QString noUsers_; // why there are no local users here
    std::optional<kbc::test::LocalUser> folderOwner_;
    std::optional<kbc::test::LocalUser> other_;
};

void TestSharedFolders::initTestCase()
{
    noUsers_ = kbc::test::whyNoLocalUsers();
    if (!noUsers_.isEmpty())
        return;
    folderOwner_.emplace(0);
    other_.emplace(1);
    QVERIFY(folderOwner_->ok() && other_->ok());
}

void TestSharedFolders::followsLinksByTheSharedFolderRule_data()
{
    QTest::addColumn<bool>("shared");       // the link's folder is sticky and writable by all
    QTest::addColumn<LinkOwner>("owner");
    QTest::addColumn<bool>("toFolder");     // the link names a folder on the path, not the file
    QTest::addColumn<bool>("writes");       // saved to, rather than read
    QTest::addColumn<bool>("followed");

    for (const bool writes : {false, true}) {
        const char* use = writes ? "save" : "open";
        QTest::addRow("%s: shared folder, the runner's link", use) << true << LinkOwner::Runner << false << writes << true;
        QTest::addRow("%s: shared folder, its owner's link", use) << true << LinkOwner::FolderOwner << false << writes << true;
        QTest::addRow("%s: shared folder, another user's link", use) << true << LinkOwner::Other << false << writes << false;
        QTest::addRow("%s: shared folder, another user's link to a folder", use)
            << true << LinkOwner::Other << true << writes << false;
        QTest::addRow("%s: own folder, another user's link", use) << false << LinkOwner::Other << false << writes << true;
    }
}

void TestSharedFolders::followsLinksByTheSharedFolderRule()
{
    QFETCH(bool, shared);
    QFETCH(LinkOwner, owner);
    QFETCH(bool, toFolder);
    QFETCH(bool, writes);
    QFETCH(bool, followed);
    if (!noUsers_.isEmpty())
        QSKIP(qPrintable(noUsers_));
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString folder = root.filePath(u"in"_s);
    const QString secret = root.filePath(u"ro"_s);
    QVERIFY(QDir().mkdir(folder) && QDir().mkdir(secret));
    QCOMPARE(::chmod(bytesOf(secret), 0700), 0);
    QCOMPARE(::chown(bytesOf(folder), folderOwner_->uid(), folderOwner_->gid()), 0);
    QCOMPARE(::chmod(bytesOf(folder), shared ? 01777 : 0755), 0);
    const QString target = secret + u"/conf.txt"_s;
    kbc::test::writeBytesOrStop(target, "root's own\n");
    const QString link = folder + (toFolder ? u"/evil"_s : u"/evil.sta"_s);
    QCOMPARE(::symlink(bytesOf(toFolder ? secret : target), bytesOf(link)), 0);
    const uid_t uid = owner == LinkOwner::Runner ? ::geteuid()
        : owner == LinkOwner::FolderOwner        ? folderOwner_->uid()
                                                 : other_->uid();
    QCOMPARE(::lchown(bytesOf(link), uid, gid_t(-1)), 0);
    const QString name = toFolder ? link + u"/conf.txt"_s : link;

    QString error;
    if (writes) {
        const kbc::TextFileWrite written = kbc::writeTextFile(name, "rewritten\r\n", kbc::TextEncoding::Utf8);
        QCOMPARE(!written, followed);
        error = written.value_or(QString());
    } else {
        const kbc::TextFileRead read = kbc::readTextFile(name);
        QCOMPARE(read.ok(), followed);
        if (read.ok())
            QCOMPARE(read.utf8, "root's own\n"_ba);
        error = read.refusal.value_or(QString());
    }

    if (!followed)
        QCOMPARE(error, u"The symbolic link %1 belongs to another user in a folder that everyone may write to, "
                        "and is not followed"_s.arg(link));
    QCOMPARE(kbc::test::readBytes(target), writes && followed ? "rewritten\r\n"_ba : "root's own\n"_ba);
    QVERIFY(QFileInfo(link).isSymLink());
}

// A user swaps her own file and her link to a root-only file (renameat2 RENAME_EXCHANGE,
// in a loop) while root saves over her file again and again: whatever wins each round,
// root's file is never written, and her file never gets its attributes or its mode.
void TestSharedFolders::neverLendsAnotherFilesAttributes()
{
    if (!noUsers_.isEmpty())
        QSKIP(qPrintable(noUsers_));
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QCOMPARE(::chmod(bytesOf(root.path()), 0755), 0); // she may reach her folder
    const QString folder = root.filePath(u"in"_s);
    const QString secretFolder = root.filePath(u"ro"_s);
    QVERIFY(QDir().mkdir(folder) && QDir().mkdir(secretFolder));
    QCOMPARE(::chmod(bytesOf(folder), 01777), 0);
    QCOMPARE(::chmod(bytesOf(secretFolder), 0700), 0);
    const QByteArray secret = bytesOf(secretFolder + u"/conf.txt"_s);
    kbc::test::writeBytesOrStop(QString::fromUtf8(secret), "root's own\n");
    QCOMPARE(::chmod(secret, 0600), 0);
    if (::setxattr(secret, "user.secret", "root", 4, 0) != 0)
        QSKIP("the file system of the temporary folder keeps no attributes of users");
    struct stat secretBefore {};
    QCOMPARE(::stat(secret, &secretBefore), 0);
    const QByteArray hers = bytesOf(folder + u"/her.sta"_s);
    const QByteArray herLink = bytesOf(folder + u"/her.lnk"_s);
    kbc::test::writeBytesOrStop(QString::fromUtf8(hers), ":20:HERS\n");
    QCOMPARE(::chown(hers, other_->uid(), other_->gid()), 0);
    QCOMPARE(::chmod(hers, 0644), 0);
    QCOMPARE(::symlink(secret, herLink), 0);
    QCOMPARE(::lchown(herLink, other_->uid(), other_->gid()), 0);

    kbc::test::Swapper swapper(*other_, hers, herLink, 1.0);
    QVERIFY(swapper.started());
    int saved = 0;
    int refused = 0;
    for (QDeadlineTimer deadline(1000); !deadline.hasExpired();) {
        const kbc::TextFileWrite written = kbc::writeTextFile(QString::fromUtf8(hers), ":20:SAVED\r\n", kbc::TextEncoding::Utf8);
        ++(written ? refused : saved);
    }
    QVERIFY(swapper.finished());

    qInfo("%d saves, %d refused", saved, refused);
    struct stat secretAfter {};
    QCOMPARE(::stat(secret, &secretAfter), 0);
    QVERIFY(kbc::sameFile(secretBefore, secretAfter));
    QCOMPARE(kbc::test::readBytes(QString::fromUtf8(secret)), "root's own\n"_ba);
    for (const QByteArray& name : {hers, herLink}) {
        struct stat info {};
        QCOMPARE(::lstat(name, &info), 0);
        if (S_ISLNK(info.st_mode))
            continue;
        QCOMPARE(info.st_uid, other_->uid());
        QCOMPARE(info.st_mode & 07777, mode_t(0644));
        QVERIFY2(!hasAttribute(name, "user.secret"), name.constData());
    }
}

enum class LastMoment { Nothing, Appended, OpenedToWrite };
Q_DECLARE_METATYPE(LastMoment)

void TestSharedFolders::backsOutOfAChangeAtTheLastMoment_data()
{
    QTest::addColumn<LastMoment>("meanwhile");
    QTest::addColumn<bool>("leased");
    QTest::addColumn<bool>("halfway"); // as the rename is made, rather than just before it
    QTest::addColumn<bool>("backup");  // the old file has a second name
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("changed"); // the save says the file was changed, and left it as the other program made it

    const QByteArray saved = ":20:OLD\r\n";
    const QByteArray appended = ":20:OLD\n:21:MORE\n";
    QTest::newRow("nothing, leased") << LastMoment::Nothing << true << false << false << saved << false;
    QTest::newRow("appended to, not leased") << LastMoment::Appended << false << false << false << appended << true;
    QTest::newRow("appended to, leased") << LastMoment::Appended << true << false << false << appended << true;
    // What only the lease shows: the other program has the file open and writes next.
    QTest::newRow("opened to write, leased") << LastMoment::OpenedToWrite << true << false << false << ":20:OLD\n"_ba
                                             << true;
    // As with strace -e inject=renameat:delay_enter=500000 and an append meanwhile.
    QTest::newRow("appended to halfway, leased, with a backup")
        << LastMoment::Appended << true << true << true << appended << true;
    QTest::newRow("appended to halfway, not leased, with a backup")
        << LastMoment::Appended << false << true << true << appended << true;
    QTest::newRow("appended to halfway, leased, without a backup")
        << LastMoment::Appended << true << true << false << saved << false;
}

// Another program changes the file just before the rename, or halfway through it (seams),
// after everything else the save does: the save backs out and the change is kept, or, where
// the old file has no name left to put back, the save fails with the reason.
void TestSharedFolders::backsOutOfAChangeAtTheLastMoment()
{
    QFETCH(LastMoment, meanwhile);
    QFETCH(bool, leased);
    QFETCH(bool, halfway);
    QFETCH(bool, backup);
    QFETCH(QByteArray, after);
    QFETCH(bool, changed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"s.sta"_s);
    kbc::test::writeBytesOrStop(path, ":20:OLD\n");
    if (backup)
        QCOMPARE(::link(bytesOf(path), bytesOf(path + u".orig"_s)), 0);
    QFile input;
    QCOMPARE(kbc::openRegularFile(path, input), std::nullopt);
    kbc::ReadLease lease;
    if (leased)
        QVERIFY(lease.take(input.handle()));
    const std::optional<kbc::FileIdentity> read = kbc::identityOf(input);
    QVERIFY(read);

    int writer = -1;
    const auto change = [&] {
        if (meanwhile == LastMoment::Nothing)
            return;
        // As another program would: held back by the lease until it is given up, which
        // must be at once.
        // Halfway, it has looked the name up just before the rename: it opens the old file.
        const QByteArray name = halfway ? kbc::descriptorPath(input.handle()) : bytesOf(path);
        for (QDeadlineTimer deadline(5000); writer < 0 && !deadline.hasExpired(); QThread::msleep(1))
            writer = ::open(name.constData(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(writer >= 0);
        if (meanwhile == LastMoment::Appended)
            QCOMPARE(::write(writer, ":21:MORE\n", 9), 9);
    };
    kbc::FileSystemSeams seams;
    (halfway ? seams.afterRename : seams.beforeRename) = change;
    kbc::FileReplacement replacement(path, seams);
    QVERIFY2(replacement.open(), qPrintable(replacement.errorString()));
    QCOMPARE(replacement.device().write(":20:OLD\r\n"), 9);
    const bool committed = replacement.commit(kbc::ReadVersion{*read, input.handle(), leased ? &lease : nullptr});
    if (writer >= 0)
        ::close(writer);

    QCOMPARE(committed, meanwhile == LastMoment::Nothing);
    QCOMPARE(replacement.refusal().cause() == kbc::Refusal::Cause::ChangedMeanwhile, changed);
    if (!committed && !changed)
        QCOMPARE(replacement.errorString(), u"Another program wrote to the file while it was being replaced: it "
                                            "holds the new content without what that program wrote"_s);
    QCOMPARE(kbc::test::readBytes(path), after);
    QStringList entries{u"s.sta"_s};
    if (backup)
        entries.append(u"s.sta.orig"_s);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), entries);
}

QTEST_GUILESS_MAIN(TestSharedFolders)
#include "tst_shared_folders.moc"
