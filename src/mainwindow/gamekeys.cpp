// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/gamekeys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <utility>

TGameKeys::TGameKeys(QObject* parent, std::function<void()> toggleMute,
                     std::function<void()> options)
    : QObject(parent), toggleMute_(std::move(toggleMute)), options_(std::move(options)) {
    // As a filter on the whole application, it sees every key press in every window before the
    // widget it is sent to.
    qApp->installEventFilter(this);
}

// Focus that takes text keeps its keys: editable lines, text editors and combo boxes, every spin
// box whatever its read-only state, and any widget taking input-method text. No focus counts as
// not typing.
bool TGameKeys::Typing(const QWidget* focus) {
    if (focus == nullptr) {
        return false;
    }
    if (const auto* line = qobject_cast<const QLineEdit*>(focus)) {
        return !line->isReadOnly();
    }
    if (const auto* text = qobject_cast<const QTextEdit*>(focus)) {
        return !text->isReadOnly();
    }
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(focus)) {
        return !text->isReadOnly();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(focus)) {
        return combo->isEditable();
    }
    return qobject_cast<const QAbstractSpinBox*>(focus) != nullptr ||
           focus->testAttribute(Qt::WA_InputMethodEnabled);
}

bool TGameKeys::eventFilter(QObject* watched, QEvent* event) {
    // A key reaches the window first and then the widget with the focus; it is acted on once,
    // at the widget.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // Shift is left out of the mask, so a shifted key can still act.
    const Qt::KeyboardModifiers held =
        key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // A repeat is ignored, so a held key toggles mute only once. With no focus widget, the widget
    // the key was sent to is checked instead.
    if (held != Qt::NoModifier || key->isAutoRepeat() ||
        Typing(QApplication::focusWidget() != nullptr ? QApplication::focusWidget()
                                                      : static_cast<QWidget*>(watched))) {
        return false;
    }
    // Returning true stops the key there, so no widget also gets it. With no action set, the key
    // passes on untouched.
    if (key->key() == kMuteKey && toggleMute_) {
        toggleMute_();
        return true;
    }
    if (key->key() == kOptionsKey && options_) {
        options_();
        return true;
    }
    return false;
}
