// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture of the genetic code table, 400 x 315, drawn from CodeGenetique.
// Its first position is the codon's 5' base, its third the 3' base.
#include <QImage>

class QPainter;

namespace trad {

QImage imageCodeGenetique(qreal dpr);
// Draws the table on a white 400 x 315 surface, in its logical pixels.
void drawCodeGenetique(QPainter& painter);

// The text of the middle cell for a codon (three bases of "UCAG"): the
// amino acid in upper case, or STOP for a stop codon.
QString texteCellule(const QString& codon);

} // namespace trad
