// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures of the translation window, drawn by code so they stay crisp
// at any screen scale.  Each is made at the given device pixel ratio and has
// the logical size the layout gives it.
#include <QColor>
#include <QImage>

namespace trad {

// The assembled ribosome, 120 x 124: grey large subunit above, white small
// subunit below, on black.  The mRNA crosses the small subunit at rows 84
// to 113.
QImage imageR(qreal dpr);
// The two subunits apart, 117 x 226: large subunit in rows 1 to 95, small
// subunit in rows 148 to 224, black elsewhere.
QImage imageRiboDissoc(qreal dpr);
// Four ribonucleotides A, U, C, G, one per 16-pixel cell, 64 x 30, read
// from 5' on the left to 3' on the right: the phosphate on the left (the 5'
// side), the ribose and its base, the bond to the next cell's phosphate, and
// the base's letter in green along the bottom, on black.
QImage imageAUCG(qreal dpr);
// The green of those letters: a green that stands out from black at 7:1 and
// more (the palette's green, 0, 128, 0, reaches only 4.1:1 and washes out on
// a projector).
inline const QColor CouleurLettresARNm(0, 192, 0);
// The legend's assembled ribosome, 60 x 62, same view as imageR.
QImage imageRibosomeLegende(qreal dpr);

// The picture ratio to use: at least 2, or the screen's when higher.
qreal pictureRatio(qreal screenRatio);

} // namespace trad
