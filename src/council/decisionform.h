// SPDX-License-Identifier: GPL-3.0-or-later
// The decision window "Andre avgjørelser": five tasks, of which the chieftain ticks the three
// that ought to be done now; after OK it shows which were right and why the wrong ones were.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class TDecisionGenerator;

class TDecisionForm : public QDialog {
    Q_OBJECT
  public:
    explicit TDecisionForm(QWidget* parent = nullptr);

    // Makes `generator` the one in use (not owned), deals a fresh offer and shows it.
    void SetGenerator(TDecisionGenerator* generator);
    TDecisionGenerator* Generator() const { return Generator_; }
    // Shows the window modally for a new choice of the current offer; true when the choice was
    // confirmed, with its points in Score.
    bool Execute();
    std::int32_t Score() const { return Score_; }
    bool Confirmed() const { return Confirmed_; }

    static constexpr int kRowCount = 5;
    struct TRow {
        QCheckBox* Check;
        QFrame* Panel;
        QLabel* Text;
        QLabel* Comment;
        QLabel* Right;
    };
    const TRow& Row(int index) const { return Rows_.at(static_cast<std::size_t>(index)); }
    QLabel* Verdict() const { return Verdict_; }
    QPushButton* OkButton() const { return OkButton_; }
    QPushButton* CancelButton() const { return CancelButton_; }
    QPushButton* CloseButton() const { return CloseButton_; }

    // Tells the player a rule of the window; a message box unless replaced.
    std::function<void(const QString& message)> ShowMessage;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FillRows();
    void RowToggled(int index, bool checked);
    void Confirm();
    int TickedCount() const;
    // Three ticks, or all the tasks when a faulty file offers fewer.
    int RequiredTicks() const;

    TDecisionGenerator* Generator_ = nullptr;
    std::int32_t Score_ = 0;
    bool Confirmed_ = false;
    std::array<TRow, kRowCount> Rows_{};
    QLabel* Verdict_;
    QPushButton* OkButton_;
    QPushButton* CancelButton_;
    QPushButton* CloseButton_;
};
