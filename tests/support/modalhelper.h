// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drives modal windows from a test: each queued action runs once the expected
// kind of modal window is the active modal widget.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

class ModalDriver : public QObject {
public:
    using Action = std::function<bool(QWidget* modal)>; // true when handled

    explicit ModalDriver(QObject* parent = nullptr) : QObject(parent)
    {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
    }
    // Queues an action for the next modal window that appears.  An action
    // that declines a window (returns false) stays first in the queue and
    // waits for the next one.
    void then(Action a)
    {
        actions_.append(std::move(a));
        timer_.start();
    }
    int pending() const { return int(actions_.size()); }
    int handled() const { return handled_; }

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || actions_.isEmpty() || !modal->isVisible() || modal == last_)
            return;
        Action a = actions_.takeFirst();
        last_ = modal;
        const bool done = a(modal);
        last_ = nullptr;
        if (!done) {
            actions_.prepend(std::move(a));
            return;
        }
        ++handled_;
        if (actions_.isEmpty())
            timer_.stop();
    }
    QTimer timer_;
    QList<Action> actions_;
    QWidget* last_ = nullptr;
    int handled_ = 0;
};
