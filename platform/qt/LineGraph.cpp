/*
 * Paints a graph of one data set and works out its scales. OwnValueScale picks value ticks from
 * the data range and the widget's height. PlotArea widens the left margin to the widest among the
 * time partners, and TimeAxisData picks the partner data reaching furthest in time, so partners
 * map time to the same x. paintEvent draws, in order, the frame, the value grid and labels, the
 * time ticks and labels, the titles, the zero line and then the clipped path. Partners are held as
 * QPointer, so a destroyed one reads as null and is skipped.
 */
#include "platform/qt/LineGraph.h"

#include "platform/qt/LongText.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// A step of 1, 2 or 5 times a power of ten that divides span into about
// `count` parts.
double NiceStep(double span, int count)
{
    // A span that is zero, negative or NaN gives a step of 1. Span 37 into 4 parts: raw 9.25,
    // power 1; 9.25 exceeds 5, so the step is 10.
    if (!(span > 0.0))
        return 1.0;
    const double raw = span / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (raw <= m * power)
            return m * power;
    return 10.0 * power;
}

QString Label(double value, const QString& separator)
{
    // Values within 1e-9 of zero, which can arise when a tick is computed from an inexact step,
    // print as "0".
    if (std::fabs(value) < 1e-9)
        value = 0.0;
    // Five significant digits: 0.25 gives "0.25", 123456 gives "1.2346e+05"; with separator ","
    // the first becomes "0,25".
    QString text = QString::number(value, 'g', 5);
    text.replace('.', separator);
    return text;
}

// The x of time t on a plot whose time axis runs from 0 to end.
double XOnPlot(const QRect& plot, double end, double t)
{
    // TimeAxisEnd never returns zero or less, so this division is defined.
    return plot.left() + t / end * plot.width();
}

} // namespace

double TimeAxisEnd(const GraphData& data)
{
    double end = 0.0;
    for (const QPointF& p : data.points)
        end = std::max(end, p.x());
    // The end starts at 0, so points at negative times never move it.
    if (end > 0.0)
        return end;
    return data.tickSpacing > 0.0 ? data.tickSpacing : 1.0;
}

std::vector<TimeTick> TimeAxisTicks(const GraphData& data)
{
    const double tick = data.tickSpacing > 0.0 ? data.tickSpacing : 1.0;
    const double labelEvery = data.labelSpacing > 0.0 ? data.labelSpacing : tick;
    const double end = TimeAxisEnd(data);
    std::vector<TimeTick> ticks;
    // Each t is k * tick, not a running sum, so it does not drift. The small tolerance keeps the
    // last tick: with tick 0.1 and end 0.3, 3 * 0.1 is a hair above 0.3.
    for (int k = 0; k * tick <= end + tick * 1e-6; ++k) {
        const double t = k * tick;
        const double labelIndex = t / labelEvery;
        // A tick is labelled when its time is within 1e-6 of a multiple of labelEvery: tick 0.5
        // and label spacing 2 label t = 0, 2, 4.
        ticks.push_back({t, std::fabs(labelIndex - std::round(labelIndex)) < 1e-6});
    }
    return ticks;
}

LineGraph::LineGraph(QWidget* parent) : QWidget(parent)
{
    // The white Window colour fills the background before each paint.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
}

void LineGraph::SetData(const GraphData& data)
{
    data_ = data;
    update();
    // The partners' left edge or time axis may follow this data.
    for (LineGraph* partner : timePartners_)
        if (partner)
            partner->update();
}

void LineGraph::ShareTimeAxis(const std::vector<LineGraph*>& graphs)
{
    // Each graph gets every other graph in the list as a partner, appended to any it already has.
    for (LineGraph* graph : graphs) {
        for (LineGraph* other : graphs)
            if (other != graph)
                graph->timePartners_.emplace_back(other);
        graph->update();
    }
}

