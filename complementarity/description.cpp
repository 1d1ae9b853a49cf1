// SPDX-License-Identifier: GPL-3.0-or-later
#include "complementarity/description.h"
#include "complementarity/pairing.h"

#include <QStringList>

namespace appariement {

namespace {

// Base n of the exercise and its partner in row n, in running text.
const char* const Loose[4] = {"thymine", "adénine", "cytosine", "guanine"};
// Entry q - 1 names the fixed base of row q, in the same top-to-bottom order as the Partners
// rectangles in pairing.cpp; reorder one and the other must follow.
const char* const Partner[4] = {"adénine", "thymine", "guanine", "cytosine"};

QString nom(const char* base) { return QString::fromUtf8(base); }

// Of the four names only "adénine" starts with a vowel, so testing for "a" is enough: "l'adénine",
// but "la guanine".
QString avecArticle(const char* base)
{
    const QString b = nom(base);
    return (b.startsWith(QStringLiteral("a")) ? QStringLiteral("l'") : QStringLiteral("la ")) + b;
}

QString majuscule(QString s)
{
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    return s;
}

// Where loose base n stands: the row it is in front of, how it stands
// against that row's fixed base, and what is left to do to drop it.  "peut
// être déposée" is said only where readyToDrop holds.
QString situation(int n, QPoint loose)
{
    const int q = rowUnder(loose.y());
    // For thymine with its top at 150, rowUnder gives 2 and alignedTop(1, 2) is 110; 40 below that
    // exceeds Tolerance, so it is TooLow. At 125 it would be Aligned.
    const Height h = heightIn(n, loose.y());
    // This must come before Partner[q - 1]: rowUnder can return 0 or less, or 5 and more, which
    // would index outside the array.
    if (h == Height::NoRow)
        return QStringLiteral("hors des quatre lignes ; à ramener en face d'une base.");
    const QString row = QStringLiteral("ligne %1 (%2)").arg(q).arg(nom(Partner[q - 1]));
    if (h == Height::Aligned)
        return QStringLiteral("exactement en face de la %1 ; ").arg(row)
               + (isDrop(loose.x()) ? QStringLiteral("peut être déposée.")
                                    : QStringLiteral("à pousser plus à droite pour la déposer."));
    const bool high = h == Height::TooHigh;
    QString text = QStringLiteral("à la hauteur de la %1, %2 ; ")
                       .arg(row, high ? QStringLiteral("trop haute") : QStringLiteral("trop basse"));
    // The column comes first: up or down is advised only once the base is far enough right, though
    // the height fault has already been stated.
    if (!isDrop(loose.x()))
        return text + QStringLiteral("à pousser plus à droite pour la déposer.");
    return text + (high ? QStringLiteral("à descendre") : QStringLiteral("à monter"))
           + QStringLiteral(" pour être exactement en face.");
}

} // namespace

QString DescriptionScene(int n, QPoint loose, bool looseShown, const std::array<bool, 4>& placed)
{
    QStringList fixed;
    for (const char* p : Partner)
        fixed << nom(p);
    QString text = QStringLiteral("Bases fixes, de haut en bas : %1. ").arg(fixed.join(QStringLiteral(", ")));

    QStringList done;
    for (int i = 0; i < 4; ++i)
        if (placed[size_t(i)])
            done << QStringLiteral("%1 face à %2").arg(nom(Loose[i]), avecArticle(Partner[i]));
    text += done.isEmpty() ? QStringLiteral("Aucune base placée. ")
                           : QStringLiteral("Bases placées : %1. ").arg(done.join(QStringLiteral(", ")));

    // Also keeps Loose[n - 1] within its array. The sentences above end in a space, which
    // trimmed() removes on this early return.
    if (!looseShown || n < 1 || n > 4) {
        if (done.size() == 4)
            text += QStringLiteral("Exercice terminé.");
        return text.trimmed();
    }
    text += QStringLiteral("Base à placer (%1 sur 4) : %2, en (%3, %4), ")
                .arg(n)
                .arg(majuscule(nom(Loose[n - 1])))
                .arg(loose.x())
                .arg(loose.y());
    // The text so far ends in a comma, so the situation continues the sentence in lower case.
    return text + situation(n, loose);
}

QString DescriptionPosition(int n, QPoint loose)
{
    // Clamping turns 0 into 1 and 5 into 4, so the name lookup stays in range.
    const int i = qBound(1, n, 4);
    return majuscule(nom(Loose[i - 1])) + QStringLiteral(" ") + situation(i, loose);
}

QString DescriptionMove(int n, QPoint loose) { return majuscule(situation(qBound(1, n, 4), loose)); }

QString DescriptionPoseJuste(int n, int next)
{
    const int i = qBound(1, n, 4) - 1;
    QString text = QStringLiteral("Juste : %1 est placée face à %2.").arg(avecArticle(Loose[i]), avecArticle(Partner[i]));
    // A next of 0, passed after the fourth base, leaves the announcement at the pair just made.
    if (next >= 1 && next <= 4)
        text += QStringLiteral(" Base suivante (%1 sur 4) : %2.").arg(next).arg(nom(Loose[next - 1]));
    return text;
}

} // namespace appariement
