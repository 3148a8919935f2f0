// SPDX-License-Identifier: GPL-3.0-or-later
#include "council/councilimage.h"

#include "controls/gamepicture.h"
#include "controls/gamescale.h"
#include "controls/keybindings.h"
#include "council/councilzone.h"
#include "platform/paths.h"
#include "settings/settings.h"
#include "sound/soundplayer.h"

#include <QHelpEvent>
#include <QHideEvent>
#include <QImageReader>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <array>

namespace {

// The council page's size, for a hall picture that could not be loaded: the meeting can
// still be held, on black.
constexpr QSize kPageSize(563, 480);

const TCouncilZone& OpeningZone() {
    return CouncilZones.at(7);
}

void PlayOnChannelOne(const QString& fileName) {
    PlaySound(fileName, 1, 0, false, false);
}

} // namespace

TCouncilImage::TCouncilImage(QWidget* parent, int left, int top, const QPixmap* picture,
                             const TImageList* images, const QString& adviceFile)
    : QWidget(parent), PlayVoice(PlayOnChannelOne), Picture_(picture),
      Advice_(std::make_unique<TAdviceGenerator>(adviceFile)), Bubble_(this, images, 0, 0) {
    const QSize size = picture != nullptr && !picture->isNull() ? LogicalSize(*picture) : kPageSize;
    setGeometry(left, top, size.width(), size.height());
    // The buffer has the control's resolution on screen and is made when first painted; a new
    // scale needs a new one, and the picture this control loaded itself is loaded again.
    RedrawOnScaleChange(this, [this] {
        if (!OwnPicture_.isNull()) {
            OwnPicture_ = QPixmap::fromImage(LoadPictureFile(OwnPictureFile_));
        }
        update();
    });
    setMouseTracking(true);
    // Every pixel is painted from the buffer, so Qt need not clear anything first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The figures' keys work while the hall is on screen.
    for (int speaker = 0; speaker <= kLeader; ++speaker) {
        BindKey(this, Qt::Key_1 + speaker, [this, speaker] { ClickZone(SpeakerZone(speaker)); });
    }
}

int TCouncilImage::SpeakerZone(int speaker) {
    for (int z = 0; z < kCouncilZoneCount; ++z) {
        if (CouncilZones.at(static_cast<std::size_t>(z)).Speaker == speaker) {
            return z;
        }
    }
    return -1;
}

QString TCouncilImage::FigureHint(int speaker) {
    static const std::array<QString, kLeader + 1> kNames = {
        QStringLiteral("Rådgiver for folket"),        QStringLiteral("Rådgiver for buskapen"),
        QStringLiteral("Rådgiver for jakt og fiske"), QStringLiteral("Rådgiver for jordbruket"),
        QStringLiteral("Rådgiver for andre saker"),   QStringLiteral("Lederen av rådsmøtet")};
    if (speaker < 0 || speaker > kLeader) {
        return QString();
    }
    return QStringLiteral("%1 (%2)")
        .arg(kNames.at(static_cast<std::size_t>(speaker)))
        .arg(speaker + 1);
}

