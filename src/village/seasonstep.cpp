// SPDX-License-Identifier: GPL-3.0-or-later
// The season step: one call of ChangeSeason runs the village through the end of a season.
// Every draw comes from the shared generator in a fixed order, so a seeded test pins the
// whole step; arithmetic on food and rates stays in long double, since the rounding of
// draws such as 30 % of 5 (just below 1.5) decides who dies.
#include "village/village.h"

#include "platform/random.h"
#include "platform/rounding.h"

#include <algorithm>
#include <vector>

namespace {

// The members of a group not drawn yet, in list order. The i-th of them is found and taken
// out in logarithmic time (a Fenwick tree of ones over the positions), so drawing many
// victims from a big group costs members × log(members), not members × victims, and the
// i-th is the very member a list with the drawn ones erased would give.
class TRemainingMembers {
  public:
    explicit TRemainingMembers(std::size_t count)
        : tree_(count + 1, 0), count_(count), remaining_(count) {
        for (std::size_t i = 1; i <= count; ++i) {
            tree_[i] += 1;
            const std::size_t parent = i + LowBit(i);
            if (parent <= count) {
                tree_[parent] += tree_[i];
            }
        }
        while (top_ * 2 <= count) {
            top_ *= 2;
        }
    }

    std::size_t Size() const { return remaining_; }

    // Takes out the index-th remaining member (from 0) and returns its position in the group.
    std::size_t Take(std::size_t index) {
        std::size_t position = 0; // the members before the one sought, as a tree position
        std::size_t rest = index + 1;
        for (std::size_t step = count_ == 0 ? 0 : top_; step > 0; step /= 2) {
            if (position + step <= count_ && tree_[position + step] < rest) {
                position += step;
                rest -= tree_[position];
            }
        }
        for (std::size_t i = position + 1; i <= count_; i += LowBit(i)) {
            --tree_[i];
        }
        --remaining_;
        return position;
    }

  private:
    static std::size_t LowBit(std::size_t i) { return i & (~i + 1); }

    std::vector<std::size_t> tree_;
    std::size_t count_;
    std::size_t remaining_;
    std::size_t top_ = 1; // the highest power of two not above count_
};

std::uint16_t SaturatedAdd(std::uint16_t count, std::int64_t add) {
    return static_cast<std::uint16_t>(std::clamp<std::int64_t>(count + add, 0, kMaxCount));
}

// Death limits in percent by band of x (food or fodder ratio × 100 plus the season offset).
constexpr std::array<std::array<int, kAnimalKindCount>, 4> kAnimalDeathLimits = {{
    {100, 100, 100, 100}, // x < 21
    {50, 50, 50, 100},    // x < 51
    {5, 5, 5, 10},        // x < 151
    {0, 0, 0, 0},
}};

std::size_t AnimalDeathBand(std::int64_t x) {
    return x < 21 ? 0 : x < 51 ? 1 : x < 151 ? 2 : 3;
}

// Old, men, women, children, small children, newborns.
constexpr std::array<std::array<int, kPersonGroupCount>, 5> kPersonDeathLimits = {{
    {100, 100, 100, 100, 100, 100}, // below 21
    {70, 20, 30, 40, 50, 70},       // 21 to 50
    {20, 5, 10, 10, 20, 30},        // 51 to 85
    {5, 0, 0, 5, 5, 10},            // 86 to 115
    {0, 0, 0, 0, 0, 0},             // 116 and above
}};

std::size_t PersonDeathBand(std::int64_t x) {
    return x < 21 ? 0 : x <= 50 ? 1 : x <= 85 ? 2 : x <= 115 ? 3 : 4;
}

} // namespace

