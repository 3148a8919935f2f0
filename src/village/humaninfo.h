// SPDX-License-Identifier: GPL-3.0-or-later
// One person of the village: sex, age, name and work kind, with the food and work rates
// of the person's age class.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

class TVillageStream;

enum TAgeClass : std::uint8_t {
    acNewborn,    // age 0
    acSmallChild, // 1 to 5
    acChild,      // 6 to 15
    acAdult,      // 16 to 40
    acOld,        // 41 and above
};
constexpr int kAgeClassCount = 5;

enum TSex : std::uint8_t { sxMale, sxFemale };

enum TWorkKind : std::uint8_t {
    wkNone,
    wkLivestock,
    wkHousehold,
    wkHuntingFishing,
    wkFarming,
};
constexpr int kWorkKindCount = 5;

TAgeClass AgeClassOf(int age);

class THumanInfo {
  public:
    THumanInfo(std::uint8_t sex, std::uint8_t age, std::uint8_t workKind, QString name);
    virtual ~THumanInfo() = default;

    static std::unique_ptr<THumanInfo> CreateFromStream(TVillageStream& stream);

    virtual void LoadFromStream(TVillageStream& stream);
    virtual void SaveToStream(TVillageStream& stream) const;

    TAgeClass AgeClass() const { return AgeClassOf(Age); }
    bool IsNewborn() const { return AgeClass() == acNewborn; }
    bool IsSmallChild() const { return AgeClass() == acSmallChild; }
    bool IsChild() const { return AgeClass() == acChild; }
    bool IsAdult() const { return AgeClass() == acAdult; }
    bool IsOld() const { return AgeClass() == acOld; }
    bool IsMan() const { return Sex == sxMale && IsAdult(); }
    bool IsWoman() const { return Sex == sxFemale && IsAdult(); }

    // Food eaten per season, and work capacity in the fields (kinds 0, 1, 3, 4) and in the
    // household (kind 2).
    long double Consumption() const;
    long double FieldCapacity() const;
    long double HouseCapacity() const;
    long double WorkCapacity() const;

    // One year older; an age stays at 255 rather than wrap.
    void GrowOlder();

    std::uint8_t Sex;
    std::uint8_t Age;
    QString Name;
    std::uint8_t WorkKind;
};