bool TCouncilImage::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int z = ZoneAt(help->pos().x(), help->pos().y());
        if (z >= 0) {
            QToolTip::showText(help->globalPos(),
                               FigureHint(CouncilZones.at(static_cast<std::size_t>(z)).Speaker),
                               this, CouncilZones.at(static_cast<std::size_t>(z)).FigureRect);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

TCouncilImage::~TCouncilImage() = default;

void TCouncilImage::SetPicture(const QPixmap* picture) {
    Picture_ = picture;
    // The control takes the size of its picture, also when it was made before the picture.
    if (picture != nullptr && !picture->isNull() && LogicalSize(*picture) != size()) {
        resize(LogicalSize(*picture));
    }
    update();
}

void TCouncilImage::LoadPicture(const QString& fileName) {
    OwnPictureFile_ = fileName;
    // Drawn for a scale other than 1 the hall is large: a hidden control only takes its size
    // now and draws the picture when it is shown.
    const QSize size = QImageReader(ResolvePath(fileName)).size();
    if (!isVisible() && !qFuzzyCompare(PictureScale(), 1) && !size.isEmpty()) {
        OwnPicture_ = QPixmap();
        Picture_ = &OwnPicture_;
        resize(size);
        update();
        return;
    }
    OwnPicture_ = QPixmap::fromImage(LoadPictureFile(fileName));
    SetPicture(&OwnPicture_);
}

void TCouncilImage::hideEvent(QHideEvent* event) {
    // The buffer is let go while the control is hidden and made again when it is next
    // painted; at a scale other than 1 the hall picture is large too and goes the same way.
    Buffer_ = QPixmap();
    if (!qFuzzyCompare(PictureScale(), 1) && !OwnPictureFile_.isEmpty()) {
        OwnPicture_ = QPixmap();
    }
    QWidget::hideEvent(event);
}

QString TCouncilImage::LeaderText(int spokenCount) {
    if (spokenCount <= 0) {
        return QStringLiteral(
            "Det er på tide å bestemme hva slags arbeid som skal gjøres. Hva har du å si?");
    }
    if (spokenCount <= 2) {
        return QStringLiteral("Hva har dere andre å legge til?");
    }
    if (spokenCount <= 4) {
        return QStringLiteral("Er det noen som har noe å legge til?");
    }
    return QStringLiteral("Takk for gode råd.");
}

QString TCouncilImage::LeaderSound(int spokenCount) {
    const int line = spokenCount <= 0 ? 1 : spokenCount <= 2 ? 2 : spokenCount <= 4 ? 3 : 4;
    return QStringLiteral("z%1.wav").arg(line);
}

void TCouncilImage::StartMeeting(int condition) {
    Advice_->Generate(condition);
    Spoken_.fill(false);
    SpokenCount_ = 0;
    Bubble_.Invalidate();
    Bubble_.Visible = true;
    Say(OpeningZone(), LeaderText(0));
}

int TCouncilImage::ZoneAt(int x, int y) const {
    for (int z = 0; z < kCouncilZoneCount; ++z) {
        if (CouncilZones.at(static_cast<std::size_t>(z)).FigureRect.contains(x, y)) {
            return z;
        }
    }
    return -1;
}

// Shows `text` in the zone's bubble at the zone's place.
void TCouncilImage::Say(const TCouncilZone& zone, const QString& text) {
    // The old bubble is invalidated before its text changes, so a long text that stuck out
    // of it is cleared as well.
    Bubble_.Invalidate();
    Bubble_.TextRect = zone.TextRect;
    Bubble_.ImageIndex = zone.BubbleImage;
    Bubble_.SetText(text);
    Bubble_.MoveTo(zone.BubblePos);
}

void TCouncilImage::mousePressEvent(QMouseEvent* event) {
    const QPoint p = PixelUnder(*this, *event);
    ClickZone(ZoneAt(p.x(), p.y()));
}

void TCouncilImage::ClickZone(int z) {
    if (z < 0 || z >= kCouncilZoneCount) {
        Bubble_.Visible = false;
        Bubble_.Invalidate();
        return;
    }
    const TCouncilZone& zone = CouncilZones.at(static_cast<std::size_t>(z));
    if (zone.Speaker == kLeader) {
        Bubble_.Visible = true;
        if (PlayVoice) {
            PlayVoice(ResolvePath(Settings().SoundPath + LeaderSound(SpokenCount_)));
        }
        Say(zone, LeaderText(SpokenCount_));
        return;
    }
    const int k = zone.Speaker;
    bool& spoken = Spoken_.at(static_cast<std::size_t>(k));
    if (!spoken) {
        spoken = true;
        ++SpokenCount_;
        if (SpokenCount_ == kAdviceCategoryCount && OnAllAdvised) {
            OnAllAdvised();
        }
    }
    const TAdviceNode* item = Advice_->AdviceNode(k);
    // A councillor the advice file has nothing for still counts as heard, so the meeting
    // can end; he shows no empty bubble.
    Bubble_.Invalidate();
    Bubble_.Visible = item != nullptr;
    Say(zone, Advice_->AdviceText(k));
    if (item != nullptr && OnAdvice) {
        OnAdvice(*item);
    }
}

void TCouncilImage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = PixelUnder(*this, *event);
    setCursor(ZoneAt(p.x(), p.y()) >= 0 ? Qt::WhatsThisCursor : Qt::ArrowCursor);
}

void TCouncilImage::paintEvent(QPaintEvent* event) {
    QRect r = event->rect();
    if (Picture_ == &OwnPicture_ && OwnPicture_.isNull() && !OwnPictureFile_.isEmpty()) {
        OwnPicture_ = QPixmap::fromImage(LoadPictureFile(OwnPictureFile_));
    }
    if (Buffer_.isNull() || LogicalSize(Buffer_) != size() ||
        !qFuzzyCompare(Buffer_.devicePixelRatio(), PictureScale())) {
        // A new buffer is painted whole.
        Buffer_ = NewPixmapCanvas(size());
        r = rect();
    }
    {
        QPainter buffer(&Buffer_);
        buffer.setClipRect(r);
        // Pictures are drawn whole at their own resolution; the clip keeps them to `r`.
        if (Picture_ != nullptr && !Picture_->isNull()) {
            buffer.drawPixmap(0, 0, *Picture_);
        } else {
            buffer.fillRect(r, Qt::black);
        }
        if (r.intersects(Bubble_.Extent())) {
            Bubble_.Paint(buffer);
        }
    }
    QPainter painter(this);
    painter.setClipRect(r);
    painter.drawPixmap(0, 0, Buffer_);
}
