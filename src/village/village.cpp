// SPDX-License-Identifier: GPL-3.0-or-later
#include "village/village.h"

#include "platform/random.h"
#include "platform/rounding.h"

#include <algorithm>
#include <cmath>

// Indexed by TAnimalKind (cow, pig, sheep, hen). Of the living animals only cows and hens give
// food each season, so the start herd gives AnimalProducts 8 × 0.1 + 15 × 0.001 = 0.815.
const std::array<long double, kAnimalKindCount> AnimalProduct = {0.1L, 0.0L, 0.0L, 0.001L};
const std::array<long double, kAnimalKindCount> MeatYield = {4.0L, 1.0L, 1.0L, 0.2L};
const std::array<float, kAnimalKindCount> BirthRate = {1.0f, 2.0f, 1.0f, 2.0f};
// With the start herd the fodder need is 8 × 1 + 7 × 0.1 + 9 × 0.01 + 15 × 0.2 = 11.79, which
// FodderFactor weighs against the herders' work.
const std::array<long double, kAnimalKindCount> FodderNeed = {1.0L, 0.1L, 0.01L, 0.2L};
// Indexed by Season and multiplied into Gathering, so the same hunting and fishing work yields
// between one and two times as much depending on the season.
const std::array<long double, kSeasonCount> SeasonGatherFactor = {2.0L, 1.0L, 1.5L, 1.5L};
// Signed per season, so a season can raise or lower the death scores that TSeasonFood records.
const std::array<std::int8_t, kSeasonCount> SeasonDeathOffset = {0, -10, 0, 10};

namespace {

// One founder as listed in kFounders; the constructor turns the UTF-16 name into a QString when it
// creates the person.
struct TFounder {
    std::uint8_t sex;
    std::uint8_t age;
    const char16_t* name;
};

// The 37 people every new village begins with: the men first, then the women.
constexpr TFounder kFounders[] = {
    {sxMale, 48, u"Tor"}, {sxMale, 39, u"Thorbjørn"}, {sxMale, 36, u"Styrbjørn"},
    {sxMale, 32, u""},    {sxMale, 30, u""},          {sxMale, 26, u""},
    {sxMale, 24, u""},    {sxMale, 22, u""},          {sxMale, 17, u""},
    {sxMale, 15, u""},    {sxMale, 14, u""},          {sxMale, 11, u""},
    {sxMale, 8, u""},     {sxMale, 6, u""},           {sxMale, 4, u""},
    {sxMale, 2, u""},     {sxMale, 1, u""},           {sxMale, 0, u""},
    {sxMale, 0, u""},     {sxFemale, 50, u"Ulla"},    {sxFemale, 47, u""},
    {sxFemale, 40, u""},  {sxFemale, 38, u""},        {sxFemale, 35, u""},
    {sxFemale, 31, u""},  {sxFemale, 29, u""},        {sxFemale, 25, u""},
    {sxFemale, 23, u""},  {sxFemale, 21, u""},        {sxFemale, 16, u""},
    {sxFemale, 14, u""},  {sxFemale, 11, u""},        {sxFemale, 8, u""},
    {sxFemale, 5, u""},   {sxFemale, 3, u""},         {sxFemale, 1, u""},
    {sxFemale, 0, u""},
};

// The start herd in TAnimalKind order: 8 cows, 7 pigs, 9 sheep and 15 hens.
constexpr TAnimalCounts kStartAnimals = {8, 7, 9, 15};

// One start goods set: CreateForCountry puts goods into Trade as both amount and demand, and
// copies income into GoodsIncome.
struct TGoodsSet {
    std::array<std::uint16_t, kGoodsKindCount> goods;
    std::array<std::uint16_t, kGoodsKindCount> income;
};

// Each country's three start sets: goods held (and needed), and goods made each winter.
constexpr TGoodsSet kCountrySets[kCountryCount][3] = {
    {{{2, 3, 2, 1, 1, 1}, {0, 0, 5, 3, 2, 0}},
     {{1, 1, 2, 1, 2, 3}, {0, 2, 3, 5, 0, 0}},
     {{1, 1, 1, 4, 2, 1}, {0, 0, 3, 1, 3, 3}}},
    {{{1, 1, 1, 1, 2, 4}, {0, 0, 3, 5, 2, 1}},
     {{2, 4, 1, 1, 1, 1}, {0, 0, 3, 2, 3, 2}},
     {{1, 1, 2, 4, 1, 2}, {0, 0, 5, 2, 1, 3}}},
    {{{3, 2, 1, 3, 1, 1}, {0, 7, 0, 0, 4, 2}},
     {{4, 1, 1, 3, 1, 1}, {0, 2, 0, 0, 6, 4}},
     {{5, 2, 1, 1, 1, 1}, {0, 4, 0, 0, 4, 4}}},
};

} // namespace

