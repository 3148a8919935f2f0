// SPDX-License-Identifier: GPL-3.0-or-later
#include "work/slaughterscreen.h"

#include "village/seasonchangeinfo.h"
#include "work/creature.h"
#include "work/creaturecontainer.h"
#include "work/creaturedivider.h"
#include "work/screenbackground.h"

#include "controls/gamepicture.h"

#include <algorithm>

const TRect TSlaughterScreen::kLivePenRect = {53, 43, 449, 222};
const TRect TSlaughterScreen::kSlaughterPenRect = {53, 240, 449, 413};

TSlaughterScreen::TSlaughterScreen(const TImageList* animalImages, QWidget* parent)
    : QWidget(parent), background_(FirstScreenBackground(QStringLiteral("SlaughtD.bmp"))),
      divider_(new TCreatureDivider(this, &background_)), animalImages_(animalImages) {
    // At a scale other than 1 background_ is still empty here, so the divider takes its size from
    // the picture's recorded size instead.
    if (background_.isNull()) {
        divider_->setFixedSize(ScreenBackgroundSize(QStringLiteral("SlaughtD.bmp")));
    }
    setFixedSize(divider_->size());
    // On a scale change the picture is reloaded only while one is held; a hidden screen at another
    // scale stays empty until it is shown.
    RedrawOnScaleChange(this, [this] {
        if (!background_.isNull()) {
            background_ = LoadScreenBackground(QStringLiteral("SlaughtD.bmp"));
        }
    });
    auto live = std::make_unique<TCreatureContainer>(divider_, kLivePenRect, true, false);
    // The pointers are taken before the unique_ptr moves into the divider, which owns the pens
    // from then on.
    livePen_ = live.get();
    divider_->AddContainer(std::move(live));
    auto pen = std::make_unique<TCreatureContainer>(divider_, kSlaughterPenRect, false, true);
    slaughterPen_ = pen.get();
    divider_->AddContainer(std::move(pen));
}

// Drawn for a scale other than 1 the background is large: it is drawn when the screen is
// shown and let go while it is hidden.
void TSlaughterScreen::showEvent(QShowEvent* event) {
    if (background_.isNull()) {
        background_ = LoadScreenBackground(QStringLiteral("SlaughtD.bmp"));
    }
    QWidget::showEvent(event);
}

void TSlaughterScreen::hideEvent(QHideEvent* event) {
    if (!qFuzzyCompare(PictureScale(), 1)) {
        background_ = QPixmap();
    }
    QWidget::hideEvent(event);
}

TSlaughterScreen::~TSlaughterScreen() {
    // The divider, a child widget, is deleted after the members are destroyed. The tokens must
    // therefore leave it here, before tokens_ frees them.
    FreeTokens();
}

std::unique_ptr<TCreature> TSlaughterScreen::NewToken(int kind) {
    // A new token starts at (0, 0) with no divider and belongs to the living pen; it shows only
    // after AddCreature.
    return std::make_unique<TCreature>(nullptr, 0, 0, static_cast<std::uint8_t>(kind),
                                       animalImages_, livePen_);
}

void TSlaughterScreen::BuildTokens(const TVillage& village) {
    // Each kind gets as many tokens as village.Animals counts for it. Example: 3 cows and 2 pigs
    // give lists of 3 and 2.
    for (int kind = 0; kind < kAnimalKindCount; ++kind) {
        auto& list = tokens_.at(static_cast<std::size_t>(kind));
        for (int i = 0; i < village.Animals.at(static_cast<std::size_t>(kind)); ++i) {
            list.push_back(NewToken(kind));
        }
    }
    // The tokens go to the divider only after every list is filled, and the pen is laid out once
    // at the end.
    for (const auto& list : tokens_) {
        for (const auto& token : list) {
            divider_->AddCreature(token.get());
        }
    }
    ArrangeLivePen();
}

