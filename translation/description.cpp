// SPDX-License-Identifier: GPL-3.0-or-later
#include "translation/description.h"
#include "translation/codegenetique.h"

#include <QHash>
#include <QStringList>

namespace trad {

namespace {

QString acideAmine(const QString& seq, int k) { return AcideAmineDuCodon(Codon(seq, k)); }

bool dansLaChaine(const QString& aa) { return aa != QLatin1String("???") && aa != QLatin1String("NS"); }

// The amino acids of codons 1 to last, as the drawing writes them in the
// chain's circles (unknown and stop codons have none).
QString chaine(const QString& seq, int last)
{
    QStringList aas;
    for (int i = 1; i <= last; ++i) {
        const QString aa = acideAmine(seq, i);
        if (dansLaChaine(aa))
            aas << aa;
    }
    return aas.join(QLatin1Char('-'));
}

// The sequence by codons from the first AUG, after the letters before it.
QString codons(const QString& seq)
{
    const int debut = qMax(0, PremierAUG(seq));
    QStringList parts;
    if (debut > 0)
        parts << seq.left(debut) + QStringLiteral(" (avant le premier AUG, non traduit)");
    for (int i = debut; i < seq.size(); i += 3)
        parts << seq.mid(i, 3);
    return parts.join(QLatin1Char(' '));
}

QString codonDit(const QString& seq, int k)
{
    const QString aa = acideAmine(seq, k);
    QString text = QStringLiteral("codon %1 (%2)").arg(k).arg(Codon(seq, k));
    if (aa == QLatin1String("NS"))
        text += QStringLiteral(", un codon stop");
    return text;
}

} // namespace

QString DescriptionScene(const TradState& s)
{
    const int n = s.CodonCourant;
    const QString seq = s.SeqARNm;
    if (n == 0 || seq.isEmpty())
        return QStringLiteral("Aucun ARNm n'est dessiné.");

    QString text =
        QStringLiteral("ARNm de %1 nucléotides, de 5\u2032 vers 3\u2032 : %2. ").arg(seq.size()).arg(codons(seq));
    const bool init = s.phase == Phase::Initiation;
    const bool elong = s.phase == Phase::Elongation;
    const bool term = s.phase == Phase::Terminaison;
    const bool stop = acideAmine(seq, n) == QLatin1String("NS");
    // The same cases as the drawing: subunits apart after the end, subunits
    // apart before the first codon, or the ribosome assembled on codon n.
    if (!init && !elong && !term && !stop) {
        const QString c = chaine(seq, n);
        return text
               + QStringLiteral("Sans codon stop, le ribosome reste bloqué sur le %1, au bout de l'ARNm ; "
                                "chaîne non libérée : %2.")
                     .arg(codonDit(seq, n), c.isEmpty() ? QStringLiteral("aucun acide aminé") : c);
    }
    if (!init && !elong && !term) {
        text += QStringLiteral("Les deux sous-unités du ribosome se sont séparées de l'ARNm après le %1")
                    .arg(codonDit(seq, n));
        const QString c = n > 1 ? chaine(seq, n) : QString();
        text += c.isEmpty() ? QStringLiteral(".") : QStringLiteral(" ; polypeptide libéré : %1.").arg(c);
        return text;
    }
    if (init && !stop)
        return text + QStringLiteral("Les deux sous-unités du ribosome sont séparées, avant le premier codon.");
    const QString c = chaine(seq, n);
    text += QStringLiteral("Ribosome sur le %1 ; chaîne : %2.")
                .arg(codonDit(seq, n), c.isEmpty() ? QStringLiteral("aucun acide aminé") : c);
    return text;
}

QString DescriptionCodeGenetique()
{
    static const QString bases = QStringLiteral("UCAG");
    // Amino acids in the order they first appear in the table.
    QStringList ordre;
    QHash<QString, QStringList> codonsDe;
    for (int i = 0; i < 64; ++i) {
        const QString codon = QString(bases[i / 16]) + bases[(i / 4) % 4] + bases[i % 4];
        const QString aa = CodeGenetique[size_t(i)];
        if (!codonsDe.contains(aa))
            ordre << aa;
        codonsDe[aa] << codon;
    }
    QStringList parts;
    for (const QString& aa : ordre) {
        const QString nom = aa == QLatin1String("NS") ? QStringLiteral("STOP (non-sens)") : aa;
        parts << QStringLiteral("%1 : %2").arg(nom, codonsDe[aa].join(QStringLiteral(", ")));
    }
    return QStringLiteral("Code génétique, acide aminé de chaque codon lu de 5\u2032 vers 3\u2032. ") + parts.join(QStringLiteral(" ; "))
           + QLatin1Char('.');
}

} // namespace trad
