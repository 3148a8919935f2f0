// The game's main window: full screen on black, with the 640 × 480 game panel centred.
#pragma once

#include <QWidget>

class TMainForm : public QWidget {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);

    static constexpr int kPanelWidth = 640;
    static constexpr int kPanelHeight = 480;

    QWidget* GamePanel() const { return gamePanel_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* gamePanel_;
};
