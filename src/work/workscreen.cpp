// SPDX-License-Identifier: GPL-3.0-or-later
#include "work/workscreen.h"

#include "platform/paths.h"
#include "settings/settings.h"
#include "sound/soundplayer.h"
#include "village/seasonchangeinfo.h"
#include "work/human.h"
#include "work/humancontainerii.h"
#include "work/humandivider.h"
#include "work/screenbackground.h"

#include "controls/gamepicture.h"

#include <algorithm>
#include <unordered_set>

const std::array<TRect, 5> TWorkScreen::kAreaRects = {{
    {188, 4, 543, 64},    // pool, no work
    {256, 87, 450, 286},  // livestock
    {256, 287, 450, 434}, // household
    {53, 87, 246, 286},   // hunting and fishing
    {53, 287, 246, 434},  // farming
}};

// AreaSound appends these paths to Settings().SoundPath. Entry 0 is empty because the pool plays
// nothing.
const std::array<QString, 5> TWorkScreen::kAreaSounds = {
    QString(),
    QStringLiteral("stereo\\boskap.wav"),
    QStringLiteral("stereo\\hushåll.wav"),
    QStringLiteral("stereo\\jaktfisk.wav"),
    QStringLiteral("stereo\\jordbruk.wav"),
};

namespace {

// The order in which the areas are added, and in which the mouse is looked up in them.
constexpr std::array<int, 4> kAreaOrder = {wkHuntingFishing, wkLivestock, wkHousehold, wkFarming};

// Only children and adults get a token on the divider; everyone else stays in tokens_ but off
// screen.
bool OnScreen(const THumanInfo& person) {
    return person.IsChild() || person.IsAdult();
}

} // namespace

TWorkScreen::TWorkScreen(const TImageList* personImages, QWidget* parent)
    : QWidget(parent), background_(FirstScreenBackground(QStringLiteral("WorkDiv.bmp"))),
      divider_(new THumanDivider(this, &background_)), personImages_(personImages) {
    // The default output goes to the game's sound player; tests may replace these members after
    // construction.
    PlayLooped = [](const QString& file, int channel) { PlaySound(file, channel, 0, true, false); };
    // ::StopChannel names the global function, not the member that is being assigned.
    StopChannel = [](int channel) { ::StopChannel(channel); };
    if (background_.isNull()) {
        divider_->setFixedSize(ScreenBackgroundSize(QStringLiteral("WorkDiv.bmp")));
    }
    setFixedSize(divider_->size());
    RedrawOnScaleChange(this, [this] {
        if (!background_.isNull()) {
            background_ = LoadScreenBackground(QStringLiteral("WorkDiv.bmp"));
        }
    });
    // The work areas are added in kAreaOrder and the pool last, but areas_ is indexed by work
    // group whatever the order.
    for (int kind : kAreaOrder) {
        auto area = std::make_unique<THumanContainer>(divider_,
                                                      kAreaRects.at(static_cast<std::size_t>(kind)),
                                                      static_cast<std::uint8_t>(kind));
        areas_.at(static_cast<std::size_t>(kind)) = area.get();
        divider_->AddContainer(std::move(area));
    }
    auto pool = std::make_unique<THumanContainerII>(divider_, kAreaRects[0], wkNone);
    pool_ = pool.get();
    // With areas_[0] set to the pool, WorkArea(0) returns the pool as a THumanContainer.
    areas_[0] = pool_;
    divider_->AddContainer(std::move(pool));
    // Mouse moves over the divider drive the area music.
    divider_->OnMouseMove = [this](int x, int y) { AreaSound(x, y); };
}

// Drawn for a scale other than 1 the background is large: it is drawn when the screen is
// shown and let go while it is hidden.
void TWorkScreen::showEvent(QShowEvent* event) {
    if (background_.isNull()) {
        background_ = LoadScreenBackground(QStringLiteral("WorkDiv.bmp"));
    }
    QWidget::showEvent(event);
}

void TWorkScreen::hideEvent(QHideEvent* event) {
    if (!qFuzzyCompare(PictureScale(), 1)) {
        background_ = QPixmap();
    }
    QWidget::hideEvent(event);
}

TWorkScreen::~TWorkScreen() {
    // The divider is a child widget that outlives tokens_ during destruction, so the tokens must
    // leave it first.
    FreeTokens();
}

THumanContainer* TWorkScreen::WorkArea(int workKind) const {
    // at throws for a work group outside 0..4.
    return areas_.at(static_cast<std::size_t>(workKind));
}

