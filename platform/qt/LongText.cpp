/*
 * Builds shortened display forms of texts of any length. ShownText walks the grapheme clusters of
 * at most the first kLongestShownText + 1 units and cuts before the first cluster that crosses the
 * length bound or is too long. ElidedLongText then elides that form to LongTextWidth pixels.
 * AsTypedInMenu escapes a text for a menu entry.
 */
#include "platform/qt/LongText.h"

#include <QFontMetrics>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace platform {

namespace {

constexpr int kShownCharacters = 60;

} // namespace

QString ShownText(const QString& text)
{
    // A text no longer than kLongestShownCluster units cannot exceed either bound.
    if (text.size() <= kLongestShownCluster)
        return text;
    // Only the units up to the first past the bound can be shown: the
    // clusters are found among those alone, however long the text.
    const QString head = text.left(kLongestShownText + 1);
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, head);
    qsizetype start = 0;
    while (start < head.size()) {
        const qsizetype next = clusters.toNextBoundary();
        // toNextBoundary returns -1 when no boundary is left; the rest of head is then the last
        // cluster.
        const qsizetype end = next < 0 ? head.size() : next;
        const bool clusterTooLong = end - start > kLongestShownCluster;
        if (end > kLongestShownText || clusterTooLong) {
            // A cluster of 100 units from 10 is cut at 42; one of 40 units from 990 is cut at
            // 1000. A cluster that is not too long but crosses the bound is dropped whole.
            qsizetype cut = clusterTooLong ? std::min<qsizetype>(start + kLongestShownCluster, kLongestShownText) : start;
            // Steps back one unit so the cut never leaves a high surrogate without its pair.
            if (cut > start && head.at(cut - 1).isHighSurrogate())
                --cut;
            return text.left(cut) + QChar(0x2026);
        }
        start = end;
    }
    return text;
}

int LongTextWidth(const QFont& font)
{
    return kShownCharacters * QFontMetrics(font).averageCharWidth();
}

QString ElidedLongText(const QString& text, const QFont& font)
{
    return QFontMetrics(font).elidedText(ShownText(text), Qt::ElideRight, LongTextWidth(font));
}

QString AsTypedInMenu(const QString& text)
{
    QString escaped = text;
    // Doubling "&" makes "A&B" show as typed instead of underlining B.
    return escaped.replace(QLatin1Char('&'), QLatin1String("&&")).replace(QLatin1Char('\t'), QLatin1Char(' '));
}

} // namespace platform
