// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures at other scales than 1: drawn from their documents at the resolution shown, keyed
// exactly, zones read in logical coordinates, and drawn anew when the scale changes.
#include "controls/customimage.h"
#include "controls/gamepicture.h"
#include "controls/gamescale.h"
#include "controls/imagelist.h"
#include "controls/picturebutton.h"
#include "controls/zoneimage.h"
#include "settings/settings.h"
#include "vectorart/svgpicture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kPictures = QStringLiteral(VALDRASK_GAME_DIR "/Bilder/");

QByteArray Document(const QString& relative) {
    QFile file(kPictures + QStringLiteral("Vektor/") + relative);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The share of pixels in which some channel differs by more than 24 (of 255).
double DifferingShare(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size()) {
        return 1;
    }
    qint64 differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            if (std::abs(qRed(p[col]) - qRed(q[col])) > 24 ||
                std::abs(qGreen(p[col]) - qGreen(q[col])) > 24 ||
                std::abs(qBlue(p[col]) - qBlue(q[col])) > 24) {
                ++differing;
            }
        }
    }
    return double(differing) / (double(x.width()) * x.height());
}

// Runs with the game folder's pictures at a scale, and puts both back afterwards.
class SharpArt : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = Settings().PicsPath;
        Settings().PicsPath = kPictures;
        ClearPictureCache();
    }
    void TearDown() override {
        SetGameScale(1);
        Settings().PicsPath = saved_;
    }

  private:
    QString saved_;
};

// What is on screen is the picture's document drawn at the size shown; the 640 × 480 bitmap
// scaled up to that size is visibly not.
TEST_F(SharpArt, ShownPicturesAreTheirDocumentsDrawnAtTheShownSize) {
    struct Case {
        const char* picture;
        QSize logical;
    };
    const Case cases[] = {{"Intropic", {640, 480}}, {"Consult", {559, 478}}};
    SetGameScale(2.25);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        TCustomImage image;
        image.setGeometry(0, 0, c.logical.width(), c.logical.height());
        image.LoadPicture(QString::fromLatin1(c.picture) + QStringLiteral(".bmp"));
        image.show();
        const QImage shown = image.grab().toImage();
        ASSERT_EQ(shown.size(),
                  QSize(qCeil(c.logical.width() * 2.25), qCeil(c.logical.height() * 2.25)));

        const QImage direct =
            RenderSvgPicture(Document(QString::fromLatin1(c.picture) + ".svg"), shown.size());
        ASSERT_FALSE(direct.isNull());
        EXPECT_LT(DifferingShare(shown, direct), 0.001);

        const QImage upscaled =
            QImage(kPictures + QString::fromLatin1(c.picture) + ".bmp")
                .scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_GT(DifferingShare(upscaled, direct), 0.01);
    }
}

// A picture of an image list keeps its key exact at any resolution: every pixel is either
// fully transparent or opaque, none blended into the key colour.
TEST_F(SharpArt, ImageListPicturesStayExactlyKeyed) {
    SetGameScale(2.25);
    const auto list = LoadImageList(qRgb(255, 0, 255), {"komini", "bubbla1", "i_furs"});
    ASSERT_EQ(list->Count(), 3);
    for (int i = 0; i < list->Count(); ++i) {
        const QImage item = list->Item(i).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(LogicalSize(list->Item(i)), list->ItemSize());
        EXPECT_EQ(item.width(), qCeil(list->Width() * 2.25));
        int transparent = 0;
        int opaque = 0;
        for (int y = 0; y < item.height(); ++y) {
            for (int x = 0; x < item.width(); ++x) {
                const QRgb p = item.pixel(x, y);
                transparent += qAlpha(p) == 0;
                opaque += qAlpha(p) == 255;
                if (qAlpha(p) == 255) {
                    ASSERT_NE(p & 0xffffffu, 0xff00ffu) << i << " at " << x << "," << y;
                }
            }
        }
        EXPECT_GT(transparent, 0) << i;
        EXPECT_EQ(transparent + opaque, item.width() * item.height()) << i;
    }
}

