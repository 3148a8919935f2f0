// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/arkivform.h"

#include "controls/gamepicture.h"
#include "controls/picturebutton.h"
#include "settings/settings.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTreeView>
#include <algorithm>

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
// The file list's size, type and date columns in bokmål whatever language the machine is set
// to: Qt's file model writes them in the system's language (English dates and "bytes" on a
// machine set to C) and names a file's type after its content ("plain text document").
class TFileColumns : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || index.column() == 0 || files == nullptr) {
            return QIdentityProxyModel::data(index, role);
        }
        const QFileInfo info = files->fileInfo(mapToSource(index));
        const QLocale bokmal(QLocale::NorwegianBokmal, QLocale::Norway);
        switch (index.column()) {
        case 1: // size; none for folders
            return info.isDir() ? QString()
                                : bokmal.formattedDataSize(info.size(), 1,
                                                           QLocale::DataSizeTraditionalFormat);
        case 2: // type: folders and drives as the (translated) model names them
            if (info.isDir()) {
                return QIdentityProxyModel::data(index, role);
            }
            return info.suffix().isEmpty() ? QStringLiteral("Fil")
                                           : info.suffix().toUpper() + QStringLiteral("-fil");
        case 3: // date changed
            return bokmal.toString(info.lastModified(), QStringLiteral("dd.MM.yyyy HH:mm"));
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }
};

} // namespace

std::unique_ptr<QFileDialog>
TArkivForm::MakeFileDialog(QWidget* parent, bool save, const QString& folder, const QString& name) {
    auto dialog = std::make_unique<QFileDialog>(
        parent, save ? QStringLiteral("Lagre") : QStringLiteral("Åpne"), folder,
        save ? QStringLiteral("Mernakk filer (*.kvd)") : QStringLiteral("Soltreva fil (*.kvd)"));
    // Qt's own dialog, the same on every desktop, in bokmål through the game's translation.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setProxyModel(new TFileColumns(dialog.get()));
    dialog->setViewMode(QFileDialog::Detail);
    if (save) {
        dialog->selectFile(name);
    }
    // Names and dates side by side, within the game's panel (the screen is no wider than the
    // panel when the game is scaled to fill its height); the places on the left
    // ("Datamaskin", the home folder) shown whole, each column of the list as wide as its
    // contents and the names taking the rest.
    constexpr int kWidth = 632;
    dialog->resize(kWidth, 440);
    auto* places = dialog->findChild<QListView*>(QStringLiteral("sidebar"));
    auto* split = dialog->findChild<QSplitter*>(QStringLiteral("splitter"));
    if (places != nullptr && split != nullptr) {
        const int side = std::clamp(places->sizeHintForColumn(0) + 2 * places->frameWidth() + 12,
                                    140, kWidth / 3);
        split->setSizes({side, kWidth - side});
    }
    if (auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = list->header();
        header->setStretchLastSection(false);
        header->setMinimumSectionSize(60);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column) {
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        }
    }
    return dialog;
}

TArkivForm::TArkivForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Arkiv"));
    setFixedSize(226, 92);
    setStyleSheet(QStringLiteral("TArkivForm { background: #bf3f00; }"));
    auto* background = new QLabel(this);
    const auto load = [background] {
        background->setPixmap(QPixmap::fromImage(LoadGamePicture(QStringLiteral("arkiv.bmp"))));
    };
    load();
    RedrawOnScaleChange(background, load);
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
    BtnChronicle = new QPushButton(QStringLiteral("Krønike"), this);
    BtnChronicle->setGeometry(12, 64, 99, 24);
    connect(BtnChronicle, &QPushButton::clicked, this, [this] { done(kChronicle); });
    BtnOptions = new QPushButton(QStringLiteral("Innstillinger"), this);
    BtnOptions->setGeometry(115, 64, 99, 24);
    BtnOptions->setToolTip(QStringLiteral("Lyd, skjerm og autolagring (I)"));
    connect(BtnOptions, &QPushButton::clicked, this, [this] { done(kOptions); });

    AskFileName = [this](bool save, const QString& folder, const QString& name) {
        const auto dialog = MakeFileDialog(this, save, folder, name);
        return dialog->exec() == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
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
