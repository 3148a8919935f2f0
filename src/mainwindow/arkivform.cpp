#include "mainwindow/arkivform.h"

#include "controls/gamepicture.h"
#include "controls/picturebutton.h"
#include "settings/settings.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>

namespace {

// A chieftain's name proposed as a file name: path separators and leading dots cannot lead
// the file out of the saved-games folder.
QString SafeFileName(QString name) {
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    while (name.startsWith(QLatin1Char('.'))) {
        name.remove(0, 1);
    }
    return name.isEmpty() ? QStringLiteral("spill") : name;
}

// Makes the saved-games folder when it is missing, so that the dialog opens there and the first
// save lands in it. A folder that cannot be made is named, and the dialog opens all the same,
// so the pupil can choose another.
void MakeGameFolder(QWidget* parent) {
    const QString& folder = Settings().GamePath;
    if (QDir().mkpath(folder)) {
        return;
    }
    QMessageBox::warning(parent, QStringLiteral("Valdrask"),
                         QStringLiteral("Kunne ikke lage mappa for lagrede spill:\n%1\n"
                                        "Velg en annen mappe å lagre i.")
                             .arg(QDir::toNativeSeparators(folder)));
}

} // namespace

TArkivForm::TArkivForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Arkiv"));
    setFixedSize(226, 62);
    setStyleSheet(QStringLiteral("TArkivForm { background: #bf3f00; }"));
    auto* background = new QLabel(this);
    background->setPixmap(QPixmap::fromImage(LoadGamePicture(QStringLiteral("arkiv.bmp"))));
    background->setGeometry(0, 0, 226, 62);
    BtnSave = MakePictureButton(this, QStringLiteral("arksave"), {12, 12, 65, 45},
                                QStringLiteral("Lagre"));
    BtnLoad = MakePictureButton(this, QStringLiteral("arkload"), {81, 12, 61, 44},
                                QStringLiteral("Åpne"));
    BtnExit = MakePictureButton(this, QStringLiteral("arkexit"), {166, 5, 56, 55},
                                QStringLiteral("Avslutte programmet"));
    connect(BtnSave, &TPictureButton::Click, this, &TArkivForm::BtnSaveClick);
    connect(BtnLoad, &TPictureButton::Click, this, &TArkivForm::BtnLoadClick);
    connect(BtnExit, &TPictureButton::Click, this, &TArkivForm::BtnExitClick);

    AskFileName = [this](bool save, const QString& folder, const QString& name) {
        return save ? QFileDialog::getSaveFileName(this, QStringLiteral("Lagre"), folder + name,
                                                   QStringLiteral("Mernakk filer (*.kvd)"))
                    : QFileDialog::getOpenFileName(this, QStringLiteral("Åpne"), folder,
                                                   QStringLiteral("Soltreva fil (*.kvd)"));
    };
}

void TArkivForm::BtnExitClick() {
    done(kLeave);
}

void TArkivForm::BtnSaveClick() {
    MakeGameFolder(this);
    fileName_ = AskFileName(true, Settings().GamePath,
                            SafeFileName(Settings().ChieftainName) + QStringLiteral(".kvd"));
    if (!fileName_.isEmpty() && !fileName_.endsWith(QLatin1String(".kvd"), Qt::CaseInsensitive)) {
        fileName_ += QStringLiteral(".kvd");
    }
    done(fileName_.isEmpty() ? QDialog::Rejected : kSave);
}

void TArkivForm::BtnLoadClick() {
    fileName_ = AskOpenFile();
    done(fileName_.isEmpty() ? QDialog::Rejected : kOpen);
}

QString TArkivForm::AskOpenFile() {
    // The folder chosen by an earlier open stays.
    if (openFolder_.isEmpty()) {
        MakeGameFolder(this);
        openFolder_ = Settings().GamePath;
    }
    const QString file = AskFileName(false, openFolder_, QString());
    if (!file.isEmpty()) {
        openFolder_ = QFileInfo(file).path() + QLatin1Char('/');
    }
    return file;
}
