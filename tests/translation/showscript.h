// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drives the windows a test opens: one step per window shown (module windows,
// dialogs, message boxes), in order.  Each step runs from the event loop of
// the window it is given, once that window is active (its keys then work),
// so it may open another modal window whose showing runs the next step.  A window shown once the steps are used up is closed at
// once, so that no test hangs on an open modal.
#include "platform/widgets/form.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

class ShowScript : public QObject {
public:
    using Step = std::function<void(QWidget* shown)>;

    explicit ShowScript(QList<Step> steps) : steps_(std::move(steps)) { qApp->installEventFilter(this); }
    ~ShowScript() override { qApp->removeEventFilter(this); }

    // Every window shown while the script ran, in order.
    QList<QWidget*> shown;
    int remaining() const { return int(steps_.size()); }

    static void close(QWidget* w)
    {
        if (auto* f = qobject_cast<ui::Form*>(w))
            f->Close(ui::mrCancel);
        else if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Show || e->spontaneous() || !o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        if (!w->isWindow() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            return false;
        shown << w;
        QPointer<QWidget> target(w);
        if (steps_.isEmpty()) {
            QTimer::singleShot(0, this, [target] {
                if (target && target->isVisible())
                    close(target);
            });
        } else {
            runWhenActive(target, steps_.takeFirst(), 50);
        }
        return false;
    }

private:
    // Activation reaches a window after its showing; a window that never
    // becomes active still gets its step after some 10 ms tries.
    void runWhenActive(QPointer<QWidget> target, Step step, int tries)
    {
        QTimer::singleShot(tries == 50 ? 0 : 10, this, [this, target, step, tries] {
            if (!target)
                return;
            if (target->isActiveWindow() || tries == 0)
                step(target);
            else
                runWhenActive(target, step, tries - 1);
        });
    }

    QList<Step> steps_;
};
