// SPDX-License-Identifier: GPL-3.0-or-later
// The encyclopedia window "Les mer...": a bar of picture buttons over the page view. It
// keeps its history across visits, and leads to the chieftain's own page with its
// bookmarks and notes.
#pragma once

#include <QWidget>

class QLabel;
class TBrowser;
class TBrowserLoadForm;
class TPictureButton;

class TBrowserWin : public QWidget {
    Q_OBJECT
  public:
    explicit TBrowserWin(QWidget* parent = nullptr);

    // Shows the window (not modal) with the page at `url` (a file path or a URL).
    void ShowPage(const QString& url);
    // The address of the page shown.
    QString LocationURL() const;
    // The chieftain's own page, or the encyclopedia's front page while there is none yet.
    static QString OwnPage();

    TBrowser* Browser;
    TPictureButton* BtnSurfMeny;
    TPictureButton* BtnSurfBm;
    TPictureButton* BtnAddText;
    TPictureButton* BtnSurfBack;
    TPictureButton* BtnSurfForward;
    TPictureButton* BtnVillage;

    static constexpr int kBarHeight = 52;

  signals:
    // The main window stops the sounds while the encyclopedia is open and starts the village's
    // ambience again when it closes.
    void Shown();
    void Hidden();

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void Navigate(const QString& url);
    void BtnSurfMenyClick();
    void AddEntry(const QString& title, const QString& url);

    TBrowserLoadForm* loadForm_;
    bool shownOnce_ = false;
    bool bookmarksChanged_ = false;
};
