// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The standard genetic code and the one codon lookup of the translation
// module.
#include "platform/system/shortstring.h"

#include <QString>
#include <QStringList>
#include <array>

// The 64 entries in the order UUU, UUC, UUA, UUG, UCU, ... GGG: the codon
// b1 b2 b3 is entry 16 (rank(b1) - 1) + 4 (rank(b2) - 1) + rank(b3) - 1, with
// ranks taken in "UCAG".  Stop codons hold "NS" (non-sens).
extern const std::array<ui::ShortString<3>, 64> CodeGenetique;

// The amino acid of the codon formed by the first three characters of
// `text`: a three-letter abbreviation, "NS" for a stop codon, or "???" when
// they are not three of the upper-case letters U, C, A, G.  Characters after
// the third are never looked at.
QString AcideAmineDuCodon(const QString& text);

// An entry of the code and the names a pupil may give it: an amino acid's
// three-letter abbreviation (as CodeGenetique writes it) with its French
// names, accents and capitals included, or "NS" for the stop codons, which
// have no name here (a stop codon is answered as the question says: NS).
struct AcideAmine {
    QString code;
    QStringList noms;
};
// The 21 distinct entries of CodeGenetique: the twenty amino acids and "NS".
const std::array<AcideAmine, 21>& AcidesAmines();
