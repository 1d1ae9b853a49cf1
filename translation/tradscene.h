// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The translation window's drawing: the mRNA as a row of nucleotide
// pictures, the ribosome (assembled, or its two subunits apart) and the
// polypeptide as a wavy chain of labelled circles.  A pure function of the
// state and of the window's fixed layout, as ordered calls on a canvas.
#include "platform/canvas/canvas.h"
#include "translation/tradlogic.h"

#include <QImage>

namespace trad {

// The window's layout, in client pixels.
struct Geometry {
    int W = 644;             // outer width
    int H = 440;             // outer height: client height plus the menu bar
    int T = 322;             // top of the entry panel, kept while it is hidden
    int infoHeight = 25;     // the information bar, aligned to the top
    int commentTop = 24;     // the comment line
    int commentHeight = 49;
};

// The three pictures the drawing copies.
struct Pictures {
    QImage R;          // assembled ribosome, 120 x 124
    QImage RiboDissoc; // subunits apart, 117 x 226
    QImage AUCG;       // the four nucleotides, 64 x 30
};

// Draws the scene for the current state (nothing while no sequence is
// accepted).  Rewrites s.CodonStopAtteint, as every drawing does.
void ToutRedessiner(ui::Canvas& c, TradState& s, const Pictures& pics, const Geometry& g);
// One scene for codon position p (0 and one past the last codon included).
void DrawRibo(ui::Canvas& c, TradState& s, const Pictures& pics, const Geometry& g, int p,
              bool assembled);
// Fills the whole drawing band black.
void Rafraichir(ui::Canvas& c, const Geometry& g);
// Fills black what the entry panel covers of the band, below T: the lower
// rows of the subunits apart lie there, and show when a panel takes the
// entry panel's place.
void EffacerSousSaisie(ui::Canvas& c, const Geometry& g);
// Fills the upper part of the band black (before a repaint).
void EffacerHaut(ui::Canvas& c, const Geometry& g);
// Whether the window's partial clear and redraw applies: only once the
// ribosome has started (Elongation, Terminaison or Relancer enabled).
bool RedessinPartielActif(const TradState& s);

// x and y steps of the chain after the circle of the k-th codon visited
// (k from 0), rounded to nearest with halves to even.
QPoint PasChaine(int k);

} // namespace trad
