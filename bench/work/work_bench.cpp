// SPDX-License-Identifier: GPL-3.0-or-later
// Repainting the work division divider with 100 tokens on it: one step of a drag (the
// tokens move, and only their old and new places are painted again) and a full repaint.
// Runs headless; the figures include Qt's own paint and flush of the dirty region.
#include "controls/imagelist.h"
#include "village/village.h"
#include "work/human.h"
#include "work/humancontainer.h"
#include "work/humancontainerii.h"
#include "work/humandivider.h"
#include "work/slaughterscreen.h"
#include "work/workscreen.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

constexpr int kTokens = 100;

// A village of 100 children and adults spread over the four work areas, shown on screen.
struct TScene {
    TScene() {
        village.ClearPersons();
        for (int i = 0; i < kTokens; ++i) {
            const auto age = static_cast<std::uint8_t>(i % 3 == 0 ? 10 : 25);
            village.AddPerson(std::make_unique<THumanInfo>(static_cast<std::uint8_t>(i % 2), age,
                                                           wkNone, QStringLiteral("X")));
        }
        images = std::make_unique<TImageList>(QSize(32, 46)); // the person pictures
        for (int i = 0; i < 3; ++i) {
            QImage picture(32, 46, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv(i * 100, 200, 200));
            images->Add(picture, qRgb(255, 0, 255));
        }
        screen = std::make_unique<TWorkScreen>(images.get());
        screen->BuildTokens(village);
        for (std::size_t i = 0; i < screen->HumanTokens().size(); ++i) {
            screen->HumanTokens()[i]->SetContainer(screen->WorkArea(1 + static_cast<int>(i % 4)));
        }
        screen->SyncWorkTokens();
        screen->show();
        static_cast<void>(QTest::qWaitForWindowExposed(screen.get()));
        QCoreApplication::processEvents();
    }

    // Selects `count` tokens and presses on the first, so the next moves drag them all.
    QPoint StartDrag(int count) {
        THumanDivider* divider = screen->WorkDivider();
        divider->DeselectAll();
        for (int i = 0; i < count; ++i) {
            screen->HumanTokens()[static_cast<std::size_t>(i)]->SetSelected(true);
        }
        const QPoint start = screen->HumanTokens()[0]->BoundsRect.ToQRect().center();
        QTest::mousePress(divider, Qt::LeftButton, Qt::NoModifier, start);
        QTest::mouseMove(divider, start + QPoint(20, 20)); // past the drag distance
        QCoreApplication::processEvents();
        return start + QPoint(20, 20);
    }

    TVillage village;
    std::unique_ptr<TImageList> images;
    std::unique_ptr<TWorkScreen> screen;
};

void BM_DragStep(benchmark::State& state) {
    TScene scene;
    QWidget* divider = scene.screen->WorkDivider();
    const QPoint at = scene.StartDrag(static_cast<int>(state.range(0)));
    int flip = 1;
    for (auto _ : state) {
        flip = -flip;
        QTest::mouseMove(divider, at + QPoint(3 * flip, 2 * flip));
        QCoreApplication::processEvents();
    }
    QTest::mouseRelease(divider, Qt::LeftButton, Qt::NoModifier, at);
    state.SetLabel(std::to_string(state.range(0)) + " of 100 tokens dragged");
}
// A season change on the slaughter screen of a big village: a twentieth of each herd dies (the
// oldest tokens go), as many are born, and the pen of living animals is laid out again. The
// work grows with the herds, not with herds × deaths.
void BM_HerdTurnover(benchmark::State& state) {
    const auto herd = static_cast<std::uint16_t>(state.range(0));
    TImageList images(QSize(29, 40));
    for (int i = 0; i < 8; ++i) {
        QImage picture(29, 40, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(i * 40, 200, 200));
        images.Add(picture, qRgb(255, 0, 255));
    }
    TSlaughterScreen screen(&images);
    TVillage village;
    village.Animals = {herd, herd, herd, herd};
    screen.BuildTokens(village);
    const auto change = static_cast<std::uint16_t>(herd / 20);
    const TAnimalCounts counts = {change, change, change, change};
    for (auto _ : state) {
        screen.AnimalsDied(counts);
        screen.AnimalsBorn(counts);
        screen.ArrangeLivePen();
    }
    state.SetComplexityN(state.range(0));
    state.SetLabel(std::to_string(herd) + " of each kind, " + std::to_string(change) +
                   " die and are born");
}
BENCHMARK(BM_HerdTurnover)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

BENCHMARK(BM_DragStep)->Arg(1)->Arg(25)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_FullRepaint(benchmark::State& state) {
    TScene scene;
    QWidget* divider = scene.screen->WorkDivider();
    for (auto _ : state) {
        divider->update();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
