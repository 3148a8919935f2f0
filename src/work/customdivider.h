// SPDX-License-Identifier: GPL-3.0-or-later
// A control that shows a background picture with areas and tokens on it, and lets the
// player select tokens and drag them between areas. All drawing goes through an off-screen
// buffer, and only the part that changed is painted again.
//
// Dragging is a small state machine on the mouse events: a press on a token or on empty
// space prepares a drag (MouseDown), which starts once the mouse has moved the desktop's
// drag distance; each move over the control is a DragOver step; the release is a DragDrop
// when the control accepted it, and always ends with DoEndDrag.
#pragma once

#include "work/rect.h"

#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class TCustomContainer;
class TCustomCreature;

class TCustomDivider : public QWidget {
    Q_OBJECT
  public:
    // The background is not owned and must outlive the control; the control takes its size.
    TCustomDivider(QWidget* owner, const QPixmap* background);
    ~TCustomDivider() override;

    virtual void AddCreature(TCustomCreature* creature);
    virtual void RemoveCreature(TCustomCreature* creature);
    // Takes many tokens off at once, in one pass over the divider's and the containers'
    // lists: removing them one by one costs (tokens shown) × (tokens removed).
    void RemoveCreatures(const std::vector<TCustomCreature*>& gone);
    // The divider owns its containers.
    void AddContainer(std::unique_ptr<TCustomContainer> container);

    // Topmost token (the last drawn) or area under a point, or nullptr.
    TCustomCreature* CreatureAt(int x, int y) const;
    TCustomContainer* ContainerAt(int x, int y) const;
    void DeselectAll();
    // The dotted selection band, drawn over the picture; drawing the same rectangle a
    // second time takes it away again.
    void DrawRubberBand(const TRect& r);
    // Repaints a rectangle from the buffer without erasing first.
    void InvalidateRect(const TRect& r);

    // While a batch is open the repaints of many tokens are collected; at its end they are
    // handed over as they are when there are few, or as one covering rectangle when there
    // are many (a region of hundreds of small pieces costs more than one larger rectangle).
    class TUpdateBatch {
      public:
        explicit TUpdateBatch(TCustomDivider& divider);
        ~TUpdateBatch();
        TUpdateBatch(const TUpdateBatch&) = delete;
        TUpdateBatch& operator=(const TUpdateBatch&) = delete;

      private:
        TCustomDivider& divider_;
    };
    static constexpr int kMaxPaintRects = 16;

    // The steps of a drag, called from the mouse handlers in this order.
    virtual void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    virtual bool DragOver(const QObject* source, int x, int y);
    virtual void DragDrop(const QObject* source, int x, int y);
    virtual void DoEndDrag(const QObject* target, int x, int y);

    const std::vector<std::unique_ptr<TCustomContainer>>& Containers() const { return containers_; }
    const std::vector<TCustomCreature*>& Creatures() const { return creatures_; }
    const std::vector<TCustomCreature*>& Dragged() const { return dragged_; }
    bool RubberBanding() const { return rubberBanding_; }
    const TRect& RubberRect() const { return rubberRect_; }
    const QPixmap& Buffer() const { return buffer_; }
    // Brings the buffer up to date for a region (the paint handler's first half); a buffer
    // made anew (first use, new size or scale) is painted whole.
    void Paint(const QRegion& region);

    // Mouse moves while no drag is going on, in control coordinates.
    std::function<void(int x, int y)> OnMouseMove;

  protected:
    void paintEvent(QPaintEvent* event) override;
    // A hidden divider lets its buffer go; the next paint makes it again.
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    // MouseDown's last step: the drag starts once the mouse has moved far enough.
    void BeginDrag();
    // Ends a selection rectangle: takes the band away and selects every token it meets
    // for which `selectable` says yes.
    void EndRubberBand(const std::function<bool(const TCustomCreature&)>& selectable);

    std::vector<TCustomCreature*> dragged_;

  private:
    enum class TDragPhase { Idle, Pending, Dragging };

    void DragStep(QPoint p);
    static QRegion BandOutline(const TRect& r);

    void EndBatch();
    // Makes the buffer when there is none of the control's size and the present scale; true
    // when it was made.
    bool EnsureBuffer();

    int batchDepth_ = 0;
    std::vector<QRect> pending_;
    QPixmap buffer_;
    const QPixmap* background_;
    std::vector<std::unique_ptr<TCustomContainer>> containers_;
    std::vector<TCustomCreature*> creatures_;
    QPoint lastPoint_;
    TRect rubberRect_;
    bool rubberBanding_ = false;
    bool bandShown_ = false;
    TRect bandRect_;

    TDragPhase phase_ = TDragPhase::Idle;
    Qt::MouseButton dragButton_ = Qt::NoButton;
    QPoint pressPoint_;
    QPoint dragPoint_;
    bool accepted_ = false;
};
