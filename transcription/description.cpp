// SPDX-License-Identifier: GPL-3.0-or-later
#include "transcription/description.h"

#include <QStringList>

namespace transcription {

// Puts the transcription state into French words in a fixed order: stage, strands, whether they
// are apart, then the mRNA. It reads `etat` and changes nothing. When both strands are empty it
// returns right after saying so.
QString DescriptionScene(const EtatTrans& etat, int etape)
{
    QString text = etape >= 1 && etape <= 3 ? QStringLiteral("Étape %1 sur 3. ").arg(etape)
                                            : QStringLiteral("Transcription terminée. ");
    const QString codant = etat.BrinCodant;
    const QString transcrit = etat.BrinTranscrit;
    const QString arn = etat.ARNm;
    if (codant.isEmpty() && transcrit.isEmpty())
        return text + QStringLiteral("Aucun brin n'est dessiné.");

    QStringList parts;
    if (!codant.isEmpty())
        parts << QStringLiteral("brin non transcrit (codant) : %1").arg(codant);
    if (!transcrit.isEmpty())
        parts << QStringLiteral("brin transcrit (non codant) : %1").arg(transcrit);
    QString brins = parts.join(QStringLiteral(" ; "));
    // At least one strand got past the early return, so the string has a first letter to
    // capitalise.
    brins[0] = brins[0].toUpper();
    text += brins + QStringLiteral(". ");
    if (etat.BrinsSepares)
        text += QStringLiteral("Les deux brins sont écartés par l'ARN polymérase. ");
    else if (!codant.isEmpty() && !transcrit.isEmpty())
        text += QStringLiteral("Les deux brins sont appariés. ");
    if (!arn.isEmpty()) {
        // A detached mRNA is described only while the strands are apart, the same condition under
        // which the picture draws it.
        if (!etat.ARNmDetache)
            text += QStringLiteral("ARN messager le long du brin transcrit : %1.").arg(arn);
        else if (etat.BrinsSepares)
            text += QStringLiteral("ARN messager détaché de l'ADN : %1.").arg(arn);
    }
    return text.trimmed();
}

} // namespace transcription
