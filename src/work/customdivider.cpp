// SPDX-License-Identifier: GPL-3.0-or-later
#include "work/customdivider.h"

#include "controls/gamescale.h"
#include "work/customcontainer.h"
#include "work/customcreature.h"

#include "controls/gamepicture.h"

#include <QApplication>
#include <QHideEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <unordered_set>

TCustomDivider::TCustomDivider(QWidget* owner, const QPixmap* background)
    : QWidget(owner), background_(background) {
    // Every pixel comes from the buffer, so Qt need not clear anything first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    // The control takes the background's logical size and cannot be resized. Without a usable
    // background it is 1×1.
    const QSize size = background && !background->isNull() ? LogicalSize(*background) : QSize(1, 1);
    setFixedSize(size);
    // The buffer is made when first painted and holds as many pixels as the control covers on
    // screen; a new scale needs a new one, painted whole.
    RedrawOnScaleChange(this, [this] { update(); });
    // Paint hands this font to the buffer's painter, so text that containers draw in their
    // overlays uses it.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);
}

// The containers go with the divider; the tokens belong to the screens.
TCustomDivider::~TCustomDivider() = default;

void TCustomDivider::AddCreature(TCustomCreature* creature) {
    // The token is appended last, so it is drawn on top and CreatureAt finds it first. Its
    // container is left as it is, and nothing is repainted here.
    creature->Divider = this;
    creatures_.push_back(creature);
}

void TCustomDivider::RemoveCreature(TCustomCreature* creature) {
    // Clearing Divider first means the token's later invalidations no longer reach this control.
    creature->Divider = nullptr;
    const auto it = std::find(creatures_.begin(), creatures_.end(), creature);
    if (it != creatures_.end()) {
        creatures_.erase(it);
    }
    // Removing it from the drag list keeps a drag in progress from moving a token that is no
    // longer shown.
    std::erase(dragged_, creature);
    creature->SetContainer(nullptr);
}

void TCustomDivider::RemoveCreatures(const std::vector<TCustomCreature*>& gone) {
    if (gone.empty()) {
        return;
    }
    // The hash set gives constant-time membership tests, so each list is filtered in a single
    // pass.
    const std::unordered_set<const TCustomCreature*> leaving(gone.begin(), gone.end());
    const auto isLeaving = [&leaving](const TCustomCreature* c) { return leaving.contains(c); };
    std::vector<TCustomContainer*> containers;
    for (TCustomCreature* c : gone) {
        c->Divider = nullptr;
        // Each distinct container is collected once, so its list is filtered only once.
        if (c->container_ != nullptr &&
            std::find(containers.begin(), containers.end(), c->container_) == containers.end()) {
            containers.push_back(c->container_);
        }
        // container_ is cleared directly rather than through SetContainer, which would search each
        // container's list once per token.
        c->container_ = nullptr;
    }
    for (TCustomContainer* container : containers) {
        std::erase_if(container->Creatures, isLeaving);
    }
    std::erase_if(creatures_, isLeaving);
    std::erase_if(dragged_, isLeaving);
}

void TCustomDivider::AddContainer(std::unique_ptr<TCustomContainer> container) {
    containers_.push_back(std::move(container));
}

TCustomCreature* TCustomDivider::CreatureAt(int x, int y) const {
    for (auto it = creatures_.rbegin(); it != creatures_.rend(); ++it) {
        if ((*it)->BoundsRect.Contains(x, y)) {
            return *it;
        }
    }
    return nullptr;
}

TCustomContainer* TCustomDivider::ContainerAt(int x, int y) const {
    // Containers are searched from the last one added, so an area added later over an earlier one
    // wins.
    for (auto it = containers_.rbegin(); it != containers_.rend(); ++it) {
        if ((*it)->BoundsRect.Contains(x, y)) {
            return it->get();
        }
    }
    return nullptr;
}

