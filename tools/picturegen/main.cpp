// SPDX-License-Identifier: GPL-3.0-or-later
// picturegen: renders the picture sources into the game folder.
//   picturegen GAMEDIR [--bmp SRCDIR OUTSUBDIR]... [--png SRCDIR OUTSUBDIR]...
//              [--icon SRC.svg THEMESUBDIR]...
// Every SRCDIR/NAME.svg becomes GAMEDIR/OUTSUBDIR/NAME.bmp (or .png); a source may name
// several variants, crops and a zone mask through data-* attributes on its elements.
// Subfolders are not searched: each source folder is listed on the command line.
// Beside every BMP or PNG picture the resolved SVG document it was drawn from (variant applied,
// a crop as its view box, the key colour on the svg element) is written into the Vektor/
// subfolder of OUTSUBDIR's first folder: "Bilder/ListImgs" puts them in Bilder/Vektor/ListImgs,
// "Html/bilder" in Html/Vektor/bilder. The game draws these documents at the size it shows a
// picture at when that is not 1:1.
//   picturegen --convert PICTURE OUT.png      (a built picture as PNG, for screenshots)
//   picturegen --render DOCUMENT.svg WxH OUT.png
//                                   (a picture's document drawn at W × H pixels as the game
//                                    draws it at other scales, to compare with a screenshot)
// An icon is drawn at each usual size of an icon theme, with its transparency, as
// GAMEDIR/THEMESUBDIR/NxN/apps/NAME.png.
#include "render.h"
#include "svgsource.h"
#include "vectorart/svgpicture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QImage>
#include <cstdio>

namespace {

struct Job {
    QString srcDir;
    QString outDir;
    bool png;
    bool icon = false;
    QString vectorDir; // where the pictures' documents go; empty for icons
};

// The folder the documents of the pictures in GAMEDIR/OUTSUBDIR go to: the first component
// of OUTSUBDIR (the picture folder), then Vektor, then the rest.
QString vectorDirOf(const QString& gameDir, const QString& outSubDir) {
    const qsizetype slash = outSubDir.indexOf('/');
    const QString pictures = slash < 0 ? outSubDir : outSubDir.left(slash);
    const QString rest = slash < 0 ? QString() : outSubDir.mid(slash);
    return gameDir + "/" + pictures + "/Vektor" + rest;
}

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
        const QImage image = RenderSvg(svg, QSize(size, size));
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

bool renderSource(const QString& path, const Job& job) {
    SvgSource src;
    QString error;
    if (!src.load(path, &error)) {
        std::fprintf(stderr, "picturegen: %s\n", qPrintable(error));
        return false;
    }
    const QString& outDir = job.outDir;
    QDir().mkpath(outDir);
    if (!job.vectorDir.isEmpty())
        QDir().mkpath(job.vectorDir);
    // The document a picture is drawn from, kept for the game.
    const auto saveVector = [&job](const QByteArray& document, const QString& name) {
        return job.vectorDir.isEmpty() || writeFile(job.vectorDir + "/" + name + ".svg", document);
    };
    for (const Variant& v : src.variants()) {
        const QByteArray document = src.pictureDocument(v.key);
        const QImage flat = RenderSvgPicture(document, src.size());
        if (flat.isNull()) {
            std::fprintf(stderr, "picturegen: %s is not a picture Qt Svg can draw\n",
                         qPrintable(path));
            return false;
        }
        // A variant either gives a whole picture or, with no name of its own, its crops.
        bool ok = v.output.isEmpty() || (saveImage(flat, outDir + "/" + v.output, job.png) &&
                                         saveVector(document, v.output));
        for (const Crop& c : v.output.isEmpty() ? src.crops() : std::vector<Crop>()) {
            QString name = c.name;
            name.replace('%', v.key);
            ok = ok && saveImage(flat.copy(c.rect), outDir + "/" + name, job.png) &&
                 saveVector(src.cropDocument(v.key, c.rect), name);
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
            stampZone(RenderSvg(src.zoneDocument(zone, first), size), zone, mask);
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
    // The documents' attributes are written in hash order: a fixed seed writes the same
    // files on every build.
    QHashSeed::setDeterministicGlobalSeed();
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
    if (args[1] == "--render") {
        const QStringList size = args.value(3).split('x');
        QFile document(args.value(2));
        const QImage picture =
            args.size() == 5 && size.size() == 2 && document.open(QIODevice::ReadOnly)
                ? RenderSvgPicture(document.readAll(), QSize(size[0].toInt(), size[1].toInt()))
                : QImage();
        if (picture.isNull() || !picture.save(args[4], "PNG")) {
            std::fprintf(stderr, "picturegen: cannot draw %s\n", qPrintable(args.value(2)));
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
        const bool icon = args[i] == "--icon";
        jobs.push_back({args[i + 1], gameDir + "/" + args[i + 2], args[i] == "--png", icon,
                        icon ? QString() : vectorDirOf(gameDir, args[i + 2])});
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
            if (!renderSource(it.next(), job))
                return 1;
            ++count;
        }
    }
    std::printf("picturegen: %d sources rendered\n", count);
    return 0;
}
