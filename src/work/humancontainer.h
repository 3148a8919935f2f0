// SPDX-License-Identifier: GPL-3.0-or-later
// A work group's area on the work division screen: three rows (men, women, children), with
// the head count of each row written beside its last token.
#pragma once

#include "work/customcontainer.h"

#include <QPoint>
#include <QString>
#include <cstdint>
#include <vector>

class THuman;

// One head count of a work group and where its text's top-left corner goes.
struct THeadCountLabel {
    QPoint Position;
    QString Text;
};

class THumanContainer : public TCustomContainer {
  public:
    static constexpr int kRowHeight = 48;
    static constexpr int kMaxStep = 16;

    THumanContainer(TCustomDivider* divider, const TRect& rect, std::uint8_t workKind);

    void DrawOverlay(QPainter& canvas) override;
    TRect OverlayRect() const override;
    virtual void Arrange();

    int CountMen() const;
    int CountWomen() const;
    int CountChildren() const;
    // Distance between neighbours in a row: the widest row must fit, at most 16 pixels.
    int Step() const;
    // The counts DrawOverlay writes; rows with nobody get none.
    std::vector<THeadCountLabel> HeadCountLabels() const;

    std::uint8_t WorkKind; // the group a person gets when dropped here

  protected:
    // The persons among the tokens, in list order.
    std::vector<THuman*> Humans() const;
};