void TCustomDivider::DeselectAll() {
    // SetSelected repaints only the tokens whose state actually changes.
    for (TCustomCreature* c : creatures_) {
        c->SetSelected(false);
    }
}

QRegion TCustomDivider::BandOutline(const TRect& r) {
    // The +1 on the right and bottom covers the edge pixels that a one-pixel pen's drawRect
    // reaches. Subtracting the rectangle shrunk by one on each side leaves a one-pixel ring, the
    // only pixels the band touches.
    const QRect q = r.Normalized().ToQRect().adjusted(0, 0, 1, 1);
    return QRegion(q).subtracted(QRegion(q.adjusted(1, 1, -1, -1)));
}

void TCustomDivider::DrawRubberBand(const TRect& r) {
    // Qt cannot invert pixels on the screen between paints, so the band is an overlay of
    // the paint handler; the toggle keeps the draw-twice-to-erase use of an inverting pen.
    if (bandShown_) {
        // The outline shown before is always repainted, whether the band is taken away or moved.
        update(BandOutline(bandRect_));
    }
    // Drawing the rectangle that is already shown hides it, as a second draw with an inverting pen
    // would.
    if (bandShown_ && bandRect_ == r) {
        bandShown_ = false;
        return;
    }
    bandShown_ = true;
    bandRect_ = r;
    update(BandOutline(r));
}

void TCustomDivider::InvalidateRect(const TRect& r) {
    if (r.IsEmpty()) {
        return;
    }
    // Inside a batch the rectangle waits in pending_ until EndBatch hands it to Qt.
    if (batchDepth_ > 0) {
        pending_.push_back(r.ToQRect());
    } else {
        update(r.ToQRect());
    }
}

TCustomDivider::TUpdateBatch::TUpdateBatch(TCustomDivider& divider) : divider_(divider) {
    ++divider_.batchDepth_;
}

TCustomDivider::TUpdateBatch::~TUpdateBatch() {
    divider_.EndBatch();
}

void TCustomDivider::EndBatch() {
    // Only the end of the outermost batch flushes; an inner batch just lowers the depth.
    if (--batchDepth_ > 0) {
        return;
    }
    // For example, 17 pending rectangles exceed kMaxPaintRects (16), so a single update covers
    // their union. With 16 or fewer, each is passed on as it is.
    if (pending_.size() > kMaxPaintRects) {
        QRect all;
        for (const QRect& r : pending_) {
            all |= r;
        }
        update(all);
    } else {
        for (const QRect& r : pending_) {
            update(r);
        }
    }
    pending_.clear();
}

bool TCustomDivider::EnsureBuffer() {
    if (!buffer_.isNull() && LogicalSize(buffer_) == size() &&
        qFuzzyCompare(buffer_.devicePixelRatio(), PictureScale())) {
        return false;
    }
    // A new buffer starts black, so any pixel that no drawing covers shows black.
    buffer_ = NewPixmapCanvas(size());
    buffer_.fill(Qt::black);
    return true;
}

void TCustomDivider::Paint(const QRegion& region) {
    // A new buffer is painted whole.
    const QRegion clip = EnsureBuffer() ? QRegion(rect()) : region;
    QPainter canvas(&buffer_);
    canvas.setClipRegion(clip);
    canvas.setFont(font());
    // Drawn whole at its own resolution within the clip: the clip keeps it to the region.
    if (background_ && !background_->isNull()) {
        canvas.drawPixmap(0, 0, *background_);
    }
    for (const auto& container : containers_) {
        // Overlays are drawn in the order the containers were added, after the background and
        // before any token.
        if (clip.intersects(container->OverlayRect().ToQRect())) {
            container->DrawOverlay(canvas);
        }
    }
    for (TCustomCreature* c : creatures_) {
        // Tokens are drawn in list order, so later ones cover earlier ones. Empty rectangles
        // (tokens without images) are skipped.
        if (!c->BoundsRect.IsEmpty() && clip.intersects(c->BoundsRect.ToQRect())) {
            c->Draw(canvas);
        }
    }
}

