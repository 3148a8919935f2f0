// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing a picture from its SVG document at the size the game shows it: the opening picture
// (640 × 480, the largest) and the busiest pages (the village, the council hall) at the scales
// of 1024 × 768 (1.6), 1920 × 1080 (2.25) and 3840 × 2160 (4.5). Each run reads, draws and
// flattens the document as the game does on a picture's first showing; "cached" is a second
// showing of a small picture (a face; pages are not cached), and "bitmap" the 640 × 480 BMP
// read at scale 1.
#include "controls/gamepicture.h"
#include "controls/gamescale.h"
#include "controls/imagelist.h"
#include "settings/settings.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

const char* const kPictures[] = {"Intropic.bmp", "viautumn.bmp", "Consult.bmp", "face0.bmp"};

void Scale(benchmark::State& state) {
    SetGameScale(static_cast<qreal>(state.range(1)) / 100);
    state.SetLabel(kPictures[state.range(0)]);
}

void BM_DrawPictureFromDocument(benchmark::State& state) {
    Scale(state);
    const QString name = QString::fromLatin1(kPictures[state.range(0)]);
    QSize size;
    for (auto _ : state) {
        ClearPictureCache();
        const QImage picture = LoadGamePicture(name);
        size = picture.size();
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.counters["width"] = size.width();
    state.counters["height"] = size.height();
}
BENCHMARK(BM_DrawPictureFromDocument)
    ->ArgsProduct({{0, 1, 2}, {160, 225, 450}})
    ->Unit(benchmark::kMillisecond);

void BM_ReadBitmap(benchmark::State& state) {
    Scale(state);
    const QString name = QString::fromLatin1(kPictures[state.range(0)]);
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadGamePicture(name).constBits());
    }
}
BENCHMARK(BM_ReadBitmap)->Args({0, 100})->Unit(benchmark::kMillisecond);

void BM_CachedPicture(benchmark::State& state) {
    Scale(state);
    const QString name = QString::fromLatin1(kPictures[state.range(0)]);
    ClearPictureCache();
    benchmark::DoNotOptimize(LoadGamePicture(name).constBits());
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadGamePicture(name).constBits());
    }
}
BENCHMARK(BM_CachedPicture)->Args({3, 225})->Unit(benchmark::kMicrosecond);

// The main window's five image lists (animals, status, persons, bubbles, goods: 24 pictures),
// as it loads them at start, at 1 (the BMPs) and drawn from their documents at 2.25.
void BM_LoadMainImageLists(benchmark::State& state) {
    SetGameScale(static_cast<qreal>(state.range(0)) / 100);
    const QRgb magenta = qRgb(255, 0, 255);
    for (auto _ : state) {
        ClearPictureCache();
        const auto animals =
            LoadImageList(magenta, {"komini", "grismini", "farmini", "honamini", "slaktku",
                                    "slaktgris", "slaktsau", "splatt3"});
        const auto status =
            LoadImageList(qRgb(0, 0, 255), {"status1", "status2", "status3", "status4"});
        const auto persons = LoadImageList(qRgb(255, 255, 255), {"male3", "female3", "child3"});
        const auto bubbles = LoadImageList(magenta, {"bubbla1", "bubbla2", "bubbla3"});
        const auto goods = LoadImageList(
            magenta, {"i_iron", "i_weap", "i_furs", "i_silver", "i_jewel", "i_barnst"});
        benchmark::DoNotOptimize(goods->Count());
    }
}
BENCHMARK(BM_LoadMainImageLists)->Arg(100)->Arg(225)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Settings().PicsPath = QStringLiteral(VALDRASK_GAME_DIR "/Bilder/");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