void TVillage::ChangeSeason() {
    const TSeason ending = Season;
    TSeasonFood& step = LastStep;
    step = TSeasonFood{};
    step.FromPot = Food;
    step.Marks = Marks;
    step.Slaughtered = SlaughteredSinceStep;
    SlaughteredSinceStep = {};

    step.FromAnimals = AnimalProducts();
    Food = Food + step.FromAnimals;
    step.Gathered = Gathering();
    Food = Food + step.Gathered;

    switch (ending) {
    case ssAutumn:
        FieldGrowth = FarmingRatio();
        if (Marks[vmGoodAutumnHarvest]) {
            FieldGrowth = static_cast<float>(1.2L * FieldGrowth);
            Marks[vmGoodAutumnHarvest] = false;
        }
        if (Marks[vmVisit]) {
            // A visit's help lasts: the mark is never cleared.
            FieldGrowth = static_cast<float>(1.2L * FieldGrowth);
        }
        if (Marks[vmFrost]) {
            FieldGrowth = static_cast<float>(0.3333L * FieldGrowth);
            Marks[vmFrost] = false;
        }
        step.Harvest = HarvestYield();
        Food = Food + step.Harvest;
        break;
    case ssWinter:
        FieldGrowth = 1.0f;
        GoodsYear();
        break;
    case ssSpring:
    case ssSummer:
        FieldGrowth = FarmingRatio();
        if (Marks[vmGoodSummerHarvest]) {
            FieldGrowth = static_cast<float>(1.2L * FieldGrowth);
            Marks[vmGoodSummerHarvest] = false;
        }
        if (Marks[vmDrought]) {
            FieldGrowth = static_cast<float>(0.5L * FieldGrowth);
            Marks[vmDrought] = false;
        }
        break;
    }

    step.FromReserve = Reserve;
    Food = Food + Reserve;
    step.HouseholdFactor = HouseholdFactor();
    Food = Food * step.HouseholdFactor;
    step.Available = Food;
    const long double consumption = TotalConsumption();
    step.Need = consumption;
    // A village with nobody left eats nothing; its health is 0 rather than a division by zero.
    Health = consumption == 0.0L ? 0.0f : static_cast<float>(Food / consumption);
    SetReserve(Food - consumption);
    step.ReserveLeft = Reserve;
    if (Marks[vmFire]) {
        SetReserve(Reserve * 0.5L);
        step.FireLoss = step.ReserveLeft - Reserve;
        Marks[vmFire] = false;
    }
    Food = 0.0L;

    step.FodderNeed = TotalFodderNeed();
    step.LivestockWork = WorkOutput(wkLivestock);
    step.FodderFactor = FodderFactor();
    if (!Marks[vmGoodHunting]) {
        step.AnimalDeathsDrawn = true;
        AnimalDeaths(ending);
    }
    PersonDeaths(ending);
    Marks[vmEpidemic] = false;

    if (ending == ssWinter) {
        Year = SaturatedAdd(Year, 1);
    }
    Season = NextSeason(ending);
    if (Season == ssSpring) {
        for (const auto& p : persons_) {
            p->GrowOlder();
        }
        AnimalBirths();
    }
    Marks[vmGoodHunting] = false;
    if (Season == ssAutumn) {
        PersonBirths();
    }
}

float TVillage::FarmingRatio() const {
    // Growth follows the share of the work force that farms; with nobody able to work the
    // fields do not grow at all.
    const long double capacity = TotalFieldCapacity();
    if (capacity == 0.0L) {
        return 0.0f;
    }
    return static_cast<float>(WorkOutput(wkFarming) * FieldGrowth * HealthFactor() / capacity);
}

void TVillage::GoodsYear() {
    // A need of nothing counts as fully covered.
    const auto coverage = [this](TGoodsKind kind) {
        const std::uint16_t demand = Trade.Demand(kind);
        if (demand == 0) {
            return 1.0L;
        }
        return std::min(1.0L, static_cast<long double>(Trade.Amount(kind)) / demand);
    };
    const long double jewellery = (coverage(gkSilver) + coverage(gkAmber)) * 0.5L;
    const long double weapons = coverage(gkIron);

    for (int k = 0; k < kGoodsKindCount; ++k) {
        const auto kind = static_cast<TGoodsKind>(k);
        int left =
            Trade.Amount(kind) > Trade.Demand(kind) ? Trade.Amount(kind) - Trade.Demand(kind) : 0;
        left = (2 * left) / 3; // a third of what is left over is lost
        Trade.SetAmount(kind, static_cast<std::uint16_t>(left));
    }
    for (int k = gkSilver; k <= gkIron; ++k) {
        const auto kind = static_cast<TGoodsKind>(k);
        Trade.SetAmount(kind, SaturatedAdd(Trade.Amount(kind), GoodsIncome[kind]));
    }
    Trade.SetAmount(gkJewellery,
                    SaturatedAdd(0, RoundHalfEven(GoodsIncome[gkJewellery] * jewellery)));
    Trade.SetAmount(gkWeapons, SaturatedAdd(0, RoundHalfEven(GoodsIncome[gkWeapons] * weapons)));
}