void TCustomDivider::hideEvent(QHideEvent* event) {
    // The next paintEvent's EnsureBuffer sees a null buffer, makes a new one and paints it whole.
    buffer_ = QPixmap();
    QWidget::hideEvent(event);
}

void TCustomDivider::paintEvent(QPaintEvent* event) {
    const QRegion& dirty = event->region();
    // For example, a dirty region of 20 rectangles is more than 16, so its bounding rectangle is
    // used for both the buffer and the screen.
    const QRegion clip = dirty.rectCount() > kMaxPaintRects ? QRegion(dirty.boundingRect()) : dirty;
    Paint(clip);
    QPainter screen(this);
    screen.setClipRegion(clip);
    screen.drawPixmap(0, 0, buffer_);
    if (bandShown_) {
        const QRect band = bandRect_.Normalized().ToQRect();
        // NotDestination inverts the screen pixels under the dots, so the band shows on any
        // picture. The buffer never holds the band, so it is drawn afresh on each paint.
        screen.setCompositionMode(QPainter::RasterOp_NotDestination);
        screen.setPen(QPen(Qt::black, 1, Qt::DotLine));
        screen.setBrush(Qt::NoBrush);
        screen.drawRect(band);
    }
}

void TCustomDivider::MouseDown(Qt::MouseButton /*button*/, Qt::KeyboardModifiers shift, int x,
                               int y) {
    // With Shift or Ctrl, a press on a selected token deselects it and a press on an unselected
    // one adds it. Without either key, a press on a selected token keeps the whole selection.
    const bool addMode = shift & (Qt::ShiftModifier | Qt::ControlModifier);
    TCustomCreature* hit = CreatureAt(x, y);
    lastPoint_ = {x, y};
    if (hit) {
        if (hit->Selected()) {
            if (addMode) {
                hit->SetSelected(false);
            }
        } else {
            if (!addMode) {
                DeselectAll();
            }
            hit->SetSelected(true);
        }
        // dragged_ is rebuilt from every selected token in drawing order, so a press on one
        // selected token drags all of them. After a Ctrl-press deselects the hit, the rest are
        // still dragged.
        dragged_.clear();
        for (TCustomCreature* c : creatures_) {
            if (c->Selected()) {
                dragged_.push_back(c);
            }
        }
        rubberBanding_ = false;
        BeginDrag();
        return;
    }
    // A press on empty space starts a band as a zero-size rectangle at the press point.
    rubberBanding_ = true;
    rubberRect_ = {x, y, x, y};
    if (!addMode) {
        DeselectAll();
    }
    DrawRubberBand(rubberRect_);
    BeginDrag();
}

bool TCustomDivider::DragOver(const QObject* source, int x, int y) {
    if (rubberBanding_) {
        // The band follows only this control's own drag.
        if (source != this) {
            return false;
        }
        // The first call hides the band at the old rectangle and the second shows it at the new
        // one, relying on DrawRubberBand's toggle.
        DrawRubberBand(rubberRect_);
        rubberRect_.Right = x;
        rubberRect_.Bottom = y;
        DrawRubberBand(rubberRect_);
        return true;
    }
    // The batch gathers each token's two repaints and flushes them when the step ends.
    TUpdateBatch batch(*this);
    for (TCustomCreature* c : dragged_) {
        // Each token moves by the offset since the last step. MoveTo keeps each token inside the
        // divider on its own, so a token stopped at an edge falls out of step with the others.
        c->MoveBy(x - lastPoint_.x(), y - lastPoint_.y());
    }
    lastPoint_ = {x, y};
    // Only a drag from this control is accepted.
    return source == this;
}

