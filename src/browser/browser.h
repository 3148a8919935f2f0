// The encyclopedia's page view: a text browser that finds linked pages and pictures the way
// the game finds every shipped file, whatever case a link is written in.
#pragma once

#include <QTextBrowser>

class TBrowser : public QTextBrowser {
    Q_OBJECT
  public:
    explicit TBrowser(QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;

    // Where a page is looked for by its file name when a link leads nowhere: the personal
    // page lives in the bookmark folder, which a setting may move away from the encyclopedia,
    // and its links to the encyclopedia must still open.
    QString FallbackFolder;

  protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

  private:
    QUrl Redirected(const QUrl& link) const;
};
