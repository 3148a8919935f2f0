// Writing the village to a save file and reading it back.
#include "village/village.h"
#include "village/villagestream.h"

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
