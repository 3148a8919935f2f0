// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/keybindings.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <utility>
#include <vector>

namespace {

struct TBinding {
    QPointer<QObject> Owner;
    bool WholeProgram;
    int Key;
    std::function<void()> Action;
};

// Watches every key the application receives and runs the binding it belongs to.
class TKeyWatcher : public QObject {
  public:
    static TKeyWatcher& Instance() {
        static auto* watcher = new TKeyWatcher; // lives with the application
        return *watcher;
    }

    void Add(QObject* owner, bool wholeProgram, int key, std::function<void()> action) {
        bindings_.push_back({owner, wholeProgram, key, std::move(action)});
        connect(owner, &QObject::destroyed, this, [this, owner] {
            std::erase_if(bindings_, [owner](const TBinding& b) {
                return b.Owner.isNull() || b.Owner.data() == owner;
            });
        });
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A key reaches the window first and then the widget with the focus (and its parents
        // while they ignore it); it is acted on once, at the first widget.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto* target = static_cast<QWidget*>(watched);
        const Qt::KeyboardModifiers held =
            key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (held != Qt::NoModifier || key->isAutoRepeat() || TypingInto(target)) {
            return false;
        }
        // A copy: an action may open a window whose keys are bound as it is made.
        const std::vector<TBinding> bindings = bindings_;
        for (const TBinding& b : bindings) {
            if (b.Key != key->key() || b.Owner.isNull()) {
                continue;
            }
            if (!b.WholeProgram) {
                const auto* owner = static_cast<const QWidget*>(b.Owner.data());
                if (!owner->isVisible() || !owner->isEnabled() ||
                    owner->window() != target->window()) {
                    continue;
                }
            }
            b.Action();
            return true;
        }
        return false;
    }

  private:
    TKeyWatcher() { qApp->installEventFilter(this); }
    std::vector<TBinding> bindings_;
};

} // namespace

void BindKey(QWidget* owner, int key, std::function<void()> action) {
    TKeyWatcher::Instance().Add(owner, false, key, std::move(action));
}

void BindProgramKey(QObject* owner, int key, std::function<void()> action) {
    TKeyWatcher::Instance().Add(owner, true, key, std::move(action));
}

bool TypingInto(const QWidget* focus) {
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
