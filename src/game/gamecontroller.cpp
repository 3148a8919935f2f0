// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/gamecontroller.h"

#include "game/chieftainrating.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "settings/settings.h"
#include "village/savegame.h"
#include "village/seasonchangeinfo.h"
#include "village/village.h"

#include <QDir>

namespace {

// The advice condition of a season, which is also the index of its decision file:
// autumn 1, winter 2, spring 3, summer 0.
int SeasonCondition(TSeason season) {
    // Indexed by the season's value, one entry per season.
    static constexpr int kCondition[kSeasonCount] = {1, 2, 3, 0};
    return kCondition[season];
}

// Fire and frost come after the four season conditions and pick their own decision files.
constexpr int kConditionFire = 4;
constexpr int kConditionFrost = 5;

} // namespace

// screens_ always points at something, either the screens given or the null set, so calls through
// it need no null check.
TGameController::TGameController()
    : screens_(&NullGameScreens()), seasonRecord_(std::make_unique<TSeasonChangeInfo>()) {
}

TGameController::~TGameController() = default;

void TGameController::SetScreens(IGameScreens* screens) {
    // Passing null restores the null screens.
    screens_ = screens != nullptr ? screens : &NullGameScreens();
}

void TGameController::SetVillage(std::unique_ptr<TVillage> village) {
    village_ = std::move(village);
    // Without a village no callbacks are set. BeginSeason, EndSeason, FinishSeason and
    // AddSeasonRating all dereference village_ and need one.
    if (village_ == nullptr) {
        return;
    }
    TVillage& v = *village_;
    // The callbacks capture this. Each counts the births and deaths in the season record before
    // passing them on to the screens.
    v.OnPersonsBorn = [this](const THumanList& persons) {
        for (const THumanInfo* p : persons) {
            seasonRecord_->AddBirth(p->Sex);
        }
        screens_->PersonsBorn(persons);
    };
    v.OnPersonsDied = [this](const THumanList& persons) {
        for (const THumanInfo* p : persons) {
            seasonRecord_->AddDeath(p->AgeClass());
        }
        screens_->PersonsDied(persons);
    };
    v.OnAnimalsBorn = [this](const TAnimalCounts& counts) {
        // Counts are recorded per animal kind, by index, from 0 to kAnimalKindCount - 1.
        for (int k = 0; k < kAnimalKindCount; ++k) {
            seasonRecord_->AddAnimalsBorn(k, counts[static_cast<std::size_t>(k)]);
        }
        screens_->AnimalsBorn(counts);
    };
    v.OnAnimalsDied = [this](const TAnimalCounts& counts) {
        for (int k = 0; k < kAnimalKindCount; ++k) {
            seasonRecord_->AddAnimalsDied(k, counts[static_cast<std::size_t>(k)]);
        }
        screens_->AnimalsDied(counts);
    };
}

void TGameController::NewGame(int country) {
    // The village and its callbacks are in place before the state is reset and the screens hear of
    // it.
    SetVillage(TVillage::CreateForCountry(country));
    // Nothing of an earlier game carries over: every counter and mark starts afresh.
    game_ = TGameState{};
    history_.clear();
    game_.Country = static_cast<std::uint8_t>(country);
    // The first event waits CatastrophyPeriod seasons plus a random extra drawn from
    // CatastrophyRandom.
    game_.EventCountdown = Random(Settings().CatastrophyRandom) + Settings().CatastrophyPeriod;
    // The screens are told last, when country and countdown are already set.
    screens_->NewVillage(*village_);
}

int TGameController::BeginSeason() {
    const int condition = SeasonCondition(village_->Season);
    screens_->StartMeeting(condition);
    // The generator of the season's file deals a fresh offer as it is set.
    screens_->SetDecisionGenerator(condition);
    // The flags for this season's visits are cleared, and the season record starts from zero.
    game_.CouncilHeld = false;
    game_.WorkVisited = false;
    game_.SlaughterVisited = false;
    game_.DecisionsTaken = false;
    game_.Traded = false;
    seasonRecord_->Clear();
    return condition;
}

long double TGameController::Rating(bool includeTrade) const {
    // With no village the rating is 0, which is below kDepositionRating.
    if (village_ == nullptr) {
        return 0.0L;
    }
    return ChieftainRating(game_.DecisionScore, village_->Prosperity(),
                           village_->Trade.Satisfaction(), includeTrade);
}

