// SPDX-License-Identifier: GPL-3.0-or-later
// A button drawn from pictures: a normal, a pressed and a pointed-at look.
#pragma once

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

class TPictureButton : public QWidget {
    Q_OBJECT
  public:
    enum TLook { lkNormal, lkPressed, lkPointed };

    explicit TPictureButton(QWidget* parent = nullptr);

    QPixmap Picture1; // normal
    QPixmap Picture2; // pressed
    QPixmap Picture3; // pointed at

    bool MoveFocus() const { return moveFocus_; }
    void SetMoveFocus(bool value);
    TLook Look() const { return look_; }
    bool TimerActive() const { return timer_.isActive(); }

    // One tick of the timer that ends the pointed-at look (tests call it directly).
    void TimerTick();

  signals:
    void MouseDown();
    void MouseUp();
    void Click();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void SetLook(TLook look);

    TLook look_ = lkNormal;
    bool moveFocus_ = false;
    QPoint lastPoint_;
    bool mouseDown_ = false;
    int moveCount_ = 0;
    QTimer timer_;
};

// A button drawn from the picture folder's "<name>1.bmp" (normal, also the pointed-at look)
// and "<name>2.bmp" (pressed), placed at `place` with its hint and the hand cursor; both are
// loaded again at a new resolution when the game's scale changes. A look whose file is
// missing is drawn by `missing`, when given.
TPictureButton* MakePictureButton(QWidget* parent, const QString& name, QRect place,
                                  const QString& hint,
                                  const std::function<QPixmap(bool pressed)>& missing = {});