LineGraph::ValueScale LineGraph::OwnValueScale() const
{
    const QFontMetrics metrics = fontMetrics();
    // The value range and its ticks; an empty range shows 0 to 1.
    ValueScale scale;
    scale.top = data_.upper;
    // lowerExtent measures downwards from zero, so it is negated.
    scale.bottom = -data_.lowerExtent;
    // This also catches an empty range or a NaN: upper 0 with lowerExtent 0 gives 0 to 1.
    if (!(scale.top > scale.bottom))
        scale.top = scale.bottom + 1.0;
    // A margin above and below the data, so that no line runs along the frame.
    const double margin = 0.05 * (scale.top - scale.bottom);
    // The margin goes only on a side that leaves zero: 0 to 10 becomes 0 to 10.5.
    if (scale.top > 0.0)
        scale.top += margin;
    if (scale.bottom < 0.0)
        scale.bottom -= margin;
    // About one tick per three text lines, at least two parts. Height 300 with line height 15
    // gives 6 parts; span 10.5 gives raw 1.75 and step 2.
    const double step = NiceStep(scale.top - scale.bottom, std::max(2, height() / (3 * metrics.height())));
    // This is the first multiple of step at or above bottom; the -1e-9 stops a bottom a hair above
    // a multiple from losing that tick. Range 0 to 10.5 gives ticks 0, 2, ..., 10.
    const double firstTick = std::ceil(scale.bottom / step - 1e-9) * step;
    for (double v = firstTick; v <= scale.top + step * 1e-6; v += step) {
        scale.ticks.push_back(v);
        // labelWidth ends as the widest tick label, which sets this graph's left margin.
        scale.labelWidth = std::max(scale.labelWidth, metrics.horizontalAdvance(Label(v, data_.decimalSeparator)));
    }
    return scale;
}

int LineGraph::OwnLeftMargin() const
{
    // The margin holds one line height for the turned value title, the widest label, and 8 pixels
    // for the tick and the gap before the labels.
    return fontMetrics().height() + OwnValueScale().labelWidth + 8;
}

QRect LineGraph::PlotArea() const
{
    const QFontMetrics metrics = fontMetrics();
    const int lineHeight = metrics.height();
    int left = OwnLeftMargin();
    // Partners' margins are computed afresh here, so a change in any partner's data moves every
    // plot's left edge.
    for (const LineGraph* partner : timePartners_)
        if (partner)
            left = std::max(left, partner->OwnLeftMargin());
    // Half a line at the top keeps the top label unclipped. The width of "000" on the right leaves
    // room for the last time label. The bottom holds the ticks, one line of time labels and one of
    // the title.
    return QRect(left, lineHeight / 2 + 2, width() - left - metrics.horizontalAdvance("000"),
                 height() - lineHeight / 2 - 2 - 2 * lineHeight - 6);
}

const GraphData& LineGraph::TimeAxisData() const
{
    const GraphData* chosen = &data_;
    // Own data without points counts as reach 0, so any partner with points wins; on equal reach
    // the own data stays, since the test is strictly greater.
    double reach = data_.points.empty() ? 0.0 : TimeAxisEnd(data_);
    for (const LineGraph* partner : timePartners_) {
        if (!partner || partner->data_.points.empty())
            continue;
        const double end = TimeAxisEnd(partner->data_);
        if (end > reach) {
            chosen = &partner->data_;
            reach = end;
        }
    }
    return *chosen;
}

double LineGraph::TimeX(double time) const
{
    // Uses the same mapping as paintEvent, so a caller can place something at the x where a time
    // is drawn.
    return XOnPlot(PlotArea(), TimeAxisEnd(TimeAxisData()), time);
}

