// SPDX-License-Identifier: GPL-3.0-or-later
// The council meeting: the hall with its six figures. A click on a figure makes it speak in
// a speech bubble; when all five councillors have given their advice the main window is told.
// The keys 1 to 5 call on the councillors and 6 on the leader of the meeting, as a click on
// the figure does; each figure's tooltip names it and its key.
#pragma once

#include "council/advicegenerator.h"
#include "council/textbubbla.h"

#include <QPixmap>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class TImageList;
struct TCouncilZone;

class TCouncilImage : public QWidget {
    Q_OBJECT
  public:
    // The control lies at (left, top) with the picture's size. Neither the picture nor the
    // bubble images are owned; the advice is read from `adviceFile`.
    TCouncilImage(QWidget* parent, int left, int top, const QPixmap* picture,
                  const TImageList* images, const QString& adviceFile);
    ~TCouncilImage() override;

    // Another hall picture (the winter hall and back); not owned. The control takes its size.
    void SetPicture(const QPixmap* picture);
    // The same with a picture file (a full path) that the control loads and keeps itself, and
    // loads again at a new resolution when the game's scale changes.
    void LoadPicture(const QString& fileName);
    const QPixmap* Picture() const { return Picture_; }
    // Draws the advice of the condition (0..5) and opens the meeting with the leader's words.
    void StartMeeting(int condition);
    // The first zone whose figure contains the point, or -1.
    int ZoneAt(int x, int y) const;
    // What a click in the zone does (-1: outside every figure, the bubble closes).
    void ClickZone(int zone);
    // The first zone of the speaker (0..4 a councillor, 5 the leader).
    static int SpeakerZone(int speaker);
    // The figure's name and key as its tooltip shows them, e.g. "Rådgiver for folket (1)".
    static QString FigureHint(int speaker);

    int SpokenCount() const { return SpokenCount_; }
    const TTextBubbla& Bubble() const { return Bubble_; }
    TAdviceGenerator& Advice() { return *Advice_; }

    // The leader's words and sound file (in the sound folder) for the number of councillors
    // who have spoken.
    static QString LeaderText(int spokenCount);
    static QString LeaderSound(int spokenCount);

    // Called once per meeting, when the fifth different councillor speaks, before his bubble.
    std::function<void()> OnAllAdvised;
    // Called each time a councillor speaks, with the item he speaks.
    std::function<void(const TAdviceNode& item)> OnAdvice;
    // Plays the leader's words, a full file name; by default on channel 1 of the sound player.
    std::function<void(const QString& fileName)> PlayVoice;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // A hidden council lets its buffer go; the next paint makes it again.
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void Say(const TCouncilZone& zone, const QString& text);

    const QPixmap* Picture_;
    QPixmap OwnPicture_;
    QString OwnPictureFile_;
    QPixmap Buffer_;
    std::unique_ptr<TAdviceGenerator> Advice_;
    TTextBubbla Bubble_;
    std::array<bool, kAdviceCategoryCount> Spoken_{};
    int SpokenCount_ = 0;
};
