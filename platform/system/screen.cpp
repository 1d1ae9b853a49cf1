// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace ui {

namespace {
// Minus one means not overridden; zero or more is used as given, and each dimension is tested on
// its own.
int overrideW = -1;
int overrideH = -1;
QSize primarySize()
{
    if (auto* s = QGuiApplication::primaryScreen())
        return s->geometry().size();
    // Gives callers a usable size, 1024 by 768, when Qt reports no primary screen.
    return QSize(1024, 768);
}
}

int Screen::Width() { return overrideW >= 0 ? overrideW : primarySize().width(); }
int Screen::Height() { return overrideH >= 0 ? overrideH : primarySize().height(); }
void Screen::overrideSize(int width, int height)
{
    overrideW = width;
    overrideH = height;
}
void Screen::clearOverride() { overrideW = overrideH = -1; }

} // namespace ui
