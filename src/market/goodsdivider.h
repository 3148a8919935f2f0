// SPDX-License-Identifier: GPL-3.0-or-later
// The trading table control: draws the background, the containers' red dots, the speech
// bubble and the goods icons, and lets the player select icons and drag them between
// containers.
#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <functional>

class TGoodsContainer;
class TGoodsIcon;
class TTextBubbla;

class TGoodsDivider : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    // `background` is not owned; it may change between paints (the window rebuilds it).
    TGoodsDivider(QWidget* parent, const QImage* background);

    virtual void AddIcon(TGoodsIcon* icon);
    // Takes the icon off the divider and out of its container.
    virtual void RemoveIcon(TGoodsIcon* icon);
    void AddContainer(TGoodsContainer* container);

    // The topmost icon (the last added) whose rectangle holds the point, or none.
    TGoodsIcon* IconAt(QPoint point) const;
    // The last container whose rectangle holds the point, or none.
    TGoodsContainer* ContainerAt(QPoint point) const;
    void DeselectAll();
    // The selection rectangle is drawn over the picture while a rectangle drag lasts;
    // this repaints its outline.
    void DrawRubberBand(const QRect& rect);
    QRect RubberRect() const { return QRect(RubberAnchor, RubberCorner).normalized(); }

    // The steps of a drag, in divider coordinates. The mouse stays grabbed by the divider
    // from the press to the release, so a drag over the buttons, the chat field or the
    // window around the table keeps reaching these.
    void DragOver(QPoint point);
    void DragDrop(QPoint point);
    void DoEndDrag();

    // Piles: pressing an unselected pile takes one unit off it through TakeOne, which
    // returns the icon for that unit, so a single unit is dragged as from a row of icons.
    // Regroup is called before the containers arrange themselves after a drop, and after a
    // press that took a unit but did not drag it, so the owner can form the piles anew.
    // Without them a pile is dragged whole.
    std::function<TGoodsIcon*(TGoodsIcon& pile)> TakeOne;
    std::function<void()> Regroup;

    TTextBubbla* Bubble = nullptr;      // not owned
    QList<TGoodsContainer*> Containers; // not owned
    QList<TGoodsIcon*> Icons;           // not owned; later ones are drawn on top
    const QImage* Background;
    QList<TGoodsIcon*> Dragged; // icons following the mouse
    QPoint LastPoint;
    QPoint RubberAnchor;
    QPoint RubberCorner;
    bool RubberBanding = false;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void MouseDown(QPoint point, bool addMode);
    // A press released before the mouse moved far enough: no drag happened.
    void CancelDrag();

    bool pressed_ = false;
    bool tookOne_ = false; // the press took a unit off a pile
    bool dragging_ = false;
    QPoint pressPoint_;
};
