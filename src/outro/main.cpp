// The closing credits, a program of its own that shares nothing with the game.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Valdrask"));

    QLabel credits(QStringLiteral("Valdrask"));
    credits.setAlignment(Qt::AlignCenter);
    credits.setStyleSheet(QStringLiteral("background: black; color: #e8d8b0; font-size: 32pt;"));
    credits.setFixedSize(640, 480);
    credits.show();
    return QApplication::exec();
}
