// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a pupil's keys go, once they can go somewhere.  A window just shown
// gets the keyboard a moment later, later still on a loaded machine; a key
// sent before then has no widget to go to, and QTest aborts the whole run.
#include <QApplication>
#include <QWindow>
#include <QtTest>

// Waits until `window` (or the window it is in) is the active window, and
// returns the widget of it that has the keyboard focus, or the window itself
// when none of its widgets takes the focus.  If the window never becomes
// active, a warning says so and the keys go to the window, where the test's
// checks then fail instead of the run aborting.
inline QWidget* keyTarget(QWidget* window)
{
    QWidget* top = window->window();
    if (!QTest::qWaitFor([top] { return QApplication::activeWindow() == top; }, 1000)
        && QApplication::activeWindow() == nullptr && top->isVisible()) {
        // Offscreen, some activations never come: a window shown again right
        // after it was hidden, with no other window in between, is already
        // the platform's focus window; a closed popup menu gives the
        // activation back to nobody.  The widgets then never learn that the
        // window is active (no focus widget, no shortcut), where a pupil's
        // screen would have it active.  Tell them, as the platform would.
        QApplication::setActiveWindow(top);
    }
    if (!QTest::qWaitFor([top] { return QApplication::activeWindow() == top; }, 5000))
        qWarning("keys for %s, which is not the active window (%s is)", top->metaObject()->className(),
                 QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none");
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == top ? focus : window;
}

// Waits, as keyTarget does, until `window` is the active window, and
// returns it: for keys meant for the window itself (its shortcuts act only
// while it is active).
inline QWidget* whenActive(QWidget* window)
{
    keyTarget(window);
    return window;
}

// The same for whichever window is active: the innermost modal window while
// one is open.  Waits until one is active (and it is the modal one, when a
// modal window is open).
inline QWidget* keyTarget()
{
    QTest::qWaitFor(
        [] {
            QWidget* active = QApplication::activeWindow();
            QWidget* modal = QApplication::activeModalWidget();
            return active && (!modal || active == modal);
        },
        5000);
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    qWarning("keys sent while no window is active");
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::topLevelWidgets().value(0);
}