void TVillage::AnimalDeaths(TSeason ending) {
    const std::int64_t x = RoundHalfEven(FodderFactor() * 100.0L) + SeasonDeathOffset[ending];
    LastStep.AnimalDeathScore = x;
    const auto& limits = kAnimalDeathLimits[AnimalDeathBand(x)];
    TAnimalCounts died{};
    for (std::size_t k = 0; k < kAnimalKindCount; ++k) {
        if (Marks[vmEpidemic]) {
            died[k] = static_cast<std::uint16_t>(Animals[k] / 2);
        } else {
            died[k] = SaturatedAdd(0, PercentOf(Random(limits[k]), Animals[k]));
        }
        Animals[k] = static_cast<std::uint16_t>(Animals[k] - std::min(died[k], Animals[k]));
    }
    if (OnAnimalsDied) {
        OnAnimalsDied(died);
    }
}

void TVillage::PersonDeaths(TSeason ending) {
    ClearDead();
    const std::int64_t x = RoundHalfEven(Health * 100.0L) + SeasonDeathOffset[ending];
    LastStep.PersonDeathScore = x;
    const auto& limits = kPersonDeathLimits[PersonDeathBand(x)];

    std::vector<bool> dies(persons_.size(), false);
    std::vector<std::size_t> dying; // indexes into persons_, in the order they die
    for (int g = 0; g < kPersonGroupCount; ++g) {
        const auto group = static_cast<TPersonGroup>(g);
        std::vector<std::size_t> members;
        for (std::size_t i = 0; i < persons_.size(); ++i) {
            if (InGroup(*persons_[i], group)) {
                members.push_back(i);
            }
        }
        const auto count = static_cast<long double>(members.size());
        std::int64_t n = PercentOf(Random(limits[static_cast<std::size_t>(g)]), count);
        if (Marks[vmEpidemic]) {
            if (group == pgWomen && members.size() >= 2) {
                n = 2;
            } else if (group == pgChildren && members.size() >= 3) {
                n = 3;
            }
        }
        TRemainingMembers remaining(members.size());
        while (n > 0 && remaining.Size() > 0) {
            // Random(count - 1), not count: the group's last member in list order is never
            // chosen while the group has more than one.
            const auto i = static_cast<std::size_t>(Random(static_cast<int>(remaining.Size()) - 1));
            const std::size_t victim = members[remaining.Take(i)];
            dies[victim] = true;
            dying.push_back(victim);
            --n;
        }
    }

    for (std::size_t i : dying) {
        dead_.push_back(std::move(persons_[i]));
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < persons_.size(); ++i) {
        if (!dies[i]) {
            persons_[kept++] = std::move(persons_[i]);
        }
    }
    persons_.resize(kept);

    if (OnPersonsDied) {
        THumanList list;
        for (const auto& p : dead_) {
            list.push_back(p.get());
        }
        OnPersonsDied(list);
    }
}

void TVillage::AnimalBirths() {
    TAnimalCounts born{};
    for (std::size_t k = 0; k < kAnimalKindCount; ++k) {
        // The fodder factor is taken anew for each kind: the kinds born before count.
        const long double base =
            Animals[k] <= 1 ? 0.0L
                            : static_cast<long double>(FodderFactor()) * BirthRate[k] * Animals[k];
        const auto v = static_cast<float>((Random(20) - 10) * 0.01L);
        std::int64_t n = RoundHalfEven(base + base * v);
        if (Marks[vmGoodHunting] && k == akPig) {
            n += 5;
        }
        const std::uint16_t before = Animals[k];
        Animals[k] = SaturatedAdd(Animals[k], n);
        born[k] = static_cast<std::uint16_t>(Animals[k] - before);
    }
    if (OnAnimalsBorn) {
        OnAnimalsBorn(born);
    }
}

void TVillage::PersonBirths() {
    const int women = WomenCount();
    const int b = women / 2 + Random(2) - 1;
    const int n = (3 * b) / 4; // truncated toward zero: 0 when b is -1

    THumanList newborns;
    for (int i = 0; i < n && persons_.size() < kMaxCount; ++i) {
        const auto sex = static_cast<std::uint8_t>(Random(2));
        persons_.push_back(std::make_unique<THumanInfo>(sex, 0, wkNone, QString()));
        newborns.push_back(persons_.back().get());
    }
    if (OnPersonsBorn) {
        OnPersonsBorn(newborns);
    }
}
