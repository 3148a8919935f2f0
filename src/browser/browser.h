// SPDX-License-Identifier: GPL-3.0-or-later
// The encyclopedia's page view: a text browser that finds linked pages and pictures the way
// the game finds every shipped file, whatever case a link is written in.
#pragma once

#include <QTextBrowser>

class TBrowser : public QTextBrowser {
    Q_OBJECT
  public:
    explicit TBrowser(QWidget* parent = nullptr);

    // The encyclopedia's folder. A page outside it (the personal page in the user's own
    // folder) links to the encyclopedia as "../Html/…"; where no such file lies beside the
    // page, the link is followed into this folder instead.
    void SetEncyclopediaFolder(const QString& folder);

    QVariant loadResource(int type, const QUrl& name) override;

  protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

  private:
    // The file `name` stands for: found in any case, or in the encyclopedia's folder.
    QUrl Located(const QUrl& name) const;

    QString encyclopedia_;
};
