// SPDX-License-Identifier: GPL-3.0-or-later
#include "work/slaughterscreen.h"

#include "village/seasonchangeinfo.h"
#include "work/creature.h"
#include "work/creaturecontainer.h"
#include "work/creaturedivider.h"
#include "work/screenbackground.h"

#include <algorithm>

const TRect TSlaughterScreen::kLivePenRect = {53, 43, 449, 222};
const TRect TSlaughterScreen::kSlaughterPenRect = {53, 240, 449, 413};

TSlaughterScreen::TSlaughterScreen(const TImageList* animalImages, QWidget* parent)
    : QWidget(parent), background_(LoadScreenBackground(QStringLiteral("SlaughtD.bmp"))),
      divider_(new TCreatureDivider(this, &background_)), animalImages_(animalImages) {
    setFixedSize(divider_->size());
    auto live = std::make_unique<TCreatureContainer>(divider_, kLivePenRect, true, false);
    livePen_ = live.get();
    divider_->AddContainer(std::move(live));
    auto pen = std::make_unique<TCreatureContainer>(divider_, kSlaughterPenRect, false, true);
    slaughterPen_ = pen.get();
    divider_->AddContainer(std::move(pen));
}

TSlaughterScreen::~TSlaughterScreen() {
    FreeTokens();
}

std::unique_ptr<TCreature> TSlaughterScreen::NewToken(int kind) {
    return std::make_unique<TCreature>(nullptr, 0, 0, static_cast<std::uint8_t>(kind),
                                       animalImages_, livePen_);
}

void TSlaughterScreen::BuildTokens(const TVillage& village) {
    for (int kind = 0; kind < kAnimalKindCount; ++kind) {
        auto& list = tokens_.at(static_cast<std::size_t>(kind));
        for (int i = 0; i < village.Animals.at(static_cast<std::size_t>(kind)); ++i) {
            list.push_back(NewToken(kind));
        }
    }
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
            divider_->AddCreature(list.back().get());
        }
    }
}

void TSlaughterScreen::AnimalsDied(const TAnimalCounts& counts) {
    for (int kind = 0; kind < kAnimalKindCount; ++kind) {
        auto& list = tokens_.at(static_cast<std::size_t>(kind));
        const auto gone =
            std::min<std::size_t>(counts.at(static_cast<std::size_t>(kind)), list.size());
        for (std::size_t i = 0; i < gone; ++i) {
            divider_->RemoveCreature(list[i].get());
        }
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(gone));
    }
}

void TSlaughterScreen::AnimalsBorn(const TAnimalCounts& counts, TSeasonChangeInfo& record) {
    for (int kind = 0; kind < kAnimalKindCount; ++kind) {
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
        if (const auto* animal = dynamic_cast<const TCreature*>(c);
            animal && animal->Kind < kAnimalKindCount) {
            ++marked.at(animal->Kind);
        }
    }
    village.Slaughter(marked[akCow], marked[akPig], marked[akSheep], marked[akHen]);
}

void TSlaughterScreen::Erase(TCreature* token) {
    auto& list = tokens_.at(token->Kind);
    std::erase_if(list, [token](const auto& t) { return t.get() == token; });
}

void TSlaughterScreen::RemoveSlaughteredTokens() {
    const TCreatureDivider::TUpdateBatch batch(*divider_);
    // Copied, since removing a token changes the divider's list.
    const std::vector<TCustomCreature*> shown = divider_->Creatures();
    for (TCustomCreature* c : shown) {
        auto* animal = dynamic_cast<TCreature*>(c);
        if (animal && animal->Slaughtered() == 1) {
            divider_->RemoveCreature(animal);
            Erase(animal);
        }
    }
    divider_->update();
}

void TSlaughterScreen::ArrangeLivePen() {
    const TCreatureDivider::TUpdateBatch batch(*divider_);
    livePen_->Arrange();
    divider_->update();
}

void TSlaughterScreen::FreeTokens() {
    const TCreatureDivider::TUpdateBatch batch(*divider_);
    for (auto& list : tokens_) {
        for (const auto& token : list) {
            divider_->RemoveCreature(token.get());
        }
        list.clear();
    }
    divider_->update();
}
