// SPDX-License-Identifier: GPL-3.0-or-later
#include "village/humaninfo.h"

#include "village/villagestream.h"

#include <array>

namespace {

// Rate columns: newborn, small child, child, adult man, adult woman, old.
constexpr std::array<long double, 6> kConsumption = {0.1L, 0.4L, 0.6L, 1.0L, 0.7L, 0.5L};
// Columns as RateColumn picks them; a zero means that class does no work of that kind.
constexpr std::array<long double, 6> kFieldCapacity = {0.0L, 0.0L, 0.5L, 1.0L, 0.7L, 0.0L};
constexpr std::array<long double, 6> kHouseCapacity = {0.0L, 0.0L, 0.5L, 0.5L, 1.0L, 0.0L};

// Adults split by sex into columns 3 and 4, the old take column 5, and the younger classes use
// their own value 0 to 2. A woman of 30 gets column 4: food 0.7, field 0.7, household 1.0.
std::size_t RateColumn(const THumanInfo& h) {
    switch (h.AgeClass()) {
    case acAdult:
        return h.Sex == sxFemale ? 4 : 3;
    case acOld:
        return 5;
    default:
        return h.AgeClass();
    }
}

} // namespace

// Boundaries as traced: 0 and below newborn, 5 small child, 6 child, 40 adult, 41 old.
TAgeClass AgeClassOf(int age) {
    if (age <= 0) {
        return acNewborn;
    }
    if (age <= 5) {
        return acSmallChild;
    }
    if (age <= 15) {
        return acChild;
    }
    if (age <= 40) {
        return acAdult;
    }
    return acOld;
}

THumanInfo::THumanInfo(std::uint8_t sex, std::uint8_t age, std::uint8_t workKind, QString name)
    : Sex(sex), Age(age), Name(std::move(name)), WorkKind(workKind) {
}

// The values passed here are placeholders; LoadFromStream overwrites every field.
std::unique_ptr<THumanInfo> THumanInfo::CreateFromStream(TVillageStream& stream) {
    auto person = std::make_unique<THumanInfo>(sxMale, 0, wkNone, QString());
    person->LoadFromStream(stream);
    return person;
}

// Reads in the same order SaveToStream writes; changing one means changing both.
void THumanInfo::LoadFromStream(TVillageStream& stream) {
    Sex = stream.ReadSex();
    Age = stream.ReadByte();
    Name = stream.ReadString();
    WorkKind = stream.ReadWorkKind();
}

void THumanInfo::SaveToStream(TVillageStream& stream) const {
    stream.WriteByte(Sex);
    stream.WriteByte(Age);
    stream.WriteString(Name);
    stream.WriteWorkKind(WorkKind);
}

long double THumanInfo::Consumption() const {
    return kConsumption[RateColumn(*this)];
}
long double THumanInfo::FieldCapacity() const {
    return kFieldCapacity[RateColumn(*this)];
}
long double THumanInfo::HouseCapacity() const {
    return kHouseCapacity[RateColumn(*this)];
}

long double THumanInfo::WorkCapacity() const {
    // Household workers use the household rate and every other kind, wkNone included, the field
    // rate.
    return WorkKind == wkHousehold ? HouseCapacity() : FieldCapacity();
}

void THumanInfo::GrowOlder() {
    if (Age < 255) {
        ++Age;
    }
}
