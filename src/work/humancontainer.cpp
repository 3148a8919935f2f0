// SPDX-License-Identifier: GPL-3.0-or-later
#include "work/humancontainer.h"

#include "village/humaninfo.h"
#include "work/human.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {

// A count stands just right of the last token of its row and may reach past the area's
// right edge by the text's width: (N - 1) * Step + 32 stays below the width + 32, and a
// count has at most three digits.
constexpr int kOverlaySpill = 64;

// Applies pred to each token's person record, not to the token itself, and narrows the count to
// int.
template <typename Pred> int CountOf(const std::vector<THuman*>& humans, Pred pred) {
    return static_cast<int>(std::count_if(humans.begin(), humans.end(),
                                          [&](const THuman* h) { return pred(*h->Info); }));
}

} // namespace

THumanContainer::THumanContainer(TCustomDivider* divider, const TRect& rect, std::uint8_t workKind)
    : TCustomContainer(divider, rect), WorkKind(workKind) {
}

// Creatures may hold tokens of other kinds; dynamic_cast keeps only the THuman ones, so the counts
// and layouts ignore the rest.
std::vector<THuman*> THumanContainer::Humans() const {
    std::vector<THuman*> humans;
    humans.reserve(Creatures.size());
    for (TCustomCreature* c : Creatures) {
        if (auto* h = dynamic_cast<THuman*>(c)) {
            humans.push_back(h);
        }
    }
    return humans;
}

int THumanContainer::CountMen() const {
    return CountOf(Humans(), [](const THumanInfo& p) { return p.IsMan(); });
}

int THumanContainer::CountWomen() const {
    return CountOf(Humans(), [](const THumanInfo& p) { return p.IsWoman(); });
}

int THumanContainer::CountChildren() const {
    return CountOf(Humans(), [](const THumanInfo& p) { return p.IsChild(); });
}

int THumanContainer::Step() const {
    // The 1 in the list keeps the divisor above zero in an empty area. Example: a 193-pixel-wide
    // area with 20 men gives 193 / 20 = 9; with 5 men it gives min(16, 38) = 16.
    const int widest = std::max({1, CountMen(), CountWomen(), CountChildren()});
    return std::min(kMaxStep, BoundsRect.Width() / widest);
}

void THumanContainer::Arrange() {
    const int step = Step();
    const int h = kRowHeight;
    int men = 0;
    int women = 0;
    int children = 0;
    // Each row has its own counter, so the n-th man sits at Left + n * step. IsChild is tested
    // first, so a child goes to the bottom row even if IsMan also holds for it. A token that
    // matches none of the three keeps its place.
    for (THuman* token : Humans()) {
        token->SetSelected(false);
        const THumanInfo& p = *token->Info;
        const int left = BoundsRect.Left;
        const int top = BoundsRect.Top;
        if (p.IsChild()) {
            token->MoveTo({left + children++ * step, top + 2 * h});
        } else if (p.IsMan()) {
            token->MoveTo({left + men++ * step, top});
        } else if (p.IsWoman()) {
            token->MoveTo({left + women++ * step, top + h + 3});
        }
    }
    // The tokens repaint their own places; this refreshes the head counts, which may reach past
    // the right edge.
    Invalidate(OverlayRect());
}

std::vector<THeadCountLabel> THumanContainer::HeadCountLabels() const {
    const int step = Step();
    const int h = kRowHeight;
    // Each row pairs its count with the text's offset below the area's top. With h = 48 that gives
    // men 34, women 82 and children 120.
    const int rows[3][2] = {
        {CountMen(), h / 2 + 10}, {CountWomen(), h + h / 2 + 10}, {CountChildren(), 2 * h + h / 2}};
    std::vector<THeadCountLabel> labels;
    for (const auto& row : rows) {
        const int n = row[0];
        if (n > 0) {
            // The text starts 32 pixels right of the last token's left edge. Example: 3 women with
            // step 16 put it at Left + 2 * 16 + 32 = Left + 64.
            labels.push_back({{BoundsRect.Left + (n - 1) * step + 32, BoundsRect.Top + row[1]},
                              QString::number(n)});
        }
    }
    return labels;
}

TRect THumanContainer::OverlayRect() const {
    TRect r = BoundsRect;
    // Widening by kOverlaySpill lets invalidating and drawing the overlay reach counts that stand
    // past the area's right edge.
    r.Right += kOverlaySpill;
    return r;
}

void THumanContainer::DrawOverlay(QPainter& canvas) {
    canvas.save();
    canvas.setPen(QColor(0x00, 0x00, 0xFF));
    const int ascent = QFontMetrics(canvas.font()).ascent();
    for (const THeadCountLabel& label : HeadCountLabels()) {
        // Position is the text's top-left corner, but drawText takes a baseline, so the font's
        // ascent is added to y.
        canvas.drawText(label.Position.x(), label.Position.y() + ascent, label.Text);
    }
    canvas.restore();
}