void TCustomDivider::DragDrop(const QObject* /*source*/, int x, int y) {
    // A band has no drop; its selection is made in DoEndDrag.
    if (rubberBanding_) {
        return;
    }
    TCustomContainer* target = ContainerAt(x, y);
    // With a null target, SetContainer(nullptr) takes the tokens out of their containers while
    // they stay on the divider.
    for (TCustomCreature* c : dragged_) {
        c->SetContainer(target);
    }
}

void TCustomDivider::DoEndDrag(const QObject* /*target*/, int /*x*/, int /*y*/) {
    if (rubberBanding_) {
        // The base band selects every token it meets. It only adds to the selection and never
        // deselects.
        EndRubberBand([](const TCustomCreature&) { return true; });
    } else {
        dragged_.clear();
    }
}

void TCustomDivider::EndRubberBand(const std::function<bool(const TCustomCreature&)>& selectable) {
    DrawRubberBand(rubberRect_);
    // Normalizing lets a band dragged up or to the left meet tokens the same way as one dragged
    // down and right.
    rubberRect_ = rubberRect_.Normalized();
    for (TCustomCreature* c : creatures_) {
        if (selectable(*c) && c->BoundsRect.Intersects(rubberRect_)) {
            c->SetSelected(true);
        }
    }
}

void TCustomDivider::BeginDrag() {
    // In the Pending phase nothing moves until mouseMoveEvent sees the pointer pass the drag
    // distance.
    phase_ = TDragPhase::Pending;
}

void TCustomDivider::DragStep(QPoint p) {
    // dragPoint_ keeps the last step's point, so mouseReleaseEvent skips a repeated step at the
    // same place.
    dragPoint_ = p;
    // Over the control the step is offered to it; elsewhere nothing accepts the drop.
    accepted_ = rect().contains(p) && DragOver(this, p.x(), p.y());
}

void TCustomDivider::mousePressEvent(QMouseEvent* event) {
    if (phase_ != TDragPhase::Idle) {
        return; // a second button during a drag
    }
    const QPoint p = PixelUnder(*this, *event);
    // Only a release of this same button ends the drag.
    dragButton_ = event->button();
    pressPoint_ = p;
    // accepted_ is reset at every press, so a press that never reaches a drag step cannot drop.
    accepted_ = false;
    MouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void TCustomDivider::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = PixelUnder(*this, *event);
    switch (phase_) {
    case TDragPhase::Idle:
        if (OnMouseMove) {
            OnMouseMove(p.x(), p.y());
        }
        return;
    case TDragPhase::Pending:
        // For example, with a drag distance of 10, a move from (100,100) to (104,105) has a
        // Manhattan length of 9 and stays pending, while (104,106) starts the drag.
        if ((p - pressPoint_).manhattanLength() < QApplication::startDragDistance()) {
            return;
        }
        phase_ = TDragPhase::Dragging;
        DragStep(p);
        return;
    case TDragPhase::Dragging:
        DragStep(p);
        return;
    }
}

void TCustomDivider::mouseReleaseEvent(QMouseEvent* event) {
    // A release of another button, or a release with no press pending, is ignored.
    if (phase_ == TDragPhase::Idle || event->button() != dragButton_) {
        return;
    }
    const QPoint p = PixelUnder(*this, *event);
    const bool started = phase_ == TDragPhase::Dragging;
    // The phase is reset before the drop handlers run, so the next press is taken normally.
    phase_ = TDragPhase::Idle;
    // The release point gets its own step when it differs from the last one, so acceptance is
    // judged where the button came up.
    if (started && p != dragPoint_) {
        DragStep(p);
    }
    // A click that never became a drag ends like a drag dropped nowhere.
    if (started && accepted_) {
        // An accepted drop runs DragDrop and then DoEndDrag with this control as target. Otherwise
        // only DoEndDrag runs, with a null target, and for a band it still selects.
        DragDrop(this, p.x(), p.y());
        DoEndDrag(this, p.x(), p.y());
    } else {
        DoEndDrag(nullptr, p.x(), p.y());
    }
}
