// An in-place rewrite run as root in a shared folder (sticky and writable by all, as a
// shared import folder), against local users who work in it meanwhile: their links are
// not followed, and a backup is always of the file that was read.

#include "batch/statement_file.h"
#include "tests/support/local_users.h"
#include "tests/support/test_files.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using kbc::batch::Destination;

namespace {

QByteArray bytesOf(const QString& path)
{
    return QFile::encodeName(path);
}

const QByteArray kStatement = ":20:STARTUMSE\n:25:12345678\n:28:1\n";

} // namespace

class TestSharedFolders : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void refusesAnotherUsersLink_data();
    void refusesAnotherUsersLink();
    void backsUpOnlyTheFileRead();

private:
    QString noUsers_;
    std::optional<kbc::test::LocalUser> user_;
    std::unique_ptr<QTemporaryDir> root_;
    QString shared_; // sticky and writable by all, root's
    QString secret_; // root's alone (0700), with a file others could read if they reached it
};

void TestSharedFolders::initTestCase()
{
    noUsers_ = kbc::test::whyNoLocalUsers();
    if (!noUsers_.isEmpty())
        return;
    user_.emplace(1);
    QVERIFY(user_->ok());
}

void TestSharedFolders::init()
{
    if (!noUsers_.isEmpty())
        QSKIP(qPrintable(noUsers_));
    root_ = std::make_unique<QTemporaryDir>();
    QVERIFY(root_->isValid());
    QCOMPARE(::chmod(bytesOf(root_->path()), 0755), 0);
    shared_ = root_->filePath(u"in"_s);
    secret_ = root_->filePath(u"ro"_s);
    QVERIFY(QDir().mkdir(shared_) && QDir().mkdir(secret_));
    QCOMPARE(::chmod(bytesOf(shared_), 01777), 0);
    QCOMPARE(::chmod(bytesOf(secret_), 0700), 0);
    kbc::test::writeBytesOrStop(secret_ + u"/conf.sta"_s, kStatement);
    QCOMPARE(::chmod(bytesOf(secret_ + u"/conf.sta"_s), 0644), 0);
}

void TestSharedFolders::refusesAnotherUsersLink_data()
{
    QTest::addColumn<Destination>("destination");
    QTest::addColumn<QString>("reason");

    const QString refusal = u"The symbolic link %1/evil.sta belongs to another user in a folder that everyone may "
                            "write to, and is not followed"_s;
    QTest::newRow("--in-place") << Destination::SameFile << u"cannot open: "_s + refusal;
    QTest::newRow("-o") << Destination::OutputFile << u"cannot write: "_s + refusal;
}

// `ln -s /root/ro/conf.sta /srv/in/evil.sta` by a user must not make root's job read or
// rewrite root's file, whatever fs.protected_symlinks is set to.
void TestSharedFolders::refusesAnotherUsersLink()
{
    QFETCH(Destination, destination);
    QFETCH(QString, reason);
    const QString link = shared_ + u"/evil.sta"_s;
    QCOMPARE(::symlink(bytesOf(secret_ + u"/conf.sta"_s), bytesOf(link)), 0);
    QCOMPARE(::lchown(bytesOf(link), user_->uid(), user_->gid()), 0);
    const QString input = destination == Destination::SameFile ? link : root_->filePath(u"mine.sta"_s);
    kbc::test::writeBytesOrStop(root_->filePath(u"mine.sta"_s), kStatement);

    const kbc::batch::StatementJob job = {input, destination, link};
    const kbc::batch::StatementOutcome outcome = kbc::batch::convertStatement(job, {true, true});

    QVERIFY(!outcome.ok());
    QCOMPARE(outcome.failedFile, link);
    QCOMPARE(outcome.refusal.value_or(QString()), reason.arg(shared_));
    QCOMPARE(kbc::test::readBytes(secret_ + u"/conf.sta"_s), kStatement);
    QVERIFY(QFileInfo(link).isSymLink());
}

// She swaps her statement and her link to root's file in a loop while root rewrites hers
// in place with --backup, over and over: a backup, when there is one, is always her file,
// never a second name of root's that she could then read.
void TestSharedFolders::backsUpOnlyTheFileRead()
{
    const QByteArray hers = bytesOf(shared_ + u"/m.sta"_s);
    const QByteArray herLink = bytesOf(shared_ + u"/m.lnk"_s);
    const QByteArray backup = hers + ".orig";
    kbc::test::writeBytesOrStop(QString::fromUtf8(hers), kStatement);
    QCOMPARE(::chown(hers, user_->uid(), user_->gid()), 0);
    QCOMPARE(::symlink(bytesOf(secret_ + u"/conf.sta"_s), herLink), 0);
    QCOMPARE(::lchown(herLink, user_->uid(), user_->gid()), 0);
    struct stat secret {};
    QCOMPARE(::stat(bytesOf(secret_ + u"/conf.sta"_s), &secret), 0);

    kbc::test::Swapper swapper(*user_, hers, herLink, 1.0);
    QVERIFY(swapper.started());
    int backups = 0;
    int rounds = 0;
    for (QDeadlineTimer deadline(1000); !deadline.hasExpired(); ++rounds) {
        // Each round starts from her unconverted statement, wherever the swap left it.
        for (const QByteArray& name : {hers, herLink}) {
            struct stat info {};
            if (::lstat(name, &info) == 0 && S_ISREG(info.st_mode))
                kbc::test::writeBytesOrStop(QString::fromUtf8(name), kStatement);
        }
        kbc::batch::StatementJob job = {QString::fromUtf8(hers), Destination::SameFile, {}};
        job.rewrite.backupSuffix = u".orig"_s;
        (void)kbc::batch::convertStatement(job, {true, true});
        struct stat kept {};
        if (::lstat(backup, &kept) != 0)
            continue;
        ++backups;
        QVERIFY2(S_ISREG(kept.st_mode), "the backup is not a regular file");
        QVERIFY2(!kbc::sameFile(kept, secret), "root's file got a second name in the shared folder");
        QCOMPARE(kept.st_uid, user_->uid());
        QCOMPARE(::unlink(backup), 0);
    }
    QVERIFY(swapper.finished());

    qInfo("%d rounds, %d backups", rounds, backups);
    QVERIFY(backups > 0);
    QCOMPARE(kbc::test::readBytes(secret_ + u"/conf.sta"_s), kStatement);
}

QTEST_GUILESS_MAIN(TestSharedFolders)
#include "tst_shared_folders.moc"