// Dispatches to the person's own age and sex tests; a value outside TPersonGroup matches nobody.
bool InGroup(const THumanInfo& person, TPersonGroup group) {
    switch (group) {
    case pgOld:
        return person.IsOld();
    case pgMen:
        return person.IsMan();
    case pgWomen:
        return person.IsWoman();
    case pgChildren:
        return person.IsChild();
    case pgSmallChildren:
        return person.IsSmallChild();
    case pgNewborns:
        return person.IsNewborn();
    }
    return false;
}

// The percentage is scaled by 0.01 in long double before rounding, so the product is never
// truncated as an integer; 50 % of 7 is 3.5 before RoundHalfEven.
std::int64_t PercentOf(int percent, long double count) {
    return RoundHalfEven(percent * 0.01L * count);
}

// Founders are appended in kFounders order, each with work kind wkNone; this constructor sets no
// goods, CreateForCountry adds them.
TVillage::TVillage() {
    for (const TFounder& f : kFounders) {
        persons_.push_back(
            std::make_unique<THumanInfo>(f.sex, f.age, wkNone, QString::fromUtf16(f.name)));
    }
    Animals = kStartAnimals;
}

TVillage::~TVillage() = default;

std::unique_ptr<TVillage> TVillage::CreateForCountry(int country) {
    auto village = std::make_unique<TVillage>();
    // An out-of-range country is clamped, so 7 picks country 2 and -1 picks country 0; Random(3)
    // then chooses among that country's three sets.
    const TGoodsSet& set = kCountrySets[std::clamp(country, 0, kCountryCount - 1)][Random(3)];
    for (int k = 0; k < kGoodsKindCount; ++k) {
        const auto kind = static_cast<TGoodsKind>(k);
        village->Trade.SetAmount(kind, set.goods[static_cast<std::size_t>(k)]);
        village->Trade.SetDemand(kind, set.goods[static_cast<std::size_t>(k)]);
    }
    village->GoodsIncome = set.income;
    return village;
}

// Each call makes one pass over the living persons; the dead are never counted here.
int TVillage::GroupCount(TPersonGroup group) const {
    return static_cast<int>(std::count_if(persons_.begin(), persons_.end(),
                                          [group](const auto& p) { return InGroup(*p, group); }));
}

THumanInfo* TVillage::GroupMember(TPersonGroup group, int i) const {
    if (i < 0) {
        return nullptr;
    }
    for (const auto& p : persons_) {
        // i is decremented only for persons in the group, because && short-circuits, so i = 2
        // returns the third matching person; an i past the last member falls through to nullptr.
        if (InGroup(*p, group) && i-- == 0) {
            return p.get();
        }
    }
    return nullptr;
}

int TVillage::DeadMenCount() const {
    return static_cast<int>(
        std::count_if(dead_.begin(), dead_.end(), [](const auto& p) { return p->IsMan(); }));
}

int TVillage::DeadWomenCount() const {
    return static_cast<int>(
        std::count_if(dead_.begin(), dead_.end(), [](const auto& p) { return p->IsWoman(); }));
}

// Sums over the living only; an empty village gives 0, which also makes SetReserve's limit and
// HarvestYield 0.
long double TVillage::TotalConsumption() const {
    long double sum = 0.0L;
    for (const auto& p : persons_) {
        sum += p->Consumption();
    }
    return sum;
}

long double TVillage::TotalFieldCapacity() const {
    long double sum = 0.0L;
    for (const auto& p : persons_) {
        sum += p->FieldCapacity();
    }
    return sum;
}

long double TVillage::TotalHouseCapacity() const {
    long double sum = 0.0L;
    for (const auto& p : persons_) {
        sum += p->HouseCapacity();
    }
    return sum;
}

// Bands Health into five steps: Health 0.7 is below 0.86 and gives 0.9, and a Health of 1.16 or
// more gives a 10 % bonus.
float TVillage::HealthFactor() const {
    const long double h = Health;
    if (h < 0.31L) {
        return 0.1f;
    }
    if (h < 0.61L) {
        return 0.5f;
    }
    if (h < 0.86L) {
        return 0.9f;
    }
    if (h < 1.16L) {
        return 1.0f;
    }
    return 1.1f;
}

// kind is compared with each person's WorkKind, and the summed work capacity is scaled by
// HealthFactor: three workers of capacity 1 at Health 0.5 give 3 × 0.5 = 1.5.
long double TVillage::WorkOutput(int kind) const {
    long double sum = 0.0L;
    for (const auto& p : persons_) {
        if (p->WorkKind == kind) {
            sum += p->WorkCapacity();
        }
    }
    return sum * HealthFactor();
}

long double TVillage::AnimalProducts() const {
    long double sum = 0.0L;
    for (int k = 0; k < kAnimalKindCount; ++k) {
        sum += Animals[static_cast<std::size_t>(k)] * AnimalProduct[static_cast<std::size_t>(k)];
    }
    return sum;
}

long double TVillage::TotalFodderNeed() const {
    long double sum = 0.0L;
    for (int k = 0; k < kAnimalKindCount; ++k) {
        sum += Animals[static_cast<std::size_t>(k)] * FodderNeed[static_cast<std::size_t>(k)];
    }
    return sum;
}

