// SPDX-License-Identifier: GPL-3.0-or-later
#include "chronicle/exports.h"

#include "chronicle/charts.h"
#include "chronicle/reigntext.h"
#include "platform/errors.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

namespace {

// The graphs' picture in the exports: wide enough for print, small enough for a page.
constexpr QSize kChartSize(1000, 600);

void WriteText(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw EFileOpenError(QStringLiteral("Kan ikke skrive filen ") +
                             QDir::toNativeSeparators(path));
    }
}

QByteArray Png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void WritePdf(const QString& path, const TReignHistory& history, const QString& chieftain,
              const QImage& charts) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    // At the screen's resolution the text keeps the sizes it has in the HTML page.
    writer.setResolution(96);
    writer.setTitle(QStringLiteral("Krønike"));
    writer.setCreator(QStringLiteral("Valdrask"));
    const QSizeF page(writer.width(), writer.height());

    // The page is the HTML export laid out by Qt's text engine in pages of the paper's size,
    // the graphs as a resource of the document.
    QString html = ChronicleHtml(history, chieftain, QByteArray());
    html.replace(QStringLiteral("<h2>Sagaen</h2>"),
                 QStringLiteral("<p><img src=\"charts.png\" width=\"%1\"></p>\n<h2>Sagaen</h2>")
                     .arg(static_cast<int>(page.width() * 0.96)));
    QTextDocument document;
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("charts.png")), charts);
    document.setHtml(html);
    document.setPageSize(page);

    QPainter painter;
    if (!painter.begin(&writer)) {
        throw EFileOpenError(QStringLiteral("Kan ikke skrive filen ") +
                             QDir::toNativeSeparators(path));
    }
    for (int i = 0; i < document.pageCount(); ++i) {
        if (i > 0) {
            writer.newPage();
        }
        painter.save();
        painter.translate(0, -i * page.height());
        document.drawContents(&painter, QRectF(QPointF(0, i * page.height()), page));
        painter.restore();
    }
    painter.end();
    if (QFileInfo(path).size() == 0) {
        throw EFileOpenError(QStringLiteral("Kan ikke skrive filen ") +
                             QDir::toNativeSeparators(path));
    }
}

} // namespace

TChronicleFiles ChronicleFileNames(const QString& folder, const QString& chieftain) {
    QString base;
    for (const QChar c : chieftain) {
        if (c.isLetterOrNumber()) {
            base += c;
        }
    }
    if (base.isEmpty()) {
        base = QStringLiteral("hovding");
    }
    const QString stem = QDir(folder).filePath(base + QStringLiteral("-kronike"));
    return {stem + QStringLiteral(".html"), stem + QStringLiteral(".pdf"),
            stem + QStringLiteral(".csv")};
}

TChronicleFiles ExportChronicle(const TReignHistory& history, const QString& chieftain,
                                const QString& folder) {
    QDir().mkpath(folder);
    const TChronicleFiles files = ChronicleFileNames(folder, chieftain);
    const QImage charts = RenderCharts(history, kChartSize);
    WriteText(files.Html, ChronicleHtml(history, chieftain, Png(charts)).toUtf8());
    // A byte order mark, so a spreadsheet reads the Norwegian letters as UTF-8.
    WriteText(files.Csv, QByteArray("\xEF\xBB\xBF") + HistoryCsv(history).toUtf8());
    WritePdf(files.Pdf, history, chieftain, charts);
    return files;
}
