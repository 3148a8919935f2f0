// SPDX-License-Identifier: GPL-3.0-or-later
#include "market/separatedgoodscontainer.h"

#include "market/goodsicon.h"

#include <algorithm>

namespace {
// The default distance in pixels between the left edges of neighbouring icons in a row.
constexpr int kStep = 24;
} // namespace

TSeparatedGoodsContainer::TSeparatedGoodsContainer(QRect bounds, int ownerNumber, int groupA,
                                                   int groupB)
    : TGoodsContainer(bounds, ownerNumber), GroupA(groupA), GroupB(groupB) {
}

void TSeparatedGoodsContainer::DrawOverlay(QPainter&) const {
}

void TSeparatedGoodsContainer::Arrange() {
    const int width = BoundsRect.width();
    const int countA =
        static_cast<int>(std::count_if(Items.begin(), Items.end(), [this](const TGoodsIcon* icon) {
            return icon->Owner == GroupA;
        }));
    // Every icon whose Owner is not GroupA goes to the lower row, so GroupB is not consulted when
    // arranging.
    const int countB = static_cast<int>(Items.size()) - countA;
    // For example, with width 200, ten icons need 240 pixels, so the step becomes 20 and the
    // offset 0. Five icons keep step 24 and get offset (200 - 120) / 2 = 40. An empty row never
    // divides, because 0 > width is false.
    const int stepA = kStep * countA > width ? width / countA : kStep;
    const int stepB = kStep * countB > width ? width / countB : kStep;
    const int offsetA = (width - countA * stepA) / 2;
    const int offsetB = (width - countB * stepB) / 2;
    int a = 0;
    int b = 0;
    // The outer loop over kinds sorts each row by kind and keeps the order of Items within a kind.
    // An icon whose Kind is outside 0..5 is never moved.
    for (int k = 0; k < kGoodsKindCount; ++k) {
        for (TGoodsIcon* icon : Items) {
            if (icon->Kind != k) {
                continue;
            }
            icon->SetSelected(false);
            if (icon->Owner == GroupA) {
                icon->MoveTo(
                    QPoint(BoundsRect.left() + offsetA + stepA * a++, BoundsRect.top() + MarginY));
            } else {
                // The lower row rests on the container's bottom edge, offset by each icon's own
                // height.
                icon->MoveTo(QPoint(BoundsRect.left() + offsetB + stepB * b++,
                                    Bottom() - icon->BoundsRect.height()));
            }
        }
    }
    Repaint();
}
