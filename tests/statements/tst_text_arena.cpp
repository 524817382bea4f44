#include "statements/statement.h"

#include <QTest>

#include <string>
#include <vector>

using kbc::statements::TextArena;

namespace {

// Texts of the given sizes, each of its own letter, so that one written over another shows.
std::vector<std::string> textsOf(const QList<int>& sizes)
{
    std::vector<std::string> texts;
    for (int size : sizes)
        texts.emplace_back(std::size_t(size), char('a' + texts.size() % 26));
    return texts;
}

} // namespace

class TextArenaTest : public QObject {
    Q_OBJECT

private slots:
    void keptTextsStayValid_data()
    {
        QTest::addColumn<QList<int>>("sizes");
        QTest::newRow("small ones") << QList<int>{1, 5, 140, 35};
        QTest::newRow("past the first block") << QList<int>(1000, 140);
        QTest::newRow("one too long for a block") << QList<int>{10, 70 * 1024, 10};
        QTest::newRow("long ones between blocks") << QList<int>{16000, 17000, 16000, 17000, 16384, 16385};
    }

    // A view stays what was kept while more is kept, in a copy and after the original is cleared.
    void keptTextsStayValid()
    {
        QFETCH(QList<int>, sizes);
        const std::vector<std::string> texts = textsOf(sizes);
        TextArena arena;
        std::vector<std::string_view> kept;
        for (std::size_t i = 0; i < texts.size() / 2; ++i)
            kept.push_back(arena.keep(texts[i]));

        TextArena copy = arena;
        for (std::size_t i = texts.size() / 2; i < texts.size(); ++i)
            kept.push_back(arena.keep(texts[i]));
        // The copy writes into blocks of its own, never after what the original kept.
        const std::vector<std::string> more = textsOf(QList<int>(200, 500));
        for (const std::string& text : more)
            QCOMPARE(copy.keep(text), text);

        for (std::size_t i = 0; i < texts.size(); ++i)
            QCOMPARE(kept[i], texts[i]);

        // Cleared, the original reuses only blocks the copy does not hold.
        arena.clear();
        for (const std::string& text : more)
            QCOMPARE(arena.keep(text), text);
        for (std::size_t i = 0; i < texts.size() / 2; ++i)
            QCOMPARE(kept[i], texts[i]);
    }

    void keepsNothingForAnEmptyText()
    {
        TextArena arena;
        QVERIFY(arena.keep({}).empty());
    }
};

QTEST_APPLESS_MAIN(TextArenaTest)
#include "tst_text_arena.moc"
