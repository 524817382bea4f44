// A refusal keeps its cause and the system's errno through what is done to it on its way
// to the window or the error line: a longer sentence, an added hint, a reset for reuse.
// Lost, a caller takes a file it cannot look at for one that is gone, or a cause it acts
// on for another.

#include "core/refusal.h"

#include <QTest>

#include <cerrno>
#include <functional>

using namespace Qt::StringLiterals;
using kbc::Refusal;

Q_DECLARE_METATYPE(Refusal::Cause)

using MakeRefusal = std::function<Refusal()>;
Q_DECLARE_METATYPE(MakeRefusal)

class TestRefusal : public QObject {
    Q_OBJECT

private slots:
    void keepsItsCause_data();
    void keepsItsCause();
};

void TestRefusal::keepsItsCause_data()
{
    QTest::addColumn<MakeRefusal>("make");
    QTest::addColumn<QString>("text"); // empty: no refusal
    QTest::addColumn<Refusal::Cause>("cause");
    QTest::addColumn<int>("systemError");

    using Cause = Refusal::Cause;
    QTest::newRow("none") << MakeRefusal([] { return Refusal(std::nullopt); }) << QString() << Cause::Other << 0;
    QTest::newRow("a sentence") << MakeRefusal([] { return Refusal(u"it is a directory"_s); })
                                << u"it is a directory"_s << Cause::Other << 0;
    QTest::newRow("the system's words") << MakeRefusal([] { return Refusal::fromErrno(ENOENT); })
                                        << u"No such file or directory"_s << Cause::System << ENOENT;
    QTest::newRow("in a longer sentence") << MakeRefusal([] { return Refusal::fromErrno(ELOOP).prefixed(u"cannot write: "_s); })
                                          << u"cannot write: Too many levels of symbolic links"_s << Cause::System << ELOOP;
    QTest::newRow("a hint added") << MakeRefusal([] {
        Refusal refusal = Refusal::fromErrno(EIO).prefixed(u"cannot read: "_s);
        *refusal += u" (the disk?)"_s;
        return refusal;
    }) << u"cannot read: Input/output error (the disk?)"_s << Cause::System << EIO;
    QTest::newRow("reset after the system refused") << MakeRefusal([] {
        Refusal refusal = Refusal::fromErrno(EACCES);
        refusal.reset();
        return refusal;
    }) << QString() << Cause::Other << 0;
    QTest::newRow("another given in its place") << MakeRefusal([] {
        Refusal refusal = Refusal::fromErrno(EACCES);
        refusal = u"The file is read-only"_s;
        return refusal;
    }) << u"The file is read-only"_s << Cause::Other << 0;
}

void TestRefusal::keepsItsCause()
{
    QFETCH(MakeRefusal, make);
    QFETCH(QString, text);
    QFETCH(Refusal::Cause, cause);
    QFETCH(int, systemError);

    const Refusal refusal = make();

    QCOMPARE(refusal.has_value(), !text.isEmpty());
    QCOMPARE(bool(refusal), !text.isEmpty());
    QCOMPARE(refusal.value_or(u"none"_s), text.isEmpty() ? u"none"_s : text);
    QCOMPARE(refusal.cause(), cause);
    QCOMPARE(refusal.systemError(), systemError);
}

QTEST_APPLESS_MAIN(TestRefusal)
#include "tst_refusal.moc"
