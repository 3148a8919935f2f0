// SPDX-License-Identifier: GPL-3.0-or-later
// picturegen: renders the picture sources into the game folder.
//   picturegen GAMEDIR [--bmp SRCDIR OUTSUBDIR]... [--png SRCDIR OUTSUBDIR]...
//              [--icon SRC.svg THEMESUBDIR]...
// Every SRCDIR/NAME.svg becomes GAMEDIR/OUTSUBDIR/NAME.bmp (or .png); a source may name
// several variants, crops and a zone mask through data-* attributes on its elements.
// Subfolders are not searched: each source folder is listed on the command line.
//   picturegen --convert PICTURE OUT.png      (a built picture as PNG, for screenshots)
// An icon is drawn at each usual size of an icon theme, with its transparency, as
// GAMEDIR/THEMESUBDIR/NxN/apps/NAME.png.
#include "render.h"
#include "svgsource.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

namespace {

struct Job {
    QString srcDir;
    QString outDir;
    bool png;
    bool icon = false;
};

constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

bool renderIcon(const QString& path, const QString& themeDir) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "picturegen: cannot read %s\n", qPrintable(path));
        return false;
    }
    const QByteArray svg = file.readAll();
    const QString name = QFileInfo(path).completeBaseName();
    for (int size : kIconSizes) {
        const QImage image = renderSvg(svg, QSize(size, size));
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(themeDir).arg(size);
        if (image.isNull() || !QDir().mkpath(dir) ||
            !image.save(dir + "/" + name + ".png", "PNG")) {
            std::fprintf(stderr, "picturegen: cannot draw the icon %s at %d\n", qPrintable(path),
                         size);
            return false;
        }
    }
    return true;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool saveImage(const QImage& image, const QString& base, bool png) {
    return png ? image.save(base + ".png", "PNG") : saveBmp24(image, base + ".bmp");
}

bool renderSource(const QString& path, const QString& outDir, bool png) {
    SvgSource src;
    QString error;
    if (!src.load(path, &error)) {
        std::fprintf(stderr, "picturegen: %s\n", qPrintable(error));
        return false;
    }
    QDir().mkpath(outDir);
    const QString key = src.keyColour();
    for (const Variant& v : src.variants()) {
        const QImage rendered = renderSvg(src.pictureDocument(v.key), src.size());
        if (rendered.isNull()) {
            std::fprintf(stderr, "picturegen: %s is not a picture Qt Svg can draw\n",
                         qPrintable(path));
            return false;
        }
        const QImage flat =
            key.isEmpty() ? flattenOnWhite(rendered) : flattenOnKey(rendered, QColor(key));
        // A variant either gives a whole picture or, with no name of its own, its crops.
        bool ok = v.output.isEmpty() || saveImage(flat, outDir + "/" + v.output, png);
        for (const Crop& c : v.output.isEmpty() ? src.crops() : std::vector<Crop>()) {
            QString name = c.name;
            ok = ok && saveImage(flat.copy(c.rect), outDir + "/" + name.replace('%', v.key), png);
        }
        if (!ok) {
            std::fprintf(stderr, "picturegen: cannot write the pictures of %s\n", qPrintable(path));
            return false;
        }
    }
    if (!src.maskName().isEmpty()) {
        const QSize size = src.size();
        QByteArray mask(qsizetype(size.width()) * size.height(), '\0');
        const QString first = src.variants().front().key;
        for (int zone : src.zones())
            stampZone(renderSvg(src.zoneDocument(zone, first), size), zone, mask);
        if (!writeFile(outDir + "/" + src.maskName(), mask)) {
            std::fprintf(stderr, "picturegen: cannot write %s\n", qPrintable(src.maskName()));
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Fonts for the texts in the pictures need a GUI application, but never a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: picturegen GAMEDIR [--bmp|--png SRCDIR OUTSUBDIR]...\n");
        return 2;
    }
    if (args[1] == "--convert") {
        const QImage picture(args.value(2));
        if (args.size() != 4 || picture.isNull() || !picture.save(args[3], "PNG")) {
            std::fprintf(stderr, "picturegen: cannot convert %s\n", qPrintable(args.value(2)));
            return 1;
        }
        return 0;
    }
    const QString gameDir = args[1];
    std::vector<Job> jobs;
    for (qsizetype i = 2; i + 2 < args.size(); i += 3) {
        if (args[i] != "--bmp" && args[i] != "--png" && args[i] != "--icon") {
            std::fprintf(stderr, "picturegen: unknown option %s\n", qPrintable(args[i]));
            return 2;
        }
        jobs.push_back(
            {args[i + 1], gameDir + "/" + args[i + 2], args[i] == "--png", args[i] == "--icon"});
    }
    int count = 0;
    for (const Job& job : jobs) {
        if (job.icon) {
            if (!renderIcon(job.srcDir, job.outDir))
                return 1;
            ++count;
            continue;
        }
        QDirIterator it(job.srcDir, {"*.svg"}, QDir::Files);
        while (it.hasNext()) {
            if (!renderSource(it.next(), job.outDir, job.png))
                return 1;
            ++count;
        }
    }
    std::printf("picturegen: %d sources rendered\n", count);
    return 0;
}
