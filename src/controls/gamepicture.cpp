// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/gamepicture.h"

#include "controls/gamescale.h"
#include "platform/paths.h"
#include "settings/settings.h"
#include "vectorart/svgpicture.h"

#include <QCache>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QtMath>

namespace {

// Pictures drawn from their documents, by file and scale, for the small pictures that are
// loaded again and again (faces, buttons, the pictures of image lists and dialogs). A page's
// picture does not fit: it is held by the widget that shows it and let go when that is
// hidden, and drawing it anew takes a few milliseconds (see bench/controls).
constexpr int kCacheKiB = 2 * 1024;

// The cache's cost is counted in KiB (DrawFromVector inserts with the picture's size in KiB), so
// it holds at most 2 MiB of pictures. The lambda runs once, on the first call, and clears the
// cache whenever the scale changes, so no picture drawn for an old scale is handed out again.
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

// The small subtraction keeps a product that floating point puts a hair above a whole number from
// taking one pixel more: 100 at 1.5 gives 150, while 33 at 1.25 gives 41.25 and so 42. Any
// positive length is at least 1 device pixel; zero or negative gives 0.
int DeviceLength(int logical, qreal scale) {
    // Rounded up, so the picture covers every device pixel its widget touches.
    return logical <= 0 ? 0 : std::max(1, qCeil(logical * scale - 0.001));
}

// The document of a picture file of `folder`, or an empty name.
QString VectorFileOf(const QString& file, const QString& folder) {
    // Only a file inside the folder has a document. For example, root/Faces/a1.bmp maps to
    // root/Vektor/Faces/a1.svg, and a file outside root, or the root itself, gives an empty name.
    const QString root = QDir::cleanPath(ResolvePath(folder));
    const QString clean = QDir::cleanPath(file);
    if (root.isEmpty() || !clean.startsWith(root + QLatin1Char('/'))) {
        return {};
    }
    const QString relative = clean.mid(root.size() + 1);
    const QFileInfo info(relative);
    // A file lying directly in the folder has the path ".", which would otherwise add a "./"
    // subfolder.
    const QString dir = info.path() == QLatin1String(".") ? QString() : info.path() + '/';
    return root + QStringLiteral("/Vektor/") + dir + info.completeBaseName() +
           QStringLiteral(".svg");
}

// The document's own logical size sets the device size. An empty size gives a null image, so
// callers fall back to the bitmap.
QImage RenderDocument(const QByteArray& document, qreal scale) {
    const QSize logical = ReadSvgPictureInfo(document).Size;
    if (logical.isEmpty()) {
        return {};
    }
    QImage picture = RenderSvgPicture(document, QSize(DeviceLength(logical.width(), scale),
                                                      DeviceLength(logical.height(), scale)));
    if (!picture.isNull()) {
        picture.setDevicePixelRatio(scale);
    }
    return picture;
}

// An empty name or a file that cannot be opened gives an empty array, which LoadKeptGamePicture
// treats as having no document.
QByteArray ReadDocument(const QString& vector) {
    QFile source(vector);
    return vector.isEmpty() || !source.open(QIODevice::ReadOnly) ? QByteArray() : source.readAll();
}

// A kept picture: a mark, the fingerprint of the document and the scale it was drawn from and
// at, the image's size and format, then its pixels as they lie in memory.
constexpr quint32 kKeptMark = 0x5644524bu; // "VDRK"

// The scale is hashed as text after the document's bytes, so a changed document or a changed scale
// gives a new fingerprint and the kept picture is drawn anew.
QByteArray Fingerprint(const QByteArray& document, qreal scale) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(document);
    hash.addData(QByteArray::number(scale, 'g', 10));
    return hash.result();
}

// Every check that fails gives a null image, and the caller then draws the picture from its
// document.
QImage ReadKept(const QString& file, const QByteArray& fingerprint, qreal scale) {
    QFile kept(file);
    if (!kept.open(QIODevice::ReadOnly)) {
        return {};
    }
    QDataStream in(&kept);
    quint32 mark = 0;
    QByteArray print;
    qint32 width = 0, height = 0, format = 0;
    in >> mark >> print >> width >> height >> format;
    // The header must match exactly: the same fingerprint, each side between 1 and 16384, and
    // RGB32, the only format LoadKeptGamePicture writes.
    if (in.status() != QDataStream::Ok || mark != kKeptMark || print != fingerprint || width <= 0 ||
        height <= 0 || width > 16384 || height > 16384 || format != QImage::Format_RGB32) {
        return {};
    }
    QImage picture(width, height, QImage::Format_RGB32);
    const qint64 bytes = picture.sizeInBytes();
    // The pixels are read straight into the new image's buffer. A file that ends early gives a
    // null image rather than a partly filled picture.
    if (in.readRawData(reinterpret_cast<char*>(picture.bits()), static_cast<int>(bytes)) != bytes) {
        return {};
    }
    picture.setDevicePixelRatio(scale);
    return picture;
}