bool TGameController::EndSeason() {
    // Marked animals are slaughtered and their tokens removed before any event strikes.
    screens_->SlaughterMarked(*village_);
    screens_->RemoveSlaughteredTokens();

    // Events wait for the countdown, so CATASTROPHY_PERIOD and CATASTROPHY_RANDOM space
    // them out.
    const TEventOutcome outcome =
        screens_->ApplyEvent(*village_, village_->Season, game_.EventCountdown);
    // The special state changes only when an event struck. FinishSeason reads it to choose the
    // fire or frost meeting.
    if (outcome.Struck) {
        game_.SpecialState = outcome.SpecialState;
    }

    // The record is stamped with the season that ends, before ChangeSeason moves on. Food is read
    // after, from the step just taken.
    seasonRecord_->Season = village_->Season;
    village_->ChangeSeason();
    seasonRecord_->Food = village_->LastStep;
    // Closed in winter, and after a trade made since the last spring began; the spring that
    // clears the trade still opens with the market closed.
    const bool marketOpen = village_->Season != ssWinter && !game_.Traded;
    game_.CouncilHeld = false;
    game_.WorkVisited = false;
    game_.SlaughterVisited = false;
    game_.DecisionsTaken = false;
    // Traded is cleared only when spring arrives, so one trade closes the market until then.
    if (village_->Season == ssSpring) {
        game_.Traded = false;
    }
    // Work and slaughter screens are brought in line with the village after the season change.
    screens_->SyncWorkTokens();
    screens_->ArrangeSlaughterPen();
    return marketOpen;
}

bool TGameController::FinishSeason() {
    // The season is stored with the rating that includes trade. The record is then cleared for the
    // next season.
    history_.push_back(MakeSeasonHistory(*seasonRecord_, *village_,
                                         static_cast<float>(Rating(true)), game_.DecisionScore,
                                         game_.Traded));
    seasonRecord_->Clear();

    // Frost takes precedence over fire, and either one takes precedence over the season's own
    // condition.
    const int condition = game_.SpecialState == ssFrost  ? kConditionFrost
                          : game_.SpecialState == ssFire ? kConditionFire
                                                         : SeasonCondition(village_->Season);
    screens_->StartMeeting(condition);
    // The decision files are numbered as the conditions: frost 5, fire 4, seasons 0..3.
    screens_->SetDecisionGenerator(condition);
    // Cleared so the next season opens with its normal meeting unless a new event strikes.
    game_.SpecialState = ssNone;
    // Trade counts only when a trade was made. True means the chieftain is deposed.
    return Rating(game_.Traded) < kDepositionRating;
}

void TGameController::AddSeasonRating() {
    village_->AddRating(static_cast<float>(Rating(true)));
}

const QString TGameController::kAutosaveName = QStringLiteral("Autolagring.kvd");

TGameValues TGameController::SaveValues() const {
    const TSettings& s = Settings();
    // The fields are given by position and must follow the order of TGameValues.
    return TGameValues{s.ChieftainName,    s.ChieftainFace,  game_.DecisionScore,
                       game_.PopupCounter, game_.PopupIndex, game_.EventCountdown,
                       game_.Traded,       history_};
}

void TGameController::Save(const QString& fileName) const {
    if (village_ != nullptr) {
        // Without a village, nothing is written.
        WriteGameFile(fileName, SaveValues(), *village_);
    }
}

QString TGameController::AutosaveFile() {
    return Settings().GamePath + kAutosaveName;
}

bool TGameController::Autosave(QString* error) const {
    // Autosave being off, or having no village, counts as success.
    if (!Settings().Options.Autosave || village_ == nullptr) {
        return true;
    }
    // Callers may pass null for `error`. The text is written only when they ask for it.
    const auto fail = [error](const QString& why) {
        if (error != nullptr) {
            *error = QStringLiteral("Spillet kunne ikke lagres automatisk: %1").arg(why);
        }
        return false;
    };
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(Settings().GamePath)) {
        return fail(QStringLiteral("mappa %1 kan ikke lages.")
                        .arg(QDir::toNativeSeparators(Settings().GamePath)));
    }
    // Failures of Save that arrive as EError become a false result with its message. Any other
    // exception passes on to the caller.
    try {
        Save(AutosaveFile());
    } catch (const EError& e) {
        return fail(e.Message());
    }
    return true;
}