void TWorkScreen::BuildTokens(const TVillage& village) {
    for (int i = 0; i < village.PersonCount(); ++i) {
        tokens_.push_back(
            std::make_unique<THuman>(nullptr, 0, 0, village.Persons(i), personImages_, nullptr));
    }
    SyncWorkTokens();
}

void TWorkScreen::SyncWorkTokens() {
    const THumanDivider::TUpdateBatch batch(*divider_);
    std::vector<TCustomCreature*> leaving; // the record keeps its work group
    for (const auto& token : tokens_) {
        // A token counts as shown exactly when its divider is this screen's divider.
        const bool shown = token->Divider == divider_;
        const bool belongs = OnScreen(*token->Info);
        if (!shown && belongs) {
            divider_->AddCreature(token.get());
            // A newly shown token always starts in the pool, whatever work group its record holds.
            token->SetContainer(pool_);
        } else if (shown && !belongs) {
            leaving.push_back(token.get());
        }
    }
    divider_->RemoveCreatures(leaving);
    // Every area is laid out again, since tokens may have joined the pool, left an area or changed
    // rows after growing up.
    pool_->Arrange();
    for (int kind : {wkHuntingFishing, wkFarming, wkHousehold, wkLivestock}) {
        WorkArea(kind)->Arrange();
    }
    divider_->update();
}

void TWorkScreen::PersonsBorn(const THumanList& persons) {
    // Shown from the first SyncWorkTokens after the person has become a child.
    for (THumanInfo* person : persons) {
        tokens_.push_back(std::make_unique<THuman>(nullptr, 0, 0, person, personImages_, nullptr));
    }
}

void TWorkScreen::PersonsDied(const THumanList& persons) {
    // The set turns each token's check into one lookup instead of a scan of the dead list.
    const std::unordered_set<const THumanInfo*> dead(persons.begin(), persons.end());
    const auto isDead = [&dead](const auto& token) { return dead.contains(token->Info); };
    std::vector<TCustomCreature*> shown;
    for (const auto& token : tokens_) {
        // Only tokens on the divider are removed from it; tokens of persons never shown are simply
        // erased.
        if (isDead(token) && token->Divider != nullptr) {
            shown.push_back(token.get());
        }
    }
    divider_->RemoveCreatures(shown);
    // erase_if destroys the tokens only after the divider has let go of them.
    std::erase_if(tokens_, isDead);
}

void TWorkScreen::PersonsBorn(const THumanList& persons, TSeasonChangeInfo& record) {
    for (const THumanInfo* person : persons) {
        // Each newborn is counted by sex before its token is added.
        record.AddBirth(person->Sex);
    }
    PersonsBorn(persons);
}

void TWorkScreen::PersonsDied(const THumanList& persons, TSeasonChangeInfo& record) {
    for (const THumanInfo* person : persons) {
        // Each death is counted by age class before its token is freed.
        record.AddDeath(person->AgeClass());
    }
    PersonsDied(persons);
}

void TWorkScreen::FreeTokens() {
    const THumanDivider::TUpdateBatch batch(*divider_);
    std::vector<TCustomCreature*> shown;
    for (const auto& token : tokens_) {
        if (token->Divider) {
            shown.push_back(token.get());
        } else {
            // A token off the divider may still name an area; that link is cleared before tokens_
            // destroys it.
            token->SetContainer(nullptr);
        }
    }
    divider_->RemoveCreatures(shown);
    tokens_.clear();
    divider_->update();
}

void TWorkScreen::Shown() {
    // Zero means no area music, so the first area entered after this always starts its music.
    workSound_ = 0;
    // AreaSound plays only on channel 1, but channels 1 through 4 are all stopped here.
    for (int channel = 1; channel <= 4; ++channel) {
        StopChannel(channel);
    }
}

void TWorkScreen::AreaSound(int x, int y) {
    // The areas are tried in kAreaOrder and the first one holding the point wins. The pool is not
    // in the list, so the mouse over it falls through and stops the music.
    for (int kind : kAreaOrder) {
        if (kAreaRects.at(static_cast<std::size_t>(kind)).Contains(x, y)) {
            // The music restarts only when the area changes. Example: entering farming from
            // outside plays kAreaSounds[wkFarming]; further moves within farming do nothing.
            if (kind != workSound_) {
                PlayLooped(ResolvePath(Settings().SoundPath +
                                       kAreaSounds.at(static_cast<std::size_t>(kind))),
                           1);
                workSound_ = kind;
            }
            return;
        }
    }
    // Outside every work area, workSound_ is reset, so entering any area again plays its music
    // anew.
    StopChannel(1);
    workSound_ = 0;
}
