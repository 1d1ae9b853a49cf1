// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main menu's background: four corner fans of black lines on navy and
// two pairs of sine waves above and below the menu panel.
#include "platform/canvas/canvas.h"

namespace noir {

struct BackgroundGeometry {
    int width = 0;        // W: the picture's width
    int height = 0;       // H: the picture's height
    int screenHeight = 0; // S: the screen's height
    int panelTop = 0;     // PT
    int panelHeight = 0;  // PH
};

// v rounded to the nearest integer, ties to the even one.
int nearEven(double v);

// Draws the whole background; each run starts by filling the picture.
void DrawBackground(ui::Canvas& canvas, const BackgroundGeometry& g, const QColor& windowColour);

} // namespace noir
