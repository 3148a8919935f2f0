// SPDX-License-Identifier: GPL-3.0-or-later
// The reference for the start-up benchmark: a bare Qt window, full screen on black, showing
// the opening picture as large as fits the screen, which is all the game's first frame shows.
// It reads the picture from its file, prints the monotonic clock once its first frame has been
// painted and its peak memory, and quits. Usage: bare_window PICTURE
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

long long MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// The peak resident memory of this process, in KiB.
long PeakKib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:")) {
                return line.mid(6).trimmed().split(' ').value(0).toLong();
            }
        }
    }
    return -1;
}

class TPictureWindow : public QWidget {
  public:
    explicit TPictureWindow(const QString& file) : picture_(file) {
        setPalette(QPalette(Qt::black));
        setAutoFillBackground(true);
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.setClipRect(event->rect());
        if (!picture_.isNull()) {
            const qreal scale =
                std::min(qreal(width()) / picture_.width(), qreal(height()) / picture_.height());
            QSizeF size = QSizeF(picture_.size()) * scale;
            painter.drawImage(
                QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size),
                picture_);
        }
        if (!painted_) {
            painted_ = true;
            // Queued: the frame is handed to the screen once the paint is done.
            QTimer::singleShot(0, this, [] {
                std::printf("first-frame %lld\n", MonotonicNs());
                std::printf("peak-kib %ld\n", PeakKib());
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
    }

  private:
    QImage picture_;
    bool painted_ = false;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bare_window PICTURE\n");
        return 2;
    }
    TPictureWindow window(QString::fromLocal8Bit(argv[1]));
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.showFullScreen();
    return QApplication::exec();
}
