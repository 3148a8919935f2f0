// The encyclopedia's page view: a text browser that finds linked pages and pictures the way
// the game finds every shipped file, whatever case a link is written in.
#pragma once

#include <QTextBrowser>

class TBrowser : public QTextBrowser {
    Q_OBJECT
  public:
    explicit TBrowser(QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;
};
