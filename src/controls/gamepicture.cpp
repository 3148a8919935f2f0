// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/gamepicture.h"

#include "controls/gamescale.h"
#include "platform/paths.h"
#include "settings/settings.h"
#include "vectorart/svgpicture.h"

#include <QCache>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>
#include <QtMath>

namespace {

// Pictures drawn from their documents, by file and scale, for the small pictures that are
// loaded again and again (faces, buttons, the pictures of image lists and dialogs). A page's
// picture does not fit: it is held by the widget that shows it and let go when that is
// hidden, and drawing it anew takes a few milliseconds (see bench/controls).
constexpr int kCacheKiB = 2 * 1024;

QCache<QString, QImage>& Cache() {
    static QCache<QString, QImage> cache(kCacheKiB);
    static const bool watched = [] {
        QObject::connect(&TGameScaleNotifier::Instance(), &TGameScaleNotifier::ScaleChanged,
                         [] { ClearPictureCache(); });
        return true;
    }();
    Q_UNUSED(watched);
    return cache;
}

int DeviceLength(int logical, qreal scale) {
    // Rounded up, so the picture covers every device pixel its widget touches.
    return logical <= 0 ? 0 : std::max(1, qCeil(logical * scale - 0.001));
}

// The document of a picture file of `folder`, or an empty name.
QString VectorFileOf(const QString& file, const QString& folder) {
    const QString root = QDir::cleanPath(ResolvePath(folder));
    const QString clean = QDir::cleanPath(file);
    if (root.isEmpty() || !clean.startsWith(root + QLatin1Char('/'))) {
        return {};
    }
    const QString relative = clean.mid(root.size() + 1);
    const QFileInfo info(relative);
    const QString dir = info.path() == QLatin1String(".") ? QString() : info.path() + '/';
    return root + QStringLiteral("/Vektor/") + dir + info.completeBaseName() +
           QStringLiteral(".svg");
}

QImage DrawFromVector(const QString& file, const QString& folder, qreal scale) {
    const QString vector = VectorFileOf(file, folder);
    if (vector.isEmpty()) {
        return {};
    }
    const QString key = vector + QLatin1Char('@') + QString::number(scale, 'g', 10);
    if (const QImage* cached = Cache().object(key)) {
        return *cached;
    }
    QFile source(vector);
    if (!source.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray document = source.readAll();
    const QSize logical = ReadSvgPictureInfo(document).Size;
    if (logical.isEmpty()) {
        return {};
    }
    QImage picture = RenderSvgPicture(document, QSize(DeviceLength(logical.width(), scale),
                                                      DeviceLength(logical.height(), scale)));
    if (picture.isNull()) {
        return {};
    }
    picture.setDevicePixelRatio(scale);
    const qsizetype kib = picture.sizeInBytes() / 1024;
    if (kib < kCacheKiB) {
        Cache().insert(key, new QImage(picture), static_cast<int>(kib));
    }
    return picture;
}

} // namespace

QImage DrawPictureDocument(const QString& file, const QString& folder) {
    const qreal scale = PictureScale();
    return qFuzzyCompare(scale, 1) ? QImage() : DrawFromVector(ResolvePath(file), folder, scale);
}

QImage LoadPictureFile(const QString& path) {
    const QString file = ResolvePath(path);
    QImage sharp = DrawPictureDocument(file, Settings().PicsPath);
    return sharp.isNull() ? QImage(file) : sharp;
}

QImage LoadGamePicture(const QString& name) {
    return LoadPictureFile(Settings().PicsPath + name);
}

QImage MakeTransparent(const QImage& image, QRgb colour) {
    if (image.isNull()) {
        return image;
    }
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    result.setDevicePixelRatio(image.devicePixelRatio());
    const QRgb key = colour & 0x00FFFFFFu;
    const int width = result.width();
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if ((line[x] & 0x00FFFFFFu) == key) {
                line[x] = 0;
            }
        }
    }
    return result;
}

QSize GamePictureSize(const QString& name) {
    // The bitmap has the picture's logical size; its header says it.
    return QImageReader(ResolvePath(Settings().PicsPath + name)).size();
}

qreal PictureScale() {
    const QScreen* screen = qGuiApp != nullptr ? QGuiApplication::primaryScreen() : nullptr;
    return screen != nullptr ? screen->devicePixelRatio() : 1;
}

QSize LogicalSize(const QImage& picture) {
    return picture.deviceIndependentSize().toSize();
}

QSize LogicalSize(const QPixmap& picture) {
    return picture.deviceIndependentSize().toSize();
}

QImage NewCanvas(QSize logical, QImage::Format format) {
    const qreal scale = PictureScale();
    QImage canvas(DeviceLength(logical.width(), scale), DeviceLength(logical.height(), scale),
                  format);
    canvas.setDevicePixelRatio(scale);
    return canvas;
}

QPixmap NewPixmapCanvas(QSize logical) {
    const qreal scale = PictureScale();
    QPixmap canvas(DeviceLength(logical.width(), scale), DeviceLength(logical.height(), scale));
    canvas.setDevicePixelRatio(scale);
    return canvas;
}

void RedrawOnScaleChange(QObject* context, std::function<void()> redraw) {
    QObject::connect(&TGameScaleNotifier::Instance(), &TGameScaleNotifier::ScaleChanged, context,
                     [redraw = std::move(redraw)] { redraw(); });
}

void ClearPictureCache() {
    Cache().clear();
}
