// SPDX-License-Identifier: GPL-3.0-or-later
#include "translation/codegenetique.h"

namespace {

std::array<ui::ShortString<3>, 64> buildTable()
{
    // One row per first and second base, one column per third base (U C A G).
    static const char* const rows[16][4] = {
        {"Phe", "Phe", "Leu", "Leu"}, // UU
        {"Ser", "Ser", "Ser", "Ser"}, // UC
        {"Tyr", "Tyr", "NS", "NS"},   // UA
        {"Cys", "Cys", "NS", "Trp"},  // UG
        {"Leu", "Leu", "Leu", "Leu"}, // CU
        {"Pro", "Pro", "Pro", "Pro"}, // CC
        {"His", "His", "Gln", "Gln"}, // CA
        {"Arg", "Arg", "Arg", "Arg"}, // CG
        {"Ile", "Ile", "Ile", "Met"}, // AU
        {"Thr", "Thr", "Thr", "Thr"}, // AC
        {"Asn", "Asn", "Lys", "Lys"}, // AA
        {"Ser", "Ser", "Arg", "Arg"}, // AG
        {"Val", "Val", "Val", "Val"}, // GU
        {"Ala", "Ala", "Ala", "Ala"}, // GC
        {"Asp", "Asp", "Glu", "Glu"}, // GA
        {"Gly", "Gly", "Gly", "Gly"}, // GG
    };
    std::array<ui::ShortString<3>, 64> table;
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 4; ++c)
            table[4 * r + c] = QString::fromLatin1(rows[r][c]);
    return table;
}

int rank(QChar base)
{
    // 1-based position in "UCAG"; exact and case-sensitive, 0 for anything else.
    switch (base.unicode()) {
    case u'U': return 1;
    case u'C': return 2;
    case u'A': return 3;
    case u'G': return 4;
    default: return 0;
    }
}

} // namespace

const std::array<ui::ShortString<3>, 64> CodeGenetique = buildTable();

QString AcideAmineDuCodon(const QString& text)
{
    if (text.size() < 3)
        return QStringLiteral("???");
    const int r1 = rank(text[0]);
    const int r2 = rank(text[1]);
    const int r3 = rank(text[2]);
    if (r1 * r2 * r3 <= 0)
        return QStringLiteral("???");
    return CodeGenetique[16 * (r1 - 1) + 4 * (r2 - 1) + (r3 - 1)];
}

const std::array<AcideAmine, 21>& AcidesAmines()
{
    // Glutamate and aspartate are the ionised forms of the two acids, the
    // names biochemistry books use as often as the acids' own.
    static const std::array<AcideAmine, 21> table = {{
        {QStringLiteral("Ala"), {QStringLiteral("alanine")}},
        {QStringLiteral("Arg"), {QStringLiteral("arginine")}},
        {QStringLiteral("Asn"), {QStringLiteral("asparagine")}},
        {QStringLiteral("Asp"), {QStringLiteral("acide aspartique"), QStringLiteral("aspartate")}},
        {QStringLiteral("Cys"), {QStringLiteral("cystéine")}},
        {QStringLiteral("Gln"), {QStringLiteral("glutamine")}},
        {QStringLiteral("Glu"), {QStringLiteral("acide glutamique"), QStringLiteral("glutamate")}},
        {QStringLiteral("Gly"), {QStringLiteral("glycine")}},
        {QStringLiteral("His"), {QStringLiteral("histidine")}},
        {QStringLiteral("Ile"), {QStringLiteral("isoleucine")}},
        {QStringLiteral("Leu"), {QStringLiteral("leucine")}},
        {QStringLiteral("Lys"), {QStringLiteral("lysine")}},
        {QStringLiteral("Met"), {QStringLiteral("méthionine")}},
        {QStringLiteral("Phe"), {QStringLiteral("phénylalanine")}},
        {QStringLiteral("Pro"), {QStringLiteral("proline")}},
        {QStringLiteral("Ser"), {QStringLiteral("sérine")}},
        {QStringLiteral("Thr"), {QStringLiteral("thréonine")}},
        {QStringLiteral("Trp"), {QStringLiteral("tryptophane")}},
        {QStringLiteral("Tyr"), {QStringLiteral("tyrosine")}},
        {QStringLiteral("Val"), {QStringLiteral("valine")}},
        {QStringLiteral("NS"), {}},
    }};
    return table;
}
