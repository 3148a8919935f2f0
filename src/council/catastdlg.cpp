// SPDX-License-Identifier: GPL-3.0-or-later
#include "council/catastdlg.h"

#include "controls/gamepicture.h"
#include "council/catastnode.h"
#include "platform/paths.h"
#include "settings/settings.h"
#include "sound/soundplayer.h"

#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

// Builds a fixed-size window with every widget at a fixed pixel position: the picture on the left,
// the title and story on the right, and the OK button centred below. The window flags leave only
// the title bar and the close button.
TCatastDlg::TCatastDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("Hva hendte nå?"));
    setFixedSize(480, 247);
    QPalette palette = this->palette();
    // The background takes the palette's tooltip colour. Auto-fill is needed so that this colour
    // is actually painted behind the widgets.
    palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
    setPalette(palette);
    setAutoFillBackground(true);

    Image = new QLabel(this);
    Image->setGeometry(8, 8, 200, 200);
    // picture_ keeps the file name, so ShowPicture can load the picture again at the new
    // resolution when the game's scale changes.
    RedrawOnScaleChange(this, [this] { ShowPicture(); });

    Rubrik = new QLabel(this);
    Rubrik->setGeometry(216, 8, 257, 25);
    QFont title(QStringLiteral("Times New Roman"));
    title.setPixelSize(21);
    title.setBold(true);
    Rubrik->setFont(title);

    Memo = new QPlainTextEdit(this);
    Memo->setGeometry(216, 36, 257, 173);
    Memo->setReadOnly(true);
    Memo->setFocusPolicy(Qt::NoFocus);
    // Keeping the scroll bar always on gives the story the same width whether or not its text
    // overflows.
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette memoPalette = Memo->palette();
    memoPalette.setColor(QPalette::Base, Qt::white);
    memoPalette.setColor(QPalette::Text, Qt::black);
    Memo->setPalette(memoPalette);
    QFont story(QStringLiteral("MS Sans Serif"));
    story.setPixelSize(13);
    Memo->setFont(story);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(176, 216, 121, 25);
    Button1->setDefault(true);
    // Accepting ends the modal exec in ShowCatastEvent.
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

void TCatastDlg::Fill(const TCatastNode& event) {
    // A missing picture leaves the place empty; the event is told all the same.
    picture_ = event.Picture;
    // picture_ must be set before ShowPicture reads it.
    ShowPicture();
    Rubrik->setText(event.Title);
    // Each line of the event's story becomes one line of the text.
    Memo->setPlainText(event.Text.join(QLatin1Char('\n')));
}

void TCatastDlg::ShowPicture() {
    // An empty name sets an empty pixmap, which also clears the previous event's picture.
    Image->setPixmap(picture_.isEmpty() ? QPixmap()
                                        : QPixmap::fromImage(LoadGamePicture(picture_)));
}

// The dialog lives on the stack and exec is modal, so the function returns only after the window
// is closed. The sound starts before exec so it plays while the window is on screen.
void ShowCatastEvent(QWidget* parent, const TCatastNode& event) {
    TCatastDlg dialog(parent);
    dialog.Fill(event);
    if (!event.Sound.isEmpty()) {
        // The sound folder and the event's relative name are joined and then resolved. A file that
        // does not exist is skipped silently.
        const QString sound = ResolvePath(Settings().SoundPath + event.Sound);
        if (QFileInfo(sound).isFile()) {
            PlaySound(sound, 1, 0, false, false);
        }
    }
    dialog.exec();
}
