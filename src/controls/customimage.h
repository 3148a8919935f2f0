// SPDX-License-Identifier: GPL-3.0-or-later
// An image control: draws its picture at the top left, centred or stretched over the
// whole control. Drawn at a scale other than 1, a picture loaded from a file is let go while
// the control is hidden and drawn again when it is next shown.
#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

class TCustomImage : public QWidget {
    Q_OBJECT
  public:
    explicit TCustomImage(QWidget* parent = nullptr);

    // The picture; one loaded from a file is loaded again here if it was let go while the
    // control was hidden.
    const QImage& Picture() const;
    // The picture's size in logical pixels, also while it is let go.
    QSize PictureSize() const { return pictureSize_; }
    // A null image clears the picture. Sizes and places are the picture's logical ones.
    virtual void SetPicture(const QImage& picture);
    // Loads a file of the picture folder; a missing file clears the picture. A picture loaded
    // so is loaded again, at the new resolution, when the game's scale changes.
    void LoadPicture(const QString& name);
    // The same for the picture of the first frame, kept drawn between starts.
    void LoadKeptPicture(const QString& name);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value) { autoSize_ = value; }
    bool Stretch() const { return stretch_; }
    void SetStretch(bool value);
    bool Center() const { return center_; }
    void SetCenter(bool value);

    // Where the picture is drawn: the whole control when stretched; centred (offsets
    // truncated toward zero, negative for a picture larger than the control); else at (0, 0).
    QRect DestRect() const;

  signals:
    void MouseUp(QMouseEvent* event);
    void MouseMove(QMouseEvent* event);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    mutable QImage picture_;
    mutable bool released_ = false;
    QSize pictureSize_;
    QString source_; // the file LoadPicture loaded the picture from
    bool autoSize_ = false;
    bool stretch_ = false;
    bool center_ = false;
};
