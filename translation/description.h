// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the translation window's drawing shows, in words, for screen readers:
// the mRNA, where the ribosome stands, and the amino-acid chain.  It follows
// the same cases as the drawing (tradscene.h).
#include "translation/tradlogic.h"

#include <QString>

namespace trad {

// "Ribosome sur le codon 3 (UAC) ; chaîne : Met-Ala-Tyr." and the like.
QString DescriptionScene(const TradState& s);

// The genetic code as the table shows it, one amino acid and its codons at
// a time, in the table's order.
QString DescriptionCodeGenetique();

} // namespace trad
