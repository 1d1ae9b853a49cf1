// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/background.h"

#include <cmath>

namespace noir {

int nearEven(double v)
{
    // The default floating-point rounding mode rounds halves to even.
    return static_cast<int>(std::nearbyint(v));
}

namespace {

// One wave: the pen moves to the start point (outside the picture), then a
// line runs through (x, y(x)) for x = 0 .. W.
template <class Y>
void drawWave(ui::Canvas& c, int width, QPoint start, Y y)
{
    c.MoveTo(start.x(), start.y());
    for (int x = 0; x <= width; ++x)
        c.LineTo(x, y(x));
}

} // namespace

void DrawBackground(ui::Canvas& c, const BackgroundGeometry& g, const QColor& windowColour)
{
    const int W = g.width;
    const int H = g.height;
    const int PT = g.panelTop;
    const int PH = g.panelHeight;

    c.SetPenWidth(1);
    c.SetBrushColor(windowColour);
    c.FillRect({0, 0, W, H});

    c.SetPenColor(ui::clBlack);
    c.SetPenWidth(1);
    for (int i = 0; i <= g.screenHeight / 20; ++i) {
        const int d = 20 * i;
        c.MoveTo(1, d);
        c.LineTo(H - d, 1);
        c.MoveTo(W, d);
        c.LineTo(W - d, H);
        c.MoveTo(W - d, 1);
        c.LineTo(W, H - d);
        c.MoveTo(1, H - d);
        c.LineTo(H - d, H);
    }

    c.SetPenWidth(3);
    c.SetPenColor(ui::clGreen);
    drawWave(c, W, {-100, PH - 20}, [&](int x) { return PT + nearEven(10 * std::sin(x / 10.0) - 20); });
    drawWave(c, W, {-100, PH - 20}, [&](int x) { return PT + nearEven(10 * std::sin(x / 10.0 + 1.8) - 20); });

    c.SetPenColor(ui::clOlive);
    drawWave(c, W, {-100, 2 * PH + 20}, [&](int x) { return PT + nearEven(10 * std::sin(x / 10.0) + 20 + PH); });
    drawWave(c, W, {-100, PH - 20}, [&](int x) { return PT + nearEven(10 * std::sin(x / 10.0 + 1.8) + 20 + PH); });
}

} // namespace noir
