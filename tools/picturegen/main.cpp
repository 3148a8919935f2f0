// picturegen: renders the picture sources into the game folder.
//   picturegen GAMEDIR [--bmp SRCDIR OUTSUBDIR]... [--png SRCDIR OUTSUBDIR]...
// Every SRCDIR/NAME.svg becomes GAMEDIR/OUTSUBDIR/NAME.bmp (or .png); a source may name
// several variants, crops and a zone mask through data-* attributes on its elements.
// Subfolders are not searched: each source folder is listed on the command line.
#include "render.h"
#include "svgsource.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

namespace {

struct Job {
    QString srcDir;
    QString outDir;
    bool png;
};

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
    const QString gameDir = args[1];
    std::vector<Job> jobs;
    for (qsizetype i = 2; i + 2 < args.size(); i += 3) {
        if (args[i] != "--bmp" && args[i] != "--png") {
            std::fprintf(stderr, "picturegen: unknown option %s\n", qPrintable(args[i]));
            return 2;
        }
        jobs.push_back({args[i + 1], gameDir + "/" + args[i + 2], args[i] == "--png"});
    }
    int count = 0;
    for (const Job& job : jobs) {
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
