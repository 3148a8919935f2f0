#include "mainwindow/mainform.h"

#include <QKeyEvent>
#include <QPalette>

TMainForm::TMainForm(QWidget* parent) : QWidget(parent), gamePanel_(new QWidget(this)) {
    setWindowFlag(Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Valdrask"));
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    gamePanel_->setFixedSize(kPanelWidth, kPanelHeight);
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    gamePanel_->move((width() - kPanelWidth) / 2, (height() - kPanelHeight) / 2);
}

void TMainForm::keyPressEvent(QKeyEvent* event) {
    // Until the archive window's exit is in place, Escape leaves the game.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
