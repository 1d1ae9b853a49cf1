// SPDX-License-Identifier: GPL-3.0-or-later
#include "transcription/transcription.h"

namespace transcription {

namespace {

// Runs the transcription exercise in three stages, each confirmed through SaisieTerminee. There
// confirmer cleans and checks the entry, then picks the stage from the first character of the
// window's prompt, so the prompt text is itself part of the state. A stage either writes a message
// and returns, leaving the prompt for another try, or stores the strand in EtatTrans, redraws and
// sets the next prompt. Activation or NouvelleSequence must come first to set prompt 1.
const QString lettresADN = QStringLiteral("ACGT");
const QString lettresARN = QStringLiteral("ACGU");

// Every character is one of `lettres`.
bool seulement(const QString& text, const QString& lettres)
{
    // An empty text passes, so the length has to be checked first, as confirmer does.
    for (QChar c : text)
        if (!lettres.contains(c))
            return false;
    return true;
}

// The mRNA is the coding strand with U wherever the coding strand has T.
bool copieDuBrinCodant(const QString& arn, const QString& codant)
{
    // Equal sizes must be settled first, because the loop indexes `codant` with positions of
    // `arn`.
    if (arn.size() != codant.size())
        return false;
    for (qsizetype i = 0; i < arn.size(); ++i) {
        // A coding strand ATGCCT expects AUGCCU; letters other than T are copied as they are.
        const QChar attendu = codant[i] == QLatin1Char('T') ? QLatin1Char('U') : codant[i];
        if (arn[i] != attendu)
            return false;
    }
    return true;
}

// Compares column by column without reversing either strand: ACGT is matched by TGCA.
bool complementaire(const QString& brin, const QString& premier)
{
    if (brin.size() != premier.size())
        return false;
    for (qsizetype i = 0; i < brin.size(); ++i)
        if (brin[i] != BaseComplementaire(premier[i]))
            return false;
    return true;
}

// Returns a reference so that the stages write straight into the state. The mode must stay the
// same between stages 1 and 2, since each reads it anew to find the first strand.
ui::ShortString<48>& premierBrin(EtatTrans& e, int mode) { return mode ? e.BrinCodant : e.BrinTranscrit; }
ui::ShortString<48>& secondBrin(EtatTrans& e, int mode) { return mode ? e.BrinTranscrit : e.BrinCodant; }

// Each refusal returns with the prompt still on 3. On success the state changes one step at a
// time, with a redraw and a pause after each, so the pupil sees the pictures one by one.
void etape3(EtatTrans& etat, TransWindow& f, const QString& texte)
{
    if (NombreDeCaracteres(texte) != etat.BrinTranscrit.length()) {
        f.SetInfo(QStringLiteral("Le brin d'ARN doit avoir la même taille que la séquence codante d'ADN"));
        return;
    }
    // The hand-off takes the text before the complementarity check, so a
    // refused mRNA of the right length still reaches the main menu.
    f.SetTransmis(texte);
    if (!copieDuBrinCodant(texte, etat.BrinCodant)) {
        f.SetInfo(QStringLiteral("La séquence d'ARNm doit être complémentaire à celle du brin transcrit !"));
        return;
    }
    if (!texte.startsWith(QLatin1String("AUG")))
        f.Remarque(QStringLiteral("Remarque : dans les conditions naturelles,\rle premier codon est toujours AUG."));

    f.SetCommentaire(QStringLiteral(
        "L'ARN polymérase dispose les nucléotides de l'ARNm en face du brin transcrit.\r"
        "Les nucléotides sont ensuite liés pour former le brin d'ARN."));
    etat.ARNm = texte;
    f.Redessiner();
    f.SetPanneauSaisieVisible(false);
    f.Pause();

    etat.ARNmDetache = true;
    f.SetCommentaire(QStringLiteral("L'ARNm se détache puis quitte le noyau pour aller dans le cytoplasme."));
    f.Redessiner();
    f.Pause();

    // Besides closing the strands, this removes the detached mRNA from the picture and turns the
    // entry check back to DNA letters.
    etat.BrinsSepares = false;
    f.SetCommentaire(QStringLiteral("Les 2 brins d'ADN se réassocient et l'ARN polymérase se détache."));
    f.Redessiner();
    f.Pause();

    f.SetCommentaire(QStringLiteral("La transcription est terminée :\rquitter ce module et lancer la traduction."));
    f.Redessiner();

    // This prompt has no leading digit, so Etape gives 0 and SaisieTerminee leaves the button
    // disabled.
    f.SetInvite(QStringLiteral("Séquence de l'ARN m : "));
    f.SetSaisieEnabled(false);
    f.SetBoutonSaisieEnabled(false);
    f.SetPanneauSaisieVisible(true);
}

// The entry is compared with the strand stored in stage 1, then kept as the other one.
void etape2(EtatTrans& etat, TransWindow& f, const QString& texte)
{
    const QString premier = premierBrin(etat, f.Mode());
    if (NombreDeCaracteres(texte) != NombreDeCaracteres(premier)) {
        f.SetInfo(QStringLiteral("Les 2 brins doivent avoir la même taille"));
        return;
    }
    if (!complementaire(texte, premier)) {
        f.SetInfo(QStringLiteral("Les 2 brins doivent être complémentaires"));
        return;
    }
    secondBrin(etat, f.Mode()) = texte;
    f.Redessiner();
    // Shows the paired strands until the pupil goes on; the flag set next draws them apart.
    f.Pause();

    etat.BrinsSepares = true;
    f.Redessiner();
    f.SetCommentaire(QStringLiteral("Les deux brins d'ADN sont séparés par un complexe enzymatique : \rl'ARN polymérase"));
    // The leading 3 sends the next confirmed entry to etape3.
    f.SetInvite(QStringLiteral("3) Saisir la séquence de l'ARN messager :"));
    f.SetBoutonSaisieEnabled(true);
    f.SetMenuSaisieEnabled(true);
    f.SetSaisieEnabled(true);
    f.SetSaisie(QString());
    f.FocusSaisie();
    f.Pause();
}

// Stores without checks because confirmer has already tested length and letters.
void etape1(EtatTrans& etat, TransWindow& f, const QString& texte)
{
    premierBrin(etat, f.Mode()) = texte;
    f.FocusSaisie();
    f.SetSaisie(QString());
    f.Redessiner();
    f.SetInvite(QStringLiteral("2) Saisir la séquence complémentaire :"));
}

} // namespace

QChar BaseComplementaire(QChar base)
{
    switch (base.unicode()) {
    case 'A': return QLatin1Char('T');
    case 'C': return QLatin1Char('G');
    case 'G': return QLatin1Char('C');
    case 'T': return QLatin1Char('A');
    default: return base;
    }
}

// The default layout, 73 and 304, gives 377 / 2 = 188.
int MilieuEntre(int basCommentaire, int hautSaisie) { return (basCommentaire + hautSaisie) / 2; }

int Etape(const QString& invite)
{
    if (invite.isEmpty())
        return 0;
    switch (invite[0].unicode()) {
    case '1': return 1;
    case '2': return 2;
    case '3': return 3;
    default: return 0;
    }
}

QString InviteEtape1(int mode)
{
    return mode ? QStringLiteral("1) Saisir la séquence du brin codant de l'ADN :")
                : QStringLiteral("1) Saisir la séquence du brin transcrit de l'ADN :");
}

void NouvelleSequence(EtatTrans& etat, TransWindow& f)
{
    etat.BrinsSepares = false;
    etat.ARNmDetache = false;
    etat.BrinCodant.clear();
    etat.BrinTranscrit.clear();
    etat.ARNm.clear();
    f.SetSaisie(QString());
    f.SetCommentaire(QString());
    // The strands and flags are emptied first, so this draws an empty picture.
    f.Redessiner();
    f.SetBoutonSaisieEnabled(false);
    f.SetMenuSaisieEnabled(true);
    f.SetSaisieEnabled(true);
    f.FocusSaisie();
    f.SetInfo(QStringLiteral("Veuillez saisir la séquence"));
    f.SetInvite(InviteEtape1(f.Mode()));
}

void Activation(EtatTrans& etat, TransWindow& f, int milieuY)
{
    // NouvelleSequence leaves the hand-off alone, so it is emptied here.
    f.SetTransmis(QString());
    etat.BrinsSepares = false;
    etat.MilieuY = milieuY;
    NouvelleSequence(etat, f);
}

namespace {

void confirmer(EtatTrans& etat, TransWindow& f)
{
    const QString texte = SansEspaces(f.Saisie());
    f.SetSaisie(texte);
    f.SetCommentaire(QString());
    if (NombreDeCaracteres(texte) < LongueurMinimale) {
        f.SetInfo(QStringLiteral("Au moins 9 nucléotides !"));
        return;
    }
    // The letters allowed follow BrinsSepares, which etape2 sets, so T is refused in the mRNA and
    // U in the DNA.
    if (etat.BrinsSepares) {
        if (!seulement(texte, lettresARN)) {
            f.SetInfo(QStringLiteral("Seuls les nucléotides A, U, C et G sont acceptés"));
            return;
        }
    } else if (!seulement(texte, lettresADN)) {
        f.SetInfo(QStringLiteral("Seuls les nucléotides A, T, C et G sont acceptés"));
        return;
    }
    // Each stage ends by setting the next prompt, and the stages are tried
    // from the last to the first, so one entry moves on by one stage at most.
    if (Etape(f.Invite()) == 3) {
        etape3(etat, f, texte);
        return;
    }
    if (Etape(f.Invite()) == 2) {
        etape2(etat, f, texte);
        return;
    }
    if (Etape(f.Invite()) == 1)
        etape1(etat, f, texte);
}

} // namespace

void SaisieTerminee(EtatTrans& etat, TransWindow& f)
{
    // A disabled button blocks the other ways of confirming as well.
    if (!f.BoutonSaisieEnabled())
        return;
    confirmer(etat, f);
    // However the entry was confirmed (Enter, the button, its access letter
    // Alt+S), the button then follows what the entry holds, as after a key
    // released in it: an entry emptied for the next strand disables it.
    // Once the transcription is finished it stays disabled.
    if (Etape(f.Invite()) != 0)
        f.SetBoutonSaisieEnabled(NombreDeCaracteres(f.Saisie()) >= LongueurMinimale);
}

void ToucheRelachee(TransWindow& f, bool entree)
{
    if (!entree)
        f.SetInfo(QString());
    f.SetBoutonSaisieEnabled(NombreDeCaracteres(f.Saisie()) >= LongueurMinimale);
}

} // namespace transcription
