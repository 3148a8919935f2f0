// SPDX-License-Identifier: GPL-3.0-or-later
#include "chronicle/charts.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

const QColor kRed(178, 34, 34);
const QColor kBlue(30, 80, 160);
const QColor kGreen(40, 120, 50);
const QColor kBrown(140, 90, 30);
const QColor kGrey(90, 90, 90);

// A round top for the y axis: 1, 2 or 5 times a power of ten.
double NiceCeiling(double value) {
    // The negated test also catches zero, negatives and NaN. For 37: power is 10, 37 ≤ 50 gives
    // 50; for 0.013: power 0.01 gives 0.02.
    if (!(value > 0.0)) {
        return 1.0;
    }
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (double step : {1.0, 2.0, 5.0, 10.0}) {
        if (value <= step * power) {
            return step * power;
        }
    }
    // Reached only if rounding in log10 left the value above ten times the power.
    return 10.0 * power;
}

QString AxisNumber(double value) {
    // Round tops from NiceCeiling are whole from 1 up, so only tops below 1 need decimals.
    if (value >= 10.0 || value == std::floor(value)) {
        return QString::number(value, 'f', 0);
    }
    // Enough decimals to show the round top: 0,5, 0,02.
    const int decimals = std::clamp(static_cast<int>(-std::floor(std::log10(value))), 1, 4);
    return QString::number(value, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Stacks, inside `box`: the title on the first text line, the legend on the second, the plot from
// 2.3 lines down, and about 1.2 lines under the plot for the year labels.
void PaintChart(QPainter& p, const QRectF& box, const TChart& chart, const TReignHistory& history) {
    const QFontMetricsF fm(p.font());
    const double line = fm.height();
    p.setPen(Qt::black);
    p.drawText(QRectF(box.left(), box.top(), box.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
               chart.Title);
    // The legend under the title, one coloured name after the other.
    double x = box.left();
    for (const TChartSeries& s : chart.Series) {
        p.setPen(s.Color);
        const QString name = QStringLiteral("— ") + s.Name;
        p.drawText(QPointF(x, box.top() + 2 * line - fm.descent()), name);
        x += fm.horizontalAdvance(name) + line * 0.6;
    }

    // Starting at 0 keeps the zero baseline in view; an empty or all-zero chart gets a top of 1
    // from NiceCeiling, so yAt never divides by zero.
    double top = 0.0;
    for (const TChartSeries& s : chart.Series) {
        for (double v : s.Values) {
            top = std::max(top, v);
        }
    }
    top = NiceCeiling(top);
    const QString topText = AxisNumber(top);
    // The y axis is pushed right by the width of the top label, the widest of its two labels, plus
    // 4 pixels.
    const double left = box.left() + fm.horizontalAdvance(topText) + 4;
    const QRectF plot(left, box.top() + 2.3 * line, box.right() - left - 4,
                      box.height() - 3.5 * line);
    p.setPen(QPen(kGrey, 0));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    // The dashed grey line marks the top value written at its left.
    p.setPen(QPen(QColor(210, 210, 210), 0, Qt::DashLine));
    p.drawLine(plot.topLeft(), plot.topRight());
    p.setPen(kGrey);
    p.drawText(QRectF(box.left(), plot.top() - line / 2, left - box.left() - 3, line),
               Qt::AlignRight | Qt::AlignVCenter, topText);
    p.drawText(QRectF(box.left(), plot.bottom() - line / 2, left - box.left() - 3, line),
               Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));

    const std::size_t n = history.size();
    // One x position per season of the history, spread from the plot's left edge to its right; a
    // single season sits in the middle.
    const auto xAt = [&](std::size_t i) {
        return n <= 1 ? plot.center().x()
                      : plot.left() +
                            plot.width() * static_cast<double>(i) / static_cast<double>(n - 1);
    };
    const auto yAt = [&](double v) { return plot.bottom() - plot.height() * v / top; };
    // The year under each autumn, as far as there is room.
    double lastLabelEnd = -1e9;
    // The first season gets a year as well, so a reign that starts in spring is not left
    // unlabelled.
    for (std::size_t i = 0; i < n; ++i) {
        if (history[i].Season != ssAutumn && i != 0) {
            continue;
        }
        const QString year = QString::number(history[i].Year);
        const double w = fm.horizontalAdvance(year);
        // Kept inside the plot so that the first and last labels do not spill over its edges.
        const double cx = std::clamp(xAt(i), plot.left() + w / 2, plot.right() - w / 2);
        // A label closer than 4 pixels to the previous one is skipped, but its tick is still drawn
        // below.
        if (cx - w / 2 > lastLabelEnd + 4) {
            p.drawText(QRectF(cx - w / 2, plot.bottom() + 2, w, line), Qt::AlignCenter, year);
            lastLabelEnd = cx + w / 2;
        }
        p.drawLine(QPointF(xAt(i), plot.bottom()), QPointF(xAt(i), plot.bottom() + 3));
    }

    // Antialiasing and the brush change only for the curves; restore hands the painter back as it
    // came.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (const TChartSeries& s : chart.Series) {
        QPainterPath path;
        for (std::size_t i = 0; i < s.Values.size(); ++i) {
            const QPointF point(xAt(i), yAt(s.Values[i]));
            // The first point starts the path; each later one joins it with a straight segment.
            i == 0 ? path.moveTo(point) : path.lineTo(point);
        }
        p.setPen(QPen(s.Color, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        // A dot for each season while they stand apart; a long reign is a line.
        if (n <= 1 || plot.width() / static_cast<double>(n - 1) >= 6.0) {
            p.setBrush(s.Color);
            for (std::size_t i = 0; i < s.Values.size(); ++i) {
                p.drawEllipse(QPointF(xAt(i), yAt(s.Values[i])), 2.0, 2.0);
            }
        }
    }
    p.restore();
}

} // namespace

// The charts are filled below by position, so their order here and the order of each chart's
// series must match the indexes used in the loop.
std::vector<TChart> ReignCharts(const TReignHistory& history) {
    std::vector<TChart> charts = {
        {QStringLiteral("Folk"),
         {{QStringLiteral("voksne"), kBlue, {}},
          {QStringLiteral("barn"), kGreen, {}},
          {QStringLiteral("gamle"), kGrey, {}}}},
        {QStringLiteral("Dyr"),
         {{QStringLiteral("kyr"), kBrown, {}},
          {QStringLiteral("griser"), kRed, {}},
          {QStringLiteral("sauer"), kGrey, {}},
          {QStringLiteral("høns"), kGreen, {}}}},
        {QStringLiteral("Mat"),
         {{QStringLiteral("å spise"), kGreen, {}},
          {QStringLiteral("behov"), kRed, {}},
          {QStringLiteral("forråd"), kBrown, {}}}},
        {QStringLiteral("Varer"), {{QStringLiteral("i alt"), kBlue, {}}}},
        {QStringLiteral("Helse"), {{QStringLiteral("mat delt på behov"), kGreen, {}}}},
        {QStringLiteral("Vurdering av høvdingen"), {{QStringLiteral("vurdering"), kBlue, {}}}},
    };
    // Every chart gets exactly one value per season, so each series is as long as the history,
    // which xAt counts on.
    for (const TSeasonHistory& h : history) {
        const auto& p = h.Persons;
        charts[0].Series[0].Values.push_back(p[pgMen] + p[pgWomen]);
        charts[0].Series[1].Values.push_back(p[pgChildren] + p[pgSmallChildren] + p[pgNewborns]);
        charts[0].Series[2].Values.push_back(p[pgOld]);
        // The Dyr series are filled by animal kind index, so their names must follow the order of
        // the kinds in Animals.
        for (std::size_t k = 0; k < kAnimalKindCount; ++k) {
            charts[1].Series[k].Values.push_back(h.Animals[k]);
        }
        charts[2].Series[0].Values.push_back(h.Available);
        charts[2].Series[1].Values.push_back(h.Need);
        charts[2].Series[2].Values.push_back(h.Reserve);
        // Summed in an int, so adding the 16-bit goods counts does not wrap.
        int goods = 0;
        for (std::uint16_t g : h.Goods) {
            goods += g;
        }
        charts[3].Series[0].Values.push_back(goods);
        charts[4].Series[0].Values.push_back(h.Health);
        charts[5].Series[0].Values.push_back(h.Rating);
    }
    return charts;
}

void PaintCharts(QPainter& painter, const QRectF& area, const std::vector<TChart>& charts,
                 const TReignHistory& history) {
    // Six charts give (6 + 2) / 3 = 2 rows of three; max guards the division when there are no
    // charts at all.
    constexpr int kColumns = 3;
    const int rows = (static_cast<int>(charts.size()) + kColumns - 1) / kColumns;
    const double w = area.width() / kColumns;
    const double h = area.height() / std::max(rows, 1);
    for (std::size_t i = 0; i < charts.size(); ++i) {
        const int c = static_cast<int>(i) % kColumns;
        const int r = static_cast<int>(i) / kColumns;
        // Each cell is inset 6 pixels left and right and 4 top and bottom, so neighbouring charts
        // do not touch.
        PaintChart(painter, QRectF(area.left() + c * w + 6, area.top() + r * h + 4, w - 12, h - 8),
                   charts[i], history);
    }
}

QImage RenderCharts(const TReignHistory& history, QSize size) {
    // A new QImage holds no defined pixels, so it is filled white before painting; RGB32 carries
    // no transparency.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintCharts(painter, QRectF(QPointF(0, 0), QSizeF(size)), ReignCharts(history), history);
    return image;
}

TChartView::TChartView(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

// The charts are built here once rather than on every paint; the view keeps only the pointer, so
// the history must outlive it, and a changed history needs another SetHistory.
void TChartView::SetHistory(const TReignHistory* history) {
    history_ = history;
    charts_ = history != nullptr ? ReignCharts(*history) : std::vector<TChart>{};
    update();
}

void TChartView::paintEvent(QPaintEvent*) {
    // Before a history is set only the white background from the palette shows.
    if (history_ == nullptr) {
        return;
    }
    QPainter painter(this);
    PaintCharts(painter, QRectF(rect()), charts_, *history_);
}
