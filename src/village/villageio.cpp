// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the village to a save file and reading it back.
#include "village/village.h"
#include "village/villagestream.h"

#include <cmath>

namespace {

void WritePersons(TVillageStream& stream, int count, THumanInfo* (TVillage::*at)(int) const,
                  const TVillage& village) {
    if (count > kMaxCount) {
        throw EVillageFileError(kWriteFailed);
    }
    stream.WriteWord(static_cast<std::uint16_t>(count));
    for (int i = 0; i < count; ++i) {
        (village.*at)(i)->SaveToStream(stream);
    }
}

// The largest amount of food, health, growth or rating sum a file may hold. No village of up to
// 65 535 persons and animals comes near it; a larger, negative, infinite or NaN value can only
// come from a damaged or crafted file, and would lead the season step and the score into
// conversions without a defined result.
constexpr long double kLargestStoredValue = 1.0e12L;

bool Plausible(long double value) {
    return std::isfinite(value) && value >= 0.0L && value <= kLargestStoredValue;
}

} // namespace

void TVillage::SaveToStream(TVillageStream& stream) const {
    WritePersons(stream, PersonCount(), &TVillage::Persons, *this);
    WritePersons(stream, DeadCount(), &TVillage::Dead, *this);
    stream.WriteSingle(Health);
    for (std::uint16_t n : Animals) {
        stream.WriteWord(n);
    }
    stream.WriteSeason(Season);
    stream.WriteWord(Year);
    stream.WriteExtended(Food);
    stream.WriteExtended(Reserve);
    stream.WriteSingle(FieldGrowth);
    for (std::uint16_t n : GoodsIncome) {
        stream.WriteWord(n);
    }
    stream.WriteSingle(RatingSum);
    try {
        Trade.SaveToStream(stream.Device());
    } catch (const ETradeError&) {
        throw EVillageFileError(kWriteFailed);
    }
}

void TVillage::LoadFromStream(TVillageStream& stream) {
    const auto readPersons = [&stream] {
        TOwnedPersons list;
        const std::uint16_t n = stream.ReadWord();
        list.reserve(n);
        for (int i = 0; i < n; ++i) {
            list.push_back(THumanInfo::CreateFromStream(stream));
        }
        return list;
    };
    TOwnedPersons persons = readPersons();
    TOwnedPersons dead = readPersons();
    const float health = stream.ReadSingle();
    TAnimalCounts animals{};
    for (std::uint16_t& n : animals) {
        n = stream.ReadWord();
    }
    const TSeason season = stream.ReadSeason();
    const std::uint16_t year = stream.ReadWord();
    const long double food = stream.ReadExtended();
    const long double reserve = stream.ReadExtended();
    const float fieldGrowth = stream.ReadSingle();
    std::array<std::uint16_t, kGoodsKindCount> income{};
    for (std::uint16_t& n : income) {
        n = stream.ReadWord();
    }
    const float ratingSum = stream.ReadSingle();
    for (const long double value :
         {static_cast<long double>(health), food, reserve, static_cast<long double>(fieldGrowth),
          static_cast<long double>(ratingSum)}) {
        if (!Plausible(value)) {
            throw EVillageFileError(kFileDamaged);
        }
    }
    TTrade trade;
    try {
        trade.LoadFromStream(stream.Device());
    } catch (const ETradeError&) {
        throw EVillageFileError(kFileDamaged);
    }

    // Everything was read: only now does the village change.
    persons_ = std::move(persons);
    dead_ = std::move(dead);
    Health = health;
    Animals = animals;
    Season = season;
    Year = year;
    Food = food;
    Reserve = reserve;
    FieldGrowth = fieldGrowth;
    GoodsIncome = income;
    RatingSum = ratingSum;
    Trade = trade;
}
