// SPDX-License-Identifier: GPL-3.0-or-later
// The credits window: the closing picture with the title in the middle of a black screen,
// and six credit pages, one every five seconds; after the sixth the program ends.
#pragma once

#include "credits.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

class TForm1 : public QWidget {
    Q_OBJECT
  public:
    explicit TForm1(int intervalMs = 5000, QWidget* parent = nullptr);

    static constexpr int kPictureWidth = 640;
    static constexpr int kPictureHeight = 480;
    static constexpr int kPageCount = 6;

    int Page() const { return page_; }
    QLabel* OutroImage;
    QLabel* NavnLabel;
    QLabel* ProdLabel;
    QLabel* MakerLabel;
    QLabel* AarLabel;
    QLabel* OverskriftLabel;
    QLabel* TekstLabel;
    QTimer* Timer1;

    void VisSide(int index);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void FormResize();
    void Timer1Timer();

    QList<TCreditPage> pages_;
    int page_ = 1;
};
