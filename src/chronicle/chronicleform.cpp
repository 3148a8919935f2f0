// SPDX-License-Identifier: GPL-3.0-or-later
#include "chronicle/chronicleform.h"

#include "chronicle/charts.h"
#include "chronicle/exports.h"
#include "chronicle/reigntext.h"
#include "platform/errors.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// Each paragraph is HTML-escaped, so a name holding "<" or "&" shows as typed; no paragraphs at
// all, as before the first season ends, give the placeholder.
QString SagaHtml(const TReignHistory& history, const QString& chieftain) {
    QString html;
    for (const QString& p : SagaParagraphs(history, chieftain)) {
        html += QStringLiteral("<p>") + p.toHtmlEscaped() + QStringLiteral("</p>");
    }
    if (html.isEmpty()) {
        html = QStringLiteral("<p>Sagaen begynner når den første sesongen er over.</p>");
    }
    return html;
}

// The window's own heading: the game runs without a window manager, so a title bar may
// never show.
QLabel* HeadingLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    QFont big = label->font();
    big.setPixelSize(20); // the game's fonts are set in pixels, so no point size to add to
    big.setBold(true);
    label->setFont(big);
    label->setWordWrap(true);
    return label;
}

QTextBrowser* SagaBrowser(QWidget* parent) {
    auto* saga = new QTextBrowser(parent);
    // Clicking a link in the saga does not navigate away from it.
    saga->setOpenLinks(false);
    QFont font = saga->font();
    font.setPixelSize(15);
    saga->setFont(font);
    return saga;
}

} // namespace

// Charts and saga share the height 3 to 2 between the heading and the button row.
TChronicleForm::TChronicleForm(QWidget* parent)
    : QDialog(parent), Heading(HeadingLabel(this)), Charts(new TChartView(this)),
      Saga(SagaBrowser(this)),
      ExportButton(new QPushButton(QStringLiteral("Lagre for læreren"), this)),
      ExportLabel(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Krønike"));
    // As large as the screen allows (a scaled game's screen may be only 640 × 480).
    resize(800, 600);
    Charts->setMinimumHeight(220);
    ExportLabel->setWordWrap(true);
    ExportButton->setToolTip(
        QStringLiteral("Lagrer krøniken som nettside og PDF, og sesongene som CSV-fil"));
    auto* close = new QPushButton(QStringLiteral("Lukk"), this);
    close->setDefault(true);
    // Closing accepts the dialog; there is nothing to reject.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(ExportButton, &QPushButton::clicked, this, [this] { ExportClick(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Heading);
    layout->addWidget(Charts, 3);
    layout->addWidget(Saga, 2);
    auto* row = new QHBoxLayout;
    row->addWidget(ExportButton);
    row->addWidget(ExportLabel, 1);
    row->addWidget(close);
    layout->addLayout(row);
}

// Only a pointer to the history is kept, for the export, so the history must stay alive while the
// form may still be clicked.
void TChronicleForm::Fill(const TReignHistory& history, const QString& chieftain,
                          const QString& folder) {
    history_ = &history;
    chieftain_ = chieftain;
    folder_ = folder;
    // For "Olav": "Krønike over Olavs tid som høvding".
    Heading->setText(chieftain.isEmpty() ? QStringLiteral("Krønike")
                                         : QStringLiteral("Krønike over ") + chieftain +
                                               QStringLiteral("s tid som høvding"));
    Charts->SetHistory(&history);
    Saga->setHtml(SagaHtml(history, chieftain));
    // An empty history has nothing to export; clearing the label drops the message of an earlier
    // export.
    ExportButton->setEnabled(!history.empty());
    ExportLabel->clear();
}

// Does nothing before Fill. Export errors are shown in the label instead of a message box, and
// success names the folder in the platform's separators and the three files' names.
void TChronicleForm::ExportClick() {
    if (history_ == nullptr) {
        return;
    }
    try {
        const TChronicleFiles files = ExportChronicle(*history_, chieftain_, folder_);
        ExportLabel->setText(
            QStringLiteral("Lagret i %1: %2, %3 og %4")
                .arg(QDir::toNativeSeparators(folder_), QFileInfo(files.Html).fileName(),
                     QFileInfo(files.Pdf).fileName(), QFileInfo(files.Csv).fileName()));
    } catch (const EError& e) {
        ExportLabel->setText(e.Message());
    }
}

// Like the chronicle, but with the turning points between charts and saga and no export; "Videre"
// only accepts.
TDebriefForm::TDebriefForm(QWidget* parent)
    : QDialog(parent), Heading(HeadingLabel(this)), Charts(new TChartView(this)),
      Turns(new QLabel(this)), Saga(SagaBrowser(this)) {
    setWindowTitle(QStringLiteral("Slik gikk det"));
    resize(800, 640);
    Turns->setWordWrap(true);
    Turns->setTextFormat(Qt::RichText);
    Charts->setMinimumHeight(180);
    auto* next = new QPushButton(QStringLiteral("Videre"), this);
    next->setDefault(true);
    connect(next, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Heading);
    layout->addWidget(Charts, 3);
    layout->addWidget(Turns);
    layout->addWidget(Saga, 2);
    layout->addWidget(next, 0, Qt::AlignRight);
}

// `deposed` picks between being removed and stepping down; each turning point is escaped before
// going into the rich-text list, and none at all gives a fixed sentence.
void TDebriefForm::Fill(const TReignHistory& history, const QString& chieftain, bool deposed) {
    const QString who = chieftain.isEmpty() ? QStringLiteral("Høvdingen") : chieftain;
    Heading->setText(deposed ? who + QStringLiteral(" ble avsatt. Slik gikk det:")
                             : who + QStringLiteral(" går av som høvding. Slik gikk det:"));
    Charts->SetHistory(&history);
    const std::vector<TTurn> turns = TurningPoints(history);
    if (turns.empty()) {
        Turns->setText(QStringLiteral("<b>Det som betydde mest:</b> Ingen sesong skilte seg ut; "
                                      "bygda klarte seg jevnt."));
    } else {
        QString html = QStringLiteral("<b>Det som betydde mest:</b><ul style=\"margin: 0\">");
        for (const TTurn& t : turns) {
            html += QStringLiteral("<li>") + t.Text.toHtmlEscaped() + QStringLiteral("</li>");
        }
        Turns->setText(html + QStringLiteral("</ul>"));
    }
    Saga->setHtml(SagaHtml(history, chieftain));
}
