// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ui {

// The size of the screen in pixels (the primary screen's geometry).  Tests
// may fix it to lay out windows as on a given screen.
struct Screen {
    static int Width();
    static int Height();
    static void overrideSize(int width, int height);
    static void clearOverride();
};

} // namespace ui