// The pictures folder is made first. QSaveFile writes to a temporary file that commit puts in
// place, so an interrupted write leaves no half-written kept picture. A file that cannot be opened
// is simply not kept.
void WriteKept(const QString& file, const QByteArray& fingerprint, const QImage& picture) {
    QDir().mkpath(QFileInfo(file).path());
    QSaveFile kept(file);
    if (!kept.open(QIODevice::WriteOnly)) {
        return;
    }
    QDataStream out(&kept);
    out << kKeptMark << fingerprint << qint32(picture.width()) << qint32(picture.height())
        << qint32(picture.format());
    out.writeRawData(reinterpret_cast<const char*>(picture.constBits()),
                     static_cast<int>(picture.sizeInBytes()));
    kept.commit();
}

// A file without a document, or a document that does not draw, gives a null image for the caller
// to replace with the bitmap.
QImage DrawFromVector(const QString& file, const QString& folder, qreal scale) {
    const QString vector = VectorFileOf(file, folder);
    if (vector.isEmpty()) {
        return {};
    }
    // The key joins the document's path and the scale, so one document drawn at two scales takes
    // two entries.
    const QString key = vector + QLatin1Char('@') + QString::number(scale, 'g', 10);
    if (const QImage* cached = Cache().object(key)) {
        return *cached;
    }
    const QImage picture = RenderDocument(ReadDocument(vector), scale);
    if (picture.isNull()) {
        return {};
    }
    // The size is truncated to KiB, so a picture under 1 KiB costs nothing. A picture costing the
    // whole cache or more is not inserted. For example, a 1280 × 960 RGB32 page is 4800 KiB and is
    // never cached, while a 64 × 64 face is 16 KiB.
    const qsizetype kib = picture.sizeInBytes() / 1024;
    if (kib < kCacheKiB) {
        Cache().insert(key, new QImage(picture), static_cast<int>(kib));
    }
    return picture;
}

} // namespace

QImage DrawPictureDocument(const QString& file, const QString& folder) {
    const qreal scale = PictureScale();
    // At scale 1 the bitmap is sharp as it is, so no document is drawn.
    return qFuzzyCompare(scale, 1) ? QImage() : DrawFromVector(ResolvePath(file), folder, scale);
}

QImage LoadKeptGamePicture(const QString& name) {
    const qreal scale = PictureScale();
    const QString file = ResolvePath(Settings().PicsPath + name);
    const QString vector = VectorFileOf(file, Settings().PicsPath);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // Scale 1, no document or no cache folder: the picture is loaded the ordinary way.
    if (qFuzzyCompare(scale, 1) || vector.isEmpty() || cache.isEmpty()) {
        return LoadGamePicture(name);
    }
    const QByteArray document = ReadDocument(vector);
    if (document.isEmpty()) {
        return LoadGamePicture(name);
    }
    const QByteArray fingerprint = Fingerprint(document, scale);
    const QString kept = cache + QStringLiteral("/pictures/") + QFileInfo(name).completeBaseName() +
                         QLatin1Char('@') + QString::number(scale, 'g', 6) + QStringLiteral(".raw");
    QImage picture = ReadKept(kept, fingerprint, scale);
    if (!picture.isNull()) {
        return picture;
    }
    picture = RenderDocument(document, scale);
    // A picture in another format is shown but not kept. A failed drawing falls back to the bitmap
    // file itself.
    if (picture.isNull() || picture.format() != QImage::Format_RGB32) {
        return picture.isNull() ? QImage(file) : picture;
    }
    // Written once the event loop runs, after the frame that shows it.
    QTimer::singleShot(0, [kept, fingerprint, picture] { WriteKept(kept, fingerprint, picture); });
    return picture;
}

// The document's drawing comes first, and the bitmap is loaded only when that is null.
QImage LoadPictureFile(const QString& path) {
    const QString file = ResolvePath(path);
    QImage sharp = DrawPictureDocument(file, Settings().PicsPath);
    return sharp.isNull() ? QImage(file) : sharp;
}

QImage LoadGamePicture(const QString& name) {
    return LoadPictureFile(Settings().PicsPath + name);
}

// Only the colour bits are compared, so a pixel matches whatever its alpha: with colour 0xFFFF00FF
// the key is 0x00FF00FF, and a pixel 0x80FF00FF matches. Matching pixels become 0, fully
// transparent. The ratio is carried over so the copy paints at the same logical size.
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
    // Without a QGuiApplication or a primary screen the scale is 1.
    const QScreen* screen = qGuiApp != nullptr ? QGuiApplication::primaryScreen() : nullptr;
    return screen != nullptr ? screen->devicePixelRatio() : 1;
}

QSize LogicalSize(const QImage& picture) {
    // Device pixels are divided by the ratio and rounded: 150 × 150 at 1.5 gives 100 × 100.
    return picture.deviceIndependentSize().toSize();
}

QSize LogicalSize(const QPixmap& picture) {
    return picture.deviceIndependentSize().toSize();
}

// The canvas's pixels are not filled, so callers paint or fill all of them.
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

// Passing `context` to connect ends the connection when the context is destroyed.
void RedrawOnScaleChange(QObject* context, std::function<void()> redraw) {
    QObject::connect(&TGameScaleNotifier::Instance(), &TGameScaleNotifier::ScaleChanged, context,
                     [redraw = std::move(redraw)] { redraw(); });
}

void ClearPictureCache() {
    // Each picture is drawn from its document again at its next use.
    Cache().clear();
}