void TSlaughterScreen::AnimalsBorn(const TAnimalCounts& counts) {
    for (int kind = 0; kind < kAnimalKindCount; ++kind) {
        auto& list = tokens_.at(static_cast<std::size_t>(kind));
        // Placed by the pen's next arrangement at the season change.
        for (int i = 0; i < counts.at(static_cast<std::size_t>(kind)); ++i) {
            list.push_back(NewToken(kind));
            // These tokens join the divider at once but are not laid out here.
            divider_->AddCreature(list.back().get());
        }
    }
}

void TSlaughterScreen::AnimalsDied(const TAnimalCounts& counts) {
    for (int kind = 0; kind < kAnimalKindCount; ++kind) {
        auto& list = tokens_.at(static_cast<std::size_t>(kind));
        // The count is capped at the tokens held. Example: 5 deaths with 3 tokens free those 3,
        // and nothing runs past the list.
        const auto gone =
            std::min<std::size_t>(counts.at(static_cast<std::size_t>(kind)), list.size());
        std::vector<TCustomCreature*> leaving;
        leaving.reserve(gone);
        for (std::size_t i = 0; i < gone; ++i) {
            // The front of the list holds the oldest tokens, since births push to the back.
            leaving.push_back(list[i].get());
        }
        // The tokens leave the divider before erase destroys them, so the divider keeps no pointer
        // to a freed token.
        divider_->RemoveCreatures(leaving);
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(gone));
    }
}

void TSlaughterScreen::AnimalsBorn(const TAnimalCounts& counts, TSeasonChangeInfo& record) {
    for (int kind = 0; kind < kAnimalKindCount; ++kind) {
        // The counts are recorded before the tokens change.
        record.AddAnimalsBorn(kind, counts.at(static_cast<std::size_t>(kind)));
    }
    AnimalsBorn(counts);
}

void TSlaughterScreen::AnimalsDied(const TAnimalCounts& counts, TSeasonChangeInfo& record) {
    for (int kind = 0; kind < kAnimalKindCount; ++kind) {
        record.AddAnimalsDied(kind, counts.at(static_cast<std::size_t>(kind)));
    }
    AnimalsDied(counts);
}

void TSlaughterScreen::SlaughterMarked(TVillage& village) const {
    std::array<int, kAnimalKindCount> marked{};
    for (const TCustomCreature* c : slaughterPen_->Creatures) {
        // Checking Kind below kAnimalKindCount keeps marked.at from throwing. Other creatures in
        // the pen are skipped.
        if (const auto* animal = dynamic_cast<const TCreature*>(c);
            animal && animal->Kind < kAnimalKindCount) {
            ++marked.at(animal->Kind);
        }
    }
    // The tallies go out by named kind index, in the order Slaughter takes them.
    village.Slaughter(marked[akCow], marked[akPig], marked[akSheep], marked[akHen]);
}

void TSlaughterScreen::RemoveSlaughteredTokens() {
    const TCreatureDivider::TUpdateBatch batch(*divider_);
    std::vector<TCustomCreature*> slaughtered;
    for (TCustomCreature* c : divider_->Creatures()) {
        if (const auto* animal = dynamic_cast<const TCreature*>(c);
            animal && animal->Slaughtered() == 1) {
            slaughtered.push_back(c);
        }
    }
    // The tokens leave the divider first; only then does erase_if destroy them in tokens_.
    divider_->RemoveCreatures(slaughtered);
    for (auto& list : tokens_) {
        std::erase_if(list, [](const auto& t) { return t->Slaughtered() == 1; });
    }
    divider_->update();
}

void TSlaughterScreen::ArrangeLivePen() {
    const TCreatureDivider::TUpdateBatch batch(*divider_);
    // Only the living pen is laid out; the slaughter pen is left as it is.
    livePen_->Arrange();
    divider_->update();
}

void TSlaughterScreen::FreeTokens() {
    const TCreatureDivider::TUpdateBatch batch(*divider_);
    std::vector<TCustomCreature*> all;
    for (const auto& list : tokens_) {
        for (const auto& token : list) {
            all.push_back(token.get());
        }
    }
    // As in RemoveSlaughteredTokens, the divider lets go before the lists free the tokens.
    divider_->RemoveCreatures(all);
    for (auto& list : tokens_) {
        list.clear();
    }
    divider_->update();
}
