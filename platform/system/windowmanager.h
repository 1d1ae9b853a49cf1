// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program asks of the desktop's window manager, before a window is
// shown: the frame it will draw, and no task-bar entry.
#include <QMargins>

class QWidget;

namespace ui {

// The frame that the window manager will draw around `window`, in logical
// pixels, asked for before the window is first shown (a window's own
// frame geometry has no title bar until then).  Null when no window
// manager answers, off X11, or for a frameless window.  Creates the
// window's native handle; waits at most a quarter of a second.
QMargins askFrameExtents(QWidget* window);

// Asks that `window`, at its next showing, be left out of the task bar
// (its opener's entry stands for it).  Nothing off X11.
void keepOffTaskBar(QWidget* window);

} // namespace ui
