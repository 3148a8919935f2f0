// SPDX-License-Identifier: GPL-3.0-or-later
// The state of the game: the villagers, the animals, food and reserve, the fields, the
// goods ledger, the calendar and the chieftain's accumulated rating.
#pragma once

#include "market/trade.h"
#include "village/humaninfo.h"
#include "village/season.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TVillageStream;

enum TVillageMark : std::uint8_t {
    vmGoodSummerHarvest,
    vmGoodAutumnHarvest,
    vmVisit,
    vmFrost,
    vmDrought,
    vmGoodHunting,
    vmEpidemic,
    vmFire,
    vmMarkCount, // not a mark: the number of marks, so a new mark cannot be left out of it
};
constexpr int kMarkCount = vmMarkCount;

enum TAnimalKind : std::uint8_t { akCow, akPig, akSheep, akHen };
constexpr int kAnimalKindCount = 4;

// The groups the season step and the screens count, in the order deaths are drawn.
enum TPersonGroup : std::uint8_t { pgOld, pgMen, pgWomen, pgChildren, pgSmallChildren, pgNewborns };
constexpr int kPersonGroupCount = 6;
bool InGroup(const THumanInfo& person, TPersonGroup group);

// percent % of count, rounded: how many of a group or herd die for a drawn percentage.
// Computed in long double: 30 % of 5 is just below 1.5 there and rounds to 1.
std::int64_t PercentOf(int percent, long double count);

using TAnimalCounts = std::array<std::uint16_t, kAnimalKindCount>;
using THumanList = std::vector<THumanInfo*>;
using TPersonsCallback = std::function<void(const THumanList&)>;
using TAnimalsCallback = std::function<void(const TAnimalCounts&)>;

// Per animal kind: food from a living animal per season, food from a slaughtered one,
// birth rate and fodder need.
extern const std::array<long double, kAnimalKindCount> AnimalProduct;
extern const std::array<long double, kAnimalKindCount> MeatYield;
extern const std::array<float, kAnimalKindCount> BirthRate;
extern const std::array<long double, kAnimalKindCount> FodderNeed;
extern const std::array<long double, kSeasonCount> SeasonGatherFactor;
extern const std::array<std::int8_t, kSeasonCount> SeasonDeathOffset;

// What one run of the season step did with food and fodder, kept as the step computed it so
// the season report and the village's history explain the season from the same values.
struct TSeasonFood {
    long double FromPot = 0.0L;           // in the food pot when the step began: the slaughter
    long double FromAnimals = 0.0L;       // milk and eggs of the living animals
    long double Gathered = 0.0L;          // hunting and fishing
    long double Harvest = 0.0L;           // the autumn harvest
    long double FromReserve = 0.0L;       // the whole reserve goes into the pot
    float HouseholdFactor = 1.0f;         // the household's work stretches the pot by this
    long double Available = 0.0L;         // the pot after the household's work
    long double Need = 0.0L;              // what the villagers eat in a season
    long double ReserveLeft = 0.0L;       // kept as reserve after the meal (before a fire)
    long double FireLoss = 0.0L;          // the part of the reserve a fire took
    long double FodderNeed = 0.0L;        // the animals' need of fodder
    long double LivestockWork = 0.0L;     // the herders' work, which covers the need
    float FodderFactor = 1.0f;            // the band the animals' deaths were drawn with
    bool AnimalDeathsDrawn = false;       // false when good hunting spared the animals
    std::int64_t PersonDeathScore = 0;    // health × 100 plus the season's offset
    std::int64_t AnimalDeathScore = 0;    // fodder factor × 100 plus the season's offset
    std::array<bool, kMarkCount> Marks{}; // the marks in force when the step began
    TAnimalCounts Slaughtered{};          // animals slaughtered into the pot this season

    bool operator==(const TSeasonFood&) const = default;
};

constexpr int kCountryCount = 3;
constexpr std::uint16_t kMaxCount = 65535;

class TVillage {
  public:
    // The common start village: 37 persons, the start animals, autumn 852, no goods.
    TVillage();
    virtual ~TVillage();
    TVillage(const TVillage&) = delete;
    TVillage& operator=(const TVillage&) = delete;

    // The start village of country 0, 1 or 2, with one of the country's three goods sets
    // drawn at random.
    static std::unique_ptr<TVillage> CreateForCountry(int country);