void LineGraph::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics = fontMetrics();
    const int lineHeight = metrics.height();
    const ValueScale scale = OwnValueScale();
    const QRect plot = PlotArea();
    // A plot narrower or lower than 10 pixels gets nothing beyond the filled background.
    if (plot.width() < 10 || plot.height() < 10)
        return;
    // Time ticks come from the chosen data, but their labels use this graph's own decimal
    // separator.
    const GraphData& timeAxis = TimeAxisData();
    const double endTime = TimeAxisEnd(timeAxis);
    auto xOf = [&](double t) { return XOnPlot(plot, endTime, t); };
    auto yOf = [&](double v) {
        // scale.bottom maps to plot.bottom() and scale.top to plot.height() pixels above it.
        return plot.bottom() - (v - scale.bottom) / (scale.top - scale.bottom) * plot.height();
    };

    // Pen width 0 draws a one-pixel line at any scale.
    painter.setPen(QPen(palette().color(QPalette::Mid), 0));
    painter.drawRect(plot);

    // Value axis: ticks, labels right-aligned beside the plot, grid lines.
    painter.setPen(palette().color(QPalette::WindowText));
    for (double v : scale.ticks) {
        const double y = yOf(v);
        // The grid line is light grey; the pen then goes back to the text colour for the tick and
        // its label.
        painter.setPen(QPen(QColor(225, 225, 225), 0));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawLine(QPointF(plot.left() - 4, y), QPointF(plot.left(), y));
        painter.drawText(QRectF(plot.left() - 8 - scale.labelWidth, y - lineHeight / 2.0, scale.labelWidth + 2,
                                lineHeight),
                         Qt::AlignRight | Qt::AlignVCenter, Label(v, data_.decimalSeparator));
    }

    // Time axis: its ticks, a label where it asks for one; on a plot too
    // narrow for all of them a label that would touch the one before it is
    // left out.
    const int labelGap = metrics.horizontalAdvance(' ');
    // Starting at minus infinity means the first labelled tick always gets its label.
    double labelsEnd = -std::numeric_limits<double>::infinity();
    for (const TimeTick& tick : TimeAxisTicks(timeAxis)) {
        const double x = xOf(tick.time);
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 4));
        if (!tick.labelled)
            continue;
        const QString text = Label(tick.time, data_.decimalSeparator);
        const double halfWidth = metrics.horizontalAdvance(text) / 2.0;
        // Labels 50 pixels wide on ticks 40 pixels apart, gap 4: the label at x=0 ends at 25; x=40
        // starts at 15, before 29, so it is skipped; x=80 starts at 55 and is drawn.
        if (x - halfWidth < labelsEnd + labelGap)
            continue;
        painter.drawText(QRectF(x - 40, plot.bottom() + 4, 80, lineHeight), Qt::AlignHCenter | Qt::AlignTop, text);
        labelsEnd = x + halfWidth;
    }

    // Titles: time below the axis, value turned along the value axis, each
    // in its shown form (a unit text may come from a file).
    painter.drawText(QRect(plot.left(), plot.bottom() + 4 + lineHeight, plot.width(), lineHeight),
                     Qt::AlignHCenter | Qt::AlignTop, ShownText(data_.timeTitle));
    // save and restore keep the rotation from reaching the zero line and the data drawn after it.
    painter.save();
    painter.translate(0, plot.center().y());
    painter.rotate(-90);
    // After the turn, this box is centred on the plot's vertical middle and lies at the widget's
    // left edge.
    painter.drawText(QRect(-plot.height() / 2, 0, plot.height(), lineHeight), Qt::AlignCenter,
                     ShownText(data_.valueTitle));
    painter.restore();

    // The zero line.
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.drawLine(QPointF(plot.left(), yOf(0.0)), QPointF(plot.right(), yOf(0.0)));

    // The data set.
    if (data_.points.size() >= 2) {
        QPainterPath path(QPointF(xOf(data_.points.front().x()), yOf(data_.points.front().y())));
        for (size_t k = 1; k < data_.points.size(); ++k)
            path.lineTo(xOf(data_.points[k].x()), yOf(data_.points[k].y()));
        // Clipping one pixel beyond the frame keeps a 2-pixel line on the frame whole, while
        // points outside the value range are cut at the frame.
        painter.setClipRect(plot.adjusted(-1, -1, 1, 1));
        painter.setPen(QPen(QColor(0, 0, 160), 2));
        painter.drawPath(path);
    }
}

} // namespace platform
