// SPDX-License-Identifier: GPL-3.0-or-later
// The chieftain window "Høvding": the new chieftain's name, face and home country, on three
// pages. It cannot be closed until a country is chosen on the map.
#pragma once

#include <QDialog>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QStackedWidget;
class TCustomImage;
class TZoneImage;

class TIntroForm : public QDialog {
    Q_OBJECT
  public:
    explicit TIntroForm(QWidget* parent = nullptr);

    static constexpr int kFaceCount = 12;
    static constexpr int kNameMaxLength = 30;

    // The first page at its size, centred, and closing refused until a country is chosen.
    void Prepare();

    // "OK" (or Enter) on the name page: checks the name and goes on to the faces.
    void NameOk();
    // "OK" on the face page: goes on to the map.
    void FaceOk();
    // A click on the map at (x, y) of the map picture: a country chooses it and closes.
    void MapMouseUp(int x, int y);

    // The name as typed, without blanks around it.
    QString ChieftainName() const;
    int Face() const;
    std::uint8_t Country() const { return country_; }

    QStackedWidget* Notebook;
    QWidget* Sida1;
    QWidget* Sida2;
    QWidget* Sida3;
    TCustomImage* IntroImage;
    QLineEdit* NameEdit;
    QPushButton* NameOkBtn;
    TCustomImage* Image1;
    QScrollBar* FaceSB;
    QPushButton* FaceOkBtn;
    TZoneImage* Image2;

  public slots:
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildNamePage();
    void BuildFacePage();
    void BuildMapPage();
    void ShowFace(int face);
    void SetClientSize(int width, int height);

    std::uint8_t country_ = 0;
    bool mayClose_ = false;
    bool mapHasZones_ = false;
};
