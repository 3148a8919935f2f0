// SPDX-License-Identifier: GPL-3.0-or-later
// "Din første beslutning": the new chieftain's test, three answers of which one is right.
// A click on an answer, or on the button beside it, closes the window with 201, 202 or 203.
#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class TCustomImage;
struct TQuiz;

class TFirstDecisionForm : public QDialog {
    Q_OBJECT
  public:
    explicit TFirstDecisionForm(QWidget* parent = nullptr);

    static constexpr int kFirstAnswer = 201;

    // Shows the quiz's three answers in its order.
    void SetQuiz(const TQuiz& quiz);
    // Chooses answer 0, 1 or 2.
    void Choose(int answer);

    TCustomImage* Image;
    QLabel* LabelBask;
    std::array<QLabel*, 3> Labels{};       // Label1..Label3
    std::array<QPushButton*, 3> Buttons{}; // Button1..Button3

  public slots:
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
