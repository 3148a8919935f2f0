// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/browserwin.h"

#include "browser/addbookmdlg.h"
#include "browser/browser.h"
#include "browser/browserloadform.h"
#include "controls/gamepicture.h"
#include "controls/picturebutton.h"
#include "settings/settings.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QUrl>

namespace {

// With kBarHeight of 52 the window is fixed at 640 × 480: the bar on top and the page view filling
// the remaining 428 pixels.
constexpr int kWidth = 640;
constexpr int kPageHeight = 428;

} // namespace

// Back and forward go straight to the text browser's own history, and the village button only
// closes the window, which hides it and so runs hideEvent.
TBrowserWin::TBrowserWin(QWidget* parent)
    : QWidget(parent, Qt::Window), Browser(new TBrowser(this)),
      BtnSurfMeny(MakePictureButton(this, QStringLiteral("surfmeny"), {8, 4, 70, 44},
                                    QStringLiteral("Gå til din side"))),
      BtnSurfBm(MakePictureButton(this, QStringLiteral("surfbm"), {84, 4, 70, 44},
                                  QStringLiteral("Legg til bokmerke"))),
      BtnAddText(MakePictureButton(this, QStringLiteral("surfaddtext"), {160, 4, 70, 44},
                                   QStringLiteral("Legg til egen tekst"))),
      BtnSurfBack(MakePictureButton(this, QStringLiteral("surfback"), {244, 4, 56, 44},
                                    QStringLiteral("Forrige side"))),
      BtnSurfForward(MakePictureButton(this, QStringLiteral("surfforward"), {306, 4, 56, 44},
                                       QStringLiteral("Neste side"))),
      BtnVillage(MakePictureButton(this, QStringLiteral("surfvillage"), {376, 4, 70, 44},
                                   QStringLiteral("Gå til hovedbildet"))),
      loadForm_(new TBrowserLoadForm(this)) {
    setWindowTitle(QStringLiteral("Les mer..."));
    setFixedSize(kWidth, kBarHeight + kPageHeight);

    auto* bar = new QLabel(this);
    bar->setGeometry(0, 0, kWidth, kBarHeight);
    // The same lambda draws the picture now and is handed to RedrawOnScaleChange, so the bar's
    // picture is loaded in one place.
    const auto load = [bar] {
        bar->setPixmap(QPixmap::fromImage(LoadGamePicture(QStringLiteral("surfbar.bmp"))));
    };
    load();
    RedrawOnScaleChange(bar, load);
    bar->setStyleSheet(QStringLiteral("background: #bf3f00;"));
    // Siblings created later stack above earlier ones, so without this the bar would cover the
    // buttons made before it.
    bar->lower();

    Browser->setGeometry(0, kBarHeight, kWidth, kPageHeight);
    Browser->setFrameShape(QFrame::NoFrame);

    connect(BtnSurfMeny, &TPictureButton::Click, this, &TBrowserWin::BtnSurfMenyClick);
    connect(BtnSurfBack, &TPictureButton::Click, Browser, &QTextBrowser::backward);
    connect(BtnSurfForward, &TPictureButton::Click, Browser, &QTextBrowser::forward);
    // A bookmark takes the address shown; a note passes an empty URL, which marks an entry as an
    // own note.
    connect(BtnSurfBm, &TPictureButton::Click, this,
            [this] { AddEntry(QStringLiteral("Nytt bokmerke"), LocationURL()); });
    connect(BtnAddText, &TPictureButton::Click, this,
            [this] { AddEntry(QStringLiteral("Ny tekst"), QString()); });
    connect(BtnVillage, &TPictureButton::Click, this, &QWidget::close);
}

void TBrowserWin::Navigate(const QString& url) {
    // Only a string holding "://" is read as a URL; anything else, such as a Windows path with a
    // drive letter, becomes a local file URL.
    const QUrl target = url.contains(QLatin1String("://")) ? QUrl(url) : QUrl::fromLocalFile(url);
    // Set on every navigation so that a changed encyclopedia folder in the settings takes effect
    // without rebuilding the window.
    Browser->SetEncyclopediaFolder(Settings().HtmlPath);
    Browser->setSource(target);
}

void TBrowserWin::ShowPage(const QString& url) {
    show();
    raise();
    activateWindow();
    Navigate(url);
}

QString TBrowserWin::LocationURL() const {
    const QUrl source = Browser->source();
    // A local page gives its plain path, so a bookmark of it is stored as a path rather than a
    // file URL.
    return source.isLocalFile() ? source.toLocalFile() : source.toString();
}

void TBrowserWin::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    emit Shown();
    // Only the first showing loads a page; later showings keep the page and history left behind.
    // The panel sits centred across and a third of the way down, and processEvents lets it paint
    // before Navigate blocks.
    if (!shownOnce_) {
        shownOnce_ = true;
        loadForm_->move(mapToGlobal(QPoint((width() - loadForm_->width()) / 2, height() / 3)));
        loadForm_->show();
        QApplication::processEvents();
        Navigate(OwnPage());
        loadForm_->hide();
    }
}

void TBrowserWin::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    emit Hidden();
    // A closed browser window gives back its window and drawing buffer (as big as the window,
    // a few megabytes), which would otherwise stay for the rest of the game; the next showing
    // makes them anew. Not during the hiding itself: Qt is not done with the window then.
    QTimer::singleShot(0, this, [this] {
        // Checked again when the timer fires, because the window may have been shown again before
        // then; a window already without its handle has nothing to give back.
        if (isHidden() && windowHandle() != nullptr) {
            destroy();
        }
    });
}

// Falls back to the front page both when no personal page is set and when the set file no longer
// exists.
QString TBrowserWin::OwnPage() {
    const QString& page = Settings().PersonalPage;
    return !page.isEmpty() && QFile::exists(page)
               ? page
               : Settings().HtmlPath + QStringLiteral("index.htm");
}

void TBrowserWin::BtnSurfMenyClick() {
    ShowPage(OwnPage());
    // Entries may have been added while another page was shown; one reload after going to the own
    // page reads the file anew, and clearing the flag spares later visits the reload.
    if (bookmarksChanged_) {
        Browser->reload();
        bookmarksChanged_ = false;
    }
}

void TBrowserWin::AddEntry(const QString& title, const QString& url) {
    // The dialog is modal and lives only for this call; the flag is set whatever Execute did, and
    // the reload shows the change at once when the own page is the one shown.
    TAddBookmDlg editor(this);
    editor.Execute(Settings().PersonalPage, title, url, QString());
    bookmarksChanged_ = true;
    Browser->reload();
}
