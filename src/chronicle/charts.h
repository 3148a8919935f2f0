// SPDX-License-Identifier: GPL-3.0-or-later
// The chronicle's graphs: people, animals, food, goods, health and the rating over the
// seasons, one point per season change, painted with QPainter on a widget, an image or a page.
#pragma once

#include "village/history.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <vector>

class QPainter;

struct TChartSeries {
    QString Name;
    QColor Color;
    std::vector<double> Values; // one per season change
};

struct TChart {
    QString Title;
    std::vector<TChartSeries> Series;
};

// The six graphs of a reign, from its history.
std::vector<TChart> ReignCharts(const TReignHistory& history);

// Paints the graphs in a grid of three columns inside `area`; the x axis names the year at
// each autumn.
void PaintCharts(QPainter& painter, const QRectF& area, const std::vector<TChart>& charts,
                 const TReignHistory& history);

// The graphs as a picture of the given size (for the exports).
QImage RenderCharts(const TReignHistory& history, QSize size);

class TChartView : public QWidget {
    Q_OBJECT
  public:
    explicit TChartView(QWidget* parent = nullptr);
    void SetHistory(const TReignHistory* history);
    const std::vector<TChart>& Charts() const { return charts_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const TReignHistory* history_ = nullptr;
    std::vector<TChart> charts_;
};
