// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The eight pictures of the pairing exercise: a base as a stick model (carbon
// grey, nitrogen blue, oxygen red, the hydrogens of N and O) with its French
// name in white, on black.
//
// Row n of the window holds base n's place on the left (IB1 to IB4: name on
// the left, model on the right, pairing edge turned right) and its fixed
// partner on the right (Image1 to Image4: model on the left, pairing edge
// turned left, name on the right).  Both bases of a row are drawn from the
// Watson-Crick pair of the shared molecular data, turned so that its
// hydrogen bonds run horizontally, at one scale for all eight pictures: a
// placed base therefore faces its partner atom for atom across the gap
// between the two pictures.  Each base is moved apart horizontally just
// enough to stay inside its own picture.  Qt Gui only.
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QString>

namespace appariement {

enum class Side {
    Place,    // IB1 to IB4
    Partner,  // Image1 to Image4
};

// Model units (about one angstrom) to logical pixels, for every picture.
inline constexpr qreal PictureScale = 11.0;

// "adenine", "thymine", "cytosine" or "guanine": the molecule shown.
QString moleculeName(Side side, int n);
// "Adénine", "Thymine", "Cytosine" or "Guanine".
QString frenchName(Side side, int n);

// The picture at its layout size (placeRect(n) or partnerRect(n)) and the
// given device pixel ratio; black background.  Costs a few milliseconds.
QImage basePicture(Side side, int n, qreal devicePixelRatio = 2.0);

struct DrawnAtom {
    QString name;     // N1, O4, H3 ...
    QString element;  // "C", "N", "O", "H"
    QPointF at;       // logical pixels in the picture
};
// Every atom drawn in the picture, where it is drawn.
QList<DrawnAtom> drawnAtoms(Side side, int n);
// The rectangle the base's name is written in, in the picture.
QRect nameRect(Side side, int n);

}  // namespace appariement
