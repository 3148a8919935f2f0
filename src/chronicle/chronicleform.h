// SPDX-License-Identifier: GPL-3.0-or-later
// "Krønike": the reign's graphs over the seasons and its saga, with the export of the
// chronicle for the teacher into the saved-games folder.
#pragma once

#include "village/history.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTextBrowser;
class TChartView;

class TChronicleForm : public QDialog {
    Q_OBJECT
  public:
    explicit TChronicleForm(QWidget* parent = nullptr);

    // The history is not copied: it must outlive the window.
    void Fill(const TReignHistory& history, const QString& chieftain, const QString& folder);
    // Writes the HTML page, the PDF and the CSV file and names them in ExportLabel.
    void ExportClick();

    QLabel* Heading;
    TChartView* Charts;
    QTextBrowser* Saga;
    QPushButton* ExportButton;
    QLabel* ExportLabel;

  private:
    const TReignHistory* history_ = nullptr;
    QString chieftain_;
    QString folder_;
};

// The page before the score list when a reign ends: the graphs, the two or three turns that
// mattered most with what could have been done, and the saga.
class TDebriefForm : public QDialog {
    Q_OBJECT
  public:
    explicit TDebriefForm(QWidget* parent = nullptr);

    void Fill(const TReignHistory& history, const QString& chieftain, bool deposed);

    QLabel* Heading;
    TChartView* Charts;
    QLabel* Turns;
    QTextBrowser* Saga;
};