    virtual void SaveToStream(TVillageStream& stream) const;
    // Reads the whole village first and only then replaces this one's persons and values,
    // so a damaged file leaves the village as it was. Marks and callbacks are kept.
    virtual void LoadFromStream(TVillageStream& stream);

    int PersonCount() const { return static_cast<int>(persons_.size()); }
    THumanInfo* Persons(int i) const { return persons_.at(static_cast<std::size_t>(i)).get(); }
    int DeadCount() const { return static_cast<int>(dead_.size()); }
    THumanInfo* Dead(int i) const { return dead_.at(static_cast<std::size_t>(i)).get(); }

    int GroupCount(TPersonGroup group) const;
    // The i-th (from 0) living member of the group in list order, or nullptr.
    THumanInfo* GroupMember(TPersonGroup group, int i) const;

    int OldCount() const { return GroupCount(pgOld); }
    int MenCount() const { return GroupCount(pgMen); }
    int WomenCount() const { return GroupCount(pgWomen); }
    int ChildCount() const { return GroupCount(pgChildren); }
    int SmallChildCount() const { return GroupCount(pgSmallChildren); }
    int NewbornCount() const { return GroupCount(pgNewborns); }
    int DeadMenCount() const;
    int DeadWomenCount() const;

    THumanInfo* Old(int i) const { return GroupMember(pgOld, i); }
    THumanInfo* Man(int i) const { return GroupMember(pgMen, i); }
    THumanInfo* Woman(int i) const { return GroupMember(pgWomen, i); }
    THumanInfo* Child(int i) const { return GroupMember(pgChildren, i); }
    THumanInfo* SmallChild(int i) const { return GroupMember(pgSmallChildren, i); }
    THumanInfo* Newborn(int i) const { return GroupMember(pgNewborns, i); }

    // Appends a person (newborns and loaded villages come this way too; tests build
    // villages of their own with it).
    void AddPerson(std::unique_ptr<THumanInfo> person) { persons_.push_back(std::move(person)); }
    void ClearPersons() { persons_.clear(); }
    void ClearDead() { dead_.clear(); }

    long double TotalConsumption() const;
    long double TotalFieldCapacity() const;
    long double TotalHouseCapacity() const;
    float HealthFactor() const;
    long double WorkOutput(int kind) const;
    long double AnimalProducts() const;
    long double TotalFodderNeed() const;
    float FodderFactor() const;
    float HouseholdFactor() const;
    long double Gathering() const;
    long double HarvestYield() const;
    long double Prosperity() const;

    // Slaughters the animals into the food pot; more than a kind holds is taken as all.
    void Slaughter(int cows, int pigs, int sheep, int hens);
    void SetReserve(long double value);
    void SetMark(TVillageMark mark) { Marks[mark] = true; }
    void AddRating(float value) { RatingSum = static_cast<float>(RatingSum + value); }
    float AverageRating() const;
    // What the village is worth for the score list: years, grown-ups, children, animals.
    std::int32_t ScoreFactor() const;
    int Score() const;

    // The season step: food, fields, goods, deaths, the calendar and births. What it did
    // with food and fodder is left in LastStep.
    void ChangeSeason();
    TSeasonFood LastStep;
    // Animals slaughtered since the last step; the step hands them on in LastStep.
    TAnimalCounts SlaughteredSinceStep{};

    std::array<std::uint16_t, kGoodsKindCount> GoodsIncome{};
    std::array<bool, kMarkCount> Marks{};
    TAnimalCounts Animals{};
    long double Food = 0.0L;
    long double Reserve = 0.0L;
    TSeason Season = ssAutumn;
    float FieldGrowth = 1.0f;
    std::uint16_t Year = kFirstYear;
    float Health = 1.0f;
    TTrade Trade;
    float RatingSum = 0.0f;

    TPersonsCallback OnPersonsDied;
    TPersonsCallback OnPersonsBorn;
    TAnimalsCallback OnAnimalsDied;
    TAnimalsCallback OnAnimalsBorn;

  private:
    using TOwnedPersons = std::vector<std::unique_ptr<THumanInfo>>;

    // Parts of the season step, in the order it runs them.
    float FarmingRatio() const;
    void GoodsYear();
    void AnimalDeaths(TSeason ending);
    void PersonDeaths(TSeason ending);
    void AnimalBirths();
    void PersonBirths();

    TOwnedPersons persons_;
    TOwnedPersons dead_;
};
