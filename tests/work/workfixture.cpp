// SPDX-License-Identifier: GPL-3.0-or-later
#include "workfixture.h"

#include "work/customcreature.h"
#include "work/customdivider.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

// Each picture is one flat colour, hues 45 degrees apart at the same saturation and value, so
// neighbouring pictures differ; from the ninth on, the hues repeat.
std::unique_ptr<TImageList> MakeImages(int count) {
    auto list = std::make_unique<TImageList>(QSize(24, 24));
    for (int i = 0; i < count; ++i) {
        QImage picture(24, 24, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv((i * 45) % 360, 200, 200));
        list->Add(picture, qRgb(255, 0, 255));
    }
    return list;
}

THumanInfo* AddPerson(TVillage& village, std::uint8_t sex, std::uint8_t age,
                      std::uint8_t workKind) {
    // The raw pointer is taken before ownership moves into the village, so the caller can still
    // reach the record afterwards.
    auto person = std::make_unique<THumanInfo>(sex, age, workKind, QStringLiteral("Test"));
    THumanInfo* raw = person.get();
    village.AddPerson(std::move(person));
    return raw;
}

std::unique_ptr<TVillage> EmptyVillage() {
    auto village = std::make_unique<TVillage>();
    village->ClearPersons();
    village->Animals = {};
    return village;
}

QPoint CentreOf(const TCustomCreature& token) {
    // The centre of the token's bounds, where a press lands on the token itself.
    return token.BoundsRect.ToQRect().center();
}

// Moves at a quarter, half, three quarters and all of the way, so the widget sees a drag in
// progress rather than a single jump.
void Drag(QWidget* w, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers) {
    QTest::mousePress(w, Qt::LeftButton, modifiers, from);
    constexpr int kSteps = 4;
    for (int i = 1; i <= kSteps; ++i) {
        QTest::mouseMove(w, from + (to - from) * i / kSteps);
    }
    QTest::mouseRelease(w, Qt::LeftButton, modifiers, to);
}

void Click(QWidget* w, QPoint at, Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(w, Qt::LeftButton, modifiers, at);
}

// Sent directly and synchronously with no button down, so the widget handles it as plain hovering
// before this returns.
void Hover(QWidget* w, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// Selected tokens in the divider's own order.
std::vector<TCustomCreature*> SelectedOf(const TCustomDivider& divider) {
    std::vector<TCustomCreature*> selected;
    for (TCustomCreature* c : divider.Creatures()) {
        if (c->Selected()) {
            selected.push_back(c);
        }
    }
    return selected;
}
