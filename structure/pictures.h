// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures of the structure viewer, drawn from the molecular data: each
// is a function of the painter alone, in logical pixels, so it is as sharp on
// a 2x screen as on a 1x one.  Qt Gui only.  Drawing one costs a few
// milliseconds: the viewer draws each once, when first shown.
#include <QImage>
#include <QList>
#include <QPair>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

namespace structpics {

inline constexpr QSize kNucleotideSize{532, 307};   // Image1
inline constexpr QSize kHelixSize{479, 435};        // Image2
inline constexpr QSize kPairsSize{388, 282};        // Image3
inline constexpr QSize kTableSize{177, 117};        // Image4
inline constexpr QSize kFrameSize{280, 135};        // frames of Image5
inline constexpr int kFrameCount = 12;
inline constexpr int kDegreesPerFrame = 30;

// Where the hot spots' targets are drawn, in picture coordinates: the small
// double helix of Image1 and the boxed nucleotide of Image2.
inline constexpr QRect kSmallHelixInNucleotide{0, 232, 41, 81};
inline constexpr QRect kBoxedNucleotideInHelix{144, 56, 89, 33};

// Where a picture draws the atoms of its molecules (for checks: the
// pictures are drawn from these same places).
struct PlacedAtom {
    QString molecule;  // "dAMP", "bdna", "pair_AT_nt" ...
    QString name;      // C5', N1, OP1 ...
    QString element;
    int strand = -1;   // in the double helix; in a pair, 0 first, 1 second
    int residue = -1;  // in the double helix
    QPointF at;        // picture coordinates, logical pixels
};

// The nucleotide picture: atoms, the three boxes, the sugar's carbon
// numbers ("1′" to "5′") and where each is centred.
struct NucleotideLayout {
    QList<PlacedAtom> atoms;
    QRectF baseBox, sugarBox, phosphateBox;
    QList<QPair<QString, QPointF>> primes;
    qreal scale = 1;  // pixels per depiction unit
};
NucleotideLayout nucleotideLayout();

// The double helix: atoms, the boxed nucleotide (drawn in full colour over
// the paler rest) and where the two groove arrows end.
struct HelixLayout {
    QList<PlacedAtom> atoms;
    int boxedStrand = -1, boxedResidue = -1;
    QPointF minorGroove, majorGroove;
    qreal scale = 1;  // pixels per angstrom
};
HelixLayout helixLayout();

// The atoms of the two nucleotide pairs of the base-pairing picture.
QList<PlacedAtom> pairsLayout();
// The atoms of frame n of the turning pair.
QList<PlacedAtom> frameLayout(int frame);

// Colours of the sticks and letters.  Letters are the element's colour
// darkened (QColor::darker) by kLetterDarkening.
inline constexpr int kLetterDarkening = 160;
// Where the small double helix of the nucleotide picture is drawn.
inline constexpr QRectF kSmallHelixDrawn{6, 238, 29, 63};

// Each draws its whole picture, white background included, at (0, 0).
void paintNucleotide(QPainter& p);
void paintHelix(QPainter& p);
void paintPairs(QPainter& p);
void paintTable(QPainter& p);
// Frame n of the turning pair (dAMP on the left, TMP on the right), turned
// n x 30 degrees about the horizontal axis through the bases; the
// background is left untouched (transparent on a cleared image).
void paintFrame(QPainter& p, int frame);

enum class Picture { Nucleotide, Helix, Pairs, Table };
QSize pictureSize(Picture which);
// The picture as an image of its logical size at the given pixel ratio.
QImage renderPicture(Picture which, qreal devicePixelRatio);
// A frame on a transparent background: its alpha is the frame's mask.
QImage renderFrame(int frame, qreal devicePixelRatio);

}  // namespace structpics