// The zone mask stays 559 × 478: the village's zones are found at the same logical points
// whatever resolution the picture is shown at.
TEST_F(SharpArt, ZonesAreReadInLogicalCoordinatesAtEveryScale) {
    QFile file(kPictures + QStringLiteral("village.map"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray mask = file.readAll();
    ASSERT_EQ(mask.size(), 559 * 478);
    for (const qreal scale : {1.0, 1.5, 2.25, 3.0}) {
        SCOPED_TRACE(scale);
        SetGameScale(scale);
        TZoneImage village;
        village.setGeometry(0, 0, 559, 478);
        village.LoadPicture(QStringLiteral("viautumn.bmp"));
        village.SetMaskFile(kPictures + QStringLiteral("village.map"));
        EXPECT_DOUBLE_EQ(village.Picture().devicePixelRatio(), scale);
        int zones = 0;
        for (int y = 0; y < 478; y += 5) {
            for (int x = 0; x < 559; x += 5) {
                const int expected = static_cast<unsigned char>(mask[x + y * 559]);
                ASSERT_EQ(village.ZoneAt(x, y), expected) << x << "," << y;
                zones += expected != 0;
            }
        }
        EXPECT_GT(zones, 100);
    }
}

// A new scale (the game's window resized) draws the pictures on show again at it, keeping
// their logical sizes; a small picture loaded twice at one scale is one image in memory.
TEST_F(SharpArt, ANewScaleDrawsThePicturesAgainAtIt) {
    SetGameScale(1.5);
    QWidget window;
    window.resize(640, 480);
    auto* intro = new TCustomImage(&window);
    intro->setGeometry(0, 0, 640, 480);
    intro->LoadPicture(QStringLiteral("Intropic.bmp"));
    auto* button = MakePictureButton(&window, QStringLiteral("btnvillage"), {0, 0, 51, 49}, {});
    const auto list = LoadImageList(qRgb(255, 0, 255), {"komini"});
    EXPECT_EQ(intro->Picture().width(), 960);
    EXPECT_EQ(LoadGamePicture(QStringLiteral("btnvillage1.bmp")).cacheKey(),
              LoadGamePicture(QStringLiteral("btnvillage1.bmp")).cacheKey());

    SetGameScale(3);
    EXPECT_EQ(intro->Picture().size(), QSize(1920, 1440));
    EXPECT_DOUBLE_EQ(intro->Picture().devicePixelRatio(), 3);
    EXPECT_EQ(intro->DestRect(), QRect(0, 0, 640, 480));
    EXPECT_DOUBLE_EQ(button->Picture1.devicePixelRatio(), 3);
    EXPECT_EQ(LogicalSize(button->Picture1), QSize(51, 49));
    EXPECT_DOUBLE_EQ(list->Item(0).devicePixelRatio(), 3);
    EXPECT_EQ(list->Item(0).width(), qCeil(list->Width() * 3.0));

    SetGameScale(1);
    const QImage bitmap(kPictures + QStringLiteral("Intropic.bmp"));
    EXPECT_EQ(intro->Picture().convertToFormat(QImage::Format_RGB32),
              bitmap.convertToFormat(QImage::Format_RGB32));
}

// The opening picture is drawn once for a scale and kept in the cache folder: the next start
// reads it back from there, and a changed document is drawn anew.
TEST_F(SharpArt, TheFirstFramesPictureIsKeptAndDrawnAnewWhenItsDocumentChanges) {
    QTemporaryDir cache;
    QTemporaryDir pictures;
    const QByteArray cacheBefore = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    const auto restore = qScopeGuard([&cacheBefore] { qputenv("XDG_CACHE_HOME", cacheBefore); });
    ASSERT_TRUE(QDir().mkpath(pictures.filePath(QStringLiteral("Vektor"))));
    const QString document = pictures.filePath(QStringLiteral("Vektor/Intropic.svg"));
    ASSERT_TRUE(QFile::copy(kPictures + QStringLiteral("Intropic.bmp"),
                            pictures.filePath(QStringLiteral("Intropic.bmp"))));
    ASSERT_TRUE(QFile::copy(kPictures + QStringLiteral("Vektor/Intropic.svg"), document));
    Settings().PicsPath = pictures.path() + QLatin1Char('/');
    SetGameScale(2.25);

    const QImage drawn = LoadKeptGamePicture(QStringLiteral("Intropic.bmp"));
    ASSERT_EQ(drawn.size(), QSize(1440, 1080));
    QCoreApplication::processEvents(); // the picture is written once the event loop runs
    const QString kept = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                         QStringLiteral("/pictures/Intropic@2.25.raw");
    ASSERT_TRUE(QFile::exists(kept));

    // Read back from the kept file: a pixel changed there shows.
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(file.size() - 4));
    file.write(QByteArray("\x01\x02\x03\xff", 4));
    file.close();
    const QImage read = LoadKeptGamePicture(QStringLiteral("Intropic.bmp"));
    EXPECT_EQ(read.devicePixelRatio(), 2.25);
    EXPECT_EQ(read.pixel(1439, 1079), qRgb(3, 2, 1));
    EXPECT_EQ(read.copy(0, 0, 1440, 1079), drawn.copy(0, 0, 1440, 1079));

    // A new document (an update of the game) is drawn anew, not read from the old file.
    QFile svg(document);
    ASSERT_TRUE(svg.open(QIODevice::Append));
    svg.write("<!-- a newer drawing -->\n");
    svg.close();
    EXPECT_EQ(LoadKeptGamePicture(QStringLiteral("Intropic.bmp")), drawn);
}

} // namespace
