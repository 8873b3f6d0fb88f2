// The shown form of a text that a file may have brought: whole while it is
// short and made of ordinary clusters, else its start cut at a cluster,
// a cluster too long cut after its first characters, never inside a
// surrogate pair, and "…" at its end.
#include "platform/qt/LongText.h"

#include <QtTest>

namespace {

using platform::kLongestShownCluster;
using platform::kLongestShownText;

// The single character U+2026 that every expected cut text ends with; it comes after the kept
// units and is not counted in kLongestShownText.
const QChar kEllipsis(0x2026);

// Joins piece to itself times times; for zero or fewer times it gives an empty string.
QString Repeated(const QString& piece, int times)
{
    QString text;
    for (int k = 0; k < times; ++k)
        text += piece;
    return text;
}

} // namespace

class TestShownText : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs an input with the exact result expected from platform::ShownText, with the
    // bounds taken from kLongestShownText and kLongestShownCluster.
    void cutsAtClustersWithinItsBounds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        const QString accent(QChar(0x0301));
        const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80");             // U+1F600
        const QString family = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D"
                                                 "\xF0\x9F\x91\xA7\xE2\x80\x8D\xF0\x9F\x91\xA6");  // 11 units
        const QString stem = QString::fromUtf8("\xF0\x9D\x85\xA5");             // U+1D165, a mark of two units
        const QString flag = QString::fromUtf8("\xF0\x9F\x8F\xB4\xF3\xA0\x81\xA7\xF3\xA0\x81\xA2\xF3\xA0\x81\xB3"
                                               "\xF3\xA0\x81\xA3\xF3\xA0\x81\xB4\xF3\xA0\x81\xBF");  // 14 units
        const QString hebrew = QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D ");

        QTest::newRow("short") << "Axis 1" << "Axis 1";
        QTest::newRow("ordinary clusters of many units") << Repeated(family + flag + "e" + accent, 20)
                                                         << Repeated(family + flag + "e" + accent, 20);
        QTest::newRow("as long as shown") << QString(kLongestShownText, 'y') << QString(kLongestShownText, 'y');
        // One unit over the bound cuts the text back to exactly kLongestShownText units before the
        // ellipsis.
        QTest::newRow("one unit too long") << QString(kLongestShownText + 1, 'y')
                                           << QString(kLongestShownText, 'y') + kEllipsis;
        QTest::newRow("right to left") << Repeated(hebrew, 400) << Repeated(hebrew, 200) + kEllipsis;
        // The letter and its accent form one cluster of two units that would cross the bound, so
        // the whole cluster is dropped rather than split.
        QTest::newRow("a cluster across the bound stays out")
            << QString(kLongestShownText - 1, 'y') + "e" + accent << QString(kLongestShownText - 1, 'y') + kEllipsis;
        QTest::newRow("a surrogate pair across the bound stays out")
            << QString(kLongestShownText - 1, 'y') + grin << QString(kLongestShownText - 1, 'y') + kEllipsis;
        // The letter and its 40000 accents are one cluster, so the cut keeps the letter plus
        // kLongestShownCluster - 1 accents, which is kLongestShownCluster units in all.
        QTest::newRow("a letter under many accents")
            << "ab" + Repeated(accent, 40000) + "c" << "ab" + Repeated(accent, kLongestShownCluster - 1) + kEllipsis;
        // The emoji is a surrogate pair of two units, so two fewer marks fit within the cluster's
        // bound.
        QTest::newRow("an emoji under marks") << grin + Repeated(accent, 100)
                                              << grin + Repeated(accent, kLongestShownCluster - 2) + kEllipsis;
        // Integer division keeps only whole pairs: with a bound of 8, one unit and three pairs
        // make 7, and a fourth pair would reach 9.
        QTest::newRow("a pair of marks across the cluster's bound")
            << "a" + Repeated(stem, 100) << "a" + Repeated(stem, (kLongestShownCluster - 1) / 2) + kEllipsis;
        // The expected cut ends on an emoji, not on a joiner.
        QTest::newRow("emoji joined by joiners") << Repeated(grin + QChar(0x200D), 20000)
                                                 << Repeated(grin + QChar(0x200D), kLongestShownCluster / 3) + grin +
                                                        kEllipsis;
    }
    void cutsAtClustersWithinItsBounds()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(platform::ShownText(text), shown);
    }
};

QTEST_MAIN(TestShownText)
#include "tst_showntext.moc"