float TVillage::FodderFactor() const {
    const long double need = TotalFodderNeed();
    // A herd with no fodder need gives r = 0 and so the lowest band, 0.2. Work 5 against need 10
    // gives r = 0.5, returned as it is; r from 0.8 up to 1.2 counts as fully covered, and 1.2 or
    // more gives 1.1.
    const long double r = need == 0.0L ? 0.0L : WorkOutput(wkLivestock) / need;
    if (r < 0.2L) {
        return 0.2f;
    }
    if (r < 0.8L) {
        return static_cast<float>(r);
    }
    if (r < 1.2L) {
        return 1.0f;
    }
    return 1.1f;
}

float TVillage::HouseholdFactor() const {
    const long double capacity = TotalHouseCapacity();
    // With no house capacity the result is 0, below the 0.5 floor that the band otherwise keeps.
    if (capacity == 0.0L) {
        return 0.0f;
    }
    // Household work is measured against 40 % of the house capacity and shifted by 0.5: work 4
    // with capacity 20 gives 4 / 8 + 0.5 = 1.0, then the result is held to 0.5 … 1.4.
    const float f = static_cast<float>(WorkOutput(wkHousehold) / (0.4L * capacity) + 0.5L);
    if (f < 0.5L) {
        return 0.5f;
    }
    if (f > 1.4L) {
        return 1.4f;
    }
    return f;
}

long double TVillage::Gathering() const {
    return WorkOutput(wkHuntingFishing) * HealthFactor() * SeasonGatherFactor[Season];
}

long double TVillage::HarvestYield() const {
    // The test is written as !(FieldGrowth > 0), so a NaN growth also yields no harvest; outside
    // autumn the harvest is always 0.
    if (Season != ssAutumn || !(FieldGrowth > 0.0f)) {
        return 0.0L;
    }
    // The cube root damps growth: FieldGrowth 8 gives 2 × the village's seasonal consumption, and
    // FieldGrowth 1 gives exactly one season's consumption.
    return std::pow(static_cast<long double>(FieldGrowth), 1.0L / 3.0L) * TotalConsumption();
}

long double TVillage::Prosperity() const {
    const int deadMen = DeadMenCount();
    const int men = deadMen + MenCount();
    // a is the share of all men, living and dead, who are still alive: 9 living and 3 dead give 1
    // - 3/12 = 0.75. With no men at all it is 0, which makes the whole product 0; b works the same
    // way for women.
    const long double a = men == 0 ? 0.0L : 1.0L - static_cast<long double>(deadMen) / men;
    const int deadWomen = DeadWomenCount();
    const int women = deadWomen + WomenCount();
    const long double b = women == 0 ? 0.0L : 1.0L - static_cast<long double>(deadWomen) / women;
    return a * Health * b;
}

void TVillage::Slaughter(int cows, int pigs, int sheep, int hens) {
    const std::array<int, kAnimalKindCount> asked = {cows, pigs, sheep, hens};
    for (int k = 0; k < kAnimalKindCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Each request is clamped to 0 … held, so a negative count slaughters nothing, and asking
        // for 10 of 8 cows takes 8 and adds 8 × 4 = 32 food.
        const int n = std::clamp(asked[i], 0, int{Animals[i]});
        Animals[i] = static_cast<std::uint16_t>(Animals[i] - n);
        SlaughteredSinceStep[i] = static_cast<std::uint16_t>(SlaughteredSinceStep[i] + n);
        Food = Food + n * MeatYield[i];
    }
}

void TVillage::SetReserve(long double value) {
    // The reserve is held to 0 … twice the village's seasonal consumption, so a village without
    // persons can keep no reserve.
    const long double limit = TotalConsumption() * 2.0L;
    if (value < 0.0L) {
        Reserve = 0.0L;
    } else if (value > limit) {
        Reserve = limit;
    } else {
        Reserve = value;
    }
}

float TVillage::AverageRating() const {
    // The number of season changes since the game began in autumn 852.
    static constexpr std::array<int, kSeasonCount> kOffset = {0, 1, -2, -1};
    const int n = (int{Year} - kFirstYear) * 4 + kOffset[Season];
    // This also covers a Year before kFirstYear, so the division never runs with n ≤ 0.
    if (n <= 0) {
        return 0.0f;
    }
    return static_cast<float>(static_cast<long double>(RatingSum) / n);
}

std::int32_t TVillage::ScoreFactor() const {
    // Computed in int, because the uint16_t animal counts promote to int before they are
    // multiplied.
    return 20 * (int{Year} - kFirstYear) + 50 * MenCount() + 50 * WomenCount() + 20 * ChildCount() +
           20 * SmallChildCount() + 10 * OldCount() + 30 * Animals[akCow] + 10 * Animals[akPig] +
           10 * Animals[akSheep] + 2 * Animals[akHen];
}

int TVillage::Score() const {
    // The average rating weighs the village's worth, so a village with no season changes yet
    // scores 0 because AverageRating is 0.
    return static_cast<int>(
        RoundHalfEven(static_cast<long double>(AverageRating()) * ScoreFactor()));
}
