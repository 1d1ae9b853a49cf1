// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's icon, 32 x 32: a DNA double strand (one strand green beside
// blue, the other magenta beside red), a black arrow pointing right, and a
// single red strand.  Drawn by code, so it is crisp at any scale.
#include <QImage>

class QPainter;

namespace common {

// Paints the icon into the 32 x 32 square at the painter's origin.
void paintProgramIcon(QPainter& p);
// The icon as a 32 x 32 picture (logical size) at the given pixel ratio, on a
// transparent background.
QImage programIconImage(qreal devicePixelRatio = 1.0);

} // namespace common
