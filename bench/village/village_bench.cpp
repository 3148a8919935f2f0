// SPDX-License-Identifier: GPL-3.0-or-later
// The season step for the start village and for much larger ones, to see how its cost
// grows with the number of persons, in a fed season and in a hungry one.
#include "platform/random.h"
#include "village/village.h"

#include <benchmark/benchmark.h>

namespace {

// A start village grown to `persons` by copies of its own people, spread over the work kinds
// and fed well enough to live through the step.
std::unique_ptr<TVillage> Village(int persons) {
    auto v = TVillage::CreateForCountry(0);
    const int founders = v->PersonCount();
    for (int i = founders; i < persons; ++i) {
        const THumanInfo* model = v->Persons(i % founders);
        v->AddPerson(std::make_unique<THumanInfo>(model->Sex, model->Age, wkNone, QString()));
    }
    for (int i = 0; i < v->PersonCount(); ++i) {
        v->Persons(i)->WorkKind = static_cast<std::uint8_t>(1 + i % 4);
    }
    const std::uint16_t herd = static_cast<std::uint16_t>(std::min(60000, persons));
    v->Animals = {herd, herd, herd, herd};
    v->SetReserve(v->TotalConsumption());
    return v;
}

void BM_ChangeSeason(benchmark::State& state) {
    RandSeed(1);
    const int persons = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto v = Village(persons);
        v->Season = static_cast<TSeason>(state.iterations() % kSeasonCount);
        state.ResumeTiming();
        v->ChangeSeason();
        benchmark::DoNotOptimize(v->Health);
    }
    state.SetComplexityN(state.range(0));
}

// A hungry season: a small reserve and nobody bringing food in, so up to the whole of each
// group may die, drawn one by one. The draw grows with the group, not group × victims.
void BM_FamineDeaths(benchmark::State& state) {
    const int persons = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        RandSeed(1); // the same deaths every time
        auto v = Village(persons);
        v->Season = ssSpring;
        v->SetReserve(0.2L * v->TotalConsumption());
        for (int i = 0; i < v->PersonCount(); ++i) {
            v->Persons(i)->WorkKind = wkHousehold; // nobody brings food in
        }
        state.ResumeTiming();
        v->ChangeSeason();
        benchmark::DoNotOptimize(v->Health);
        state.counters["died"] = persons - v->PersonCount();
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_FamineDeaths)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(60000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

BENCHMARK(BM_ChangeSeason)
    ->Arg(37)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

BENCHMARK_MAIN();
