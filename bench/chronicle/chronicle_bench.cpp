// SPDX-License-Identifier: GPL-3.0-or-later
// The chronicle's graphs painted with QPainter as the window shows them (800 × 330) for a
// reign of 12, 100 and 1000 seasons, and the saga and turns made from the same history: the
// figures that decided for our own painting over a chart library.
#include "chronicle/charts.h"
#include "chronicle/reigntext.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// A reign that rises and falls, with a fire every few years.
TReignHistory Reign(int seasons) {
    TReignHistory history;
    for (int i = 0; i < seasons; ++i) {
        TSeasonHistory h;
        h.Season = static_cast<TSeason>(i % kSeasonCount);
        h.Year = static_cast<std::uint16_t>(kFirstYear + (i + 3) / 4);
        const int wave = 10 + (i * 7) % 13;
        h.Persons = {3, static_cast<std::uint16_t>(wave), 9, 8, 6, 3};
        h.Animals = {static_cast<std::uint16_t>(wave / 2), 7, 9, 15};
        h.Available = static_cast<float>(20 + (i * 5) % 17);
        h.Need = 23.3f;
        h.Reserve = static_cast<float>((i * 3) % 40);
        h.Health = h.Available / h.Need;
        h.Goods = {1, 2, 3, 1, 2, 1};
        h.Rating = static_cast<float>(0.5 + (i % 9) * 0.1);
        h.PersonsDied = static_cast<std::uint16_t>(h.Available < h.Need ? 2 : 0);
        h.Marks = static_cast<std::uint8_t>(i % 11 == 5 ? 1U << vmFire : 0U);
        h.FireLoss = i % 11 == 5 ? 8.0f : 0.0f;
        history.push_back(h);
    }
    return history;
}

void PaintGraphs(benchmark::State& state) {
    const TReignHistory history = Reign(static_cast<int>(state.range(0)));
    const std::vector<TChart> charts = ReignCharts(history);
    QImage image(800, 330, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        PaintCharts(painter, QRectF(0, 0, 800, 330), charts, history);
    }
}
BENCHMARK(PaintGraphs)->Arg(12)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void SagaAndTurns(benchmark::State& state) {
    const TReignHistory history = Reign(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(SagaParagraphs(history, QStringLiteral("Sigrid")));
        benchmark::DoNotOptimize(TurningPoints(history));
    }
}
BENCHMARK(SagaAndTurns)->Arg(12)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv); // fonts for the painter
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
