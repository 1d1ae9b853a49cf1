// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The translation window's state and its transitions, free of any widget:
// the window's handlers call these at once and then copy the result onto
// their controls (enabled commands, captions, check marks).
#include "common/sequenceentry.h"
#include "platform/system/shortstring.h"

#include <QString>
#include <functional>

namespace trad {

// Which of the five commands is enabled; exactly one is at any time.
enum class Phase { Saisie, Initiation, Elongation, Terminaison, Relancer };

struct TradState {
    // The accepted mRNA: A, C, G and U only, at least 9 letters; empty while
    // no sequence is accepted.
    ui::ShortString<48> SeqARNm;
    // 1-based number of the codon under the ribosome; 0 with no sequence.
    int CodonCourant = 0;
    // The ribosome's codon is a stop codon or the last complete codon.
    // Accepting or dropping a sequence leaves it as it is: the next step or
    // drawing sets it again.
    bool CodonStopAtteint = false;
    Phase phase = Phase::Saisie;
    bool exercice = true;    // exercise mode (the Exercice1 check mark)
    bool verrouille = false; // mode locked until the program ends

    bool saisieActive() const { return phase == Phase::Saisie; }
};

// The texts the window shows.
namespace textes {
inline const QString auMoins9 = QStringLiteral("Au moins 9 nucléotides !");
inline const QString seulsAUCG = QStringLiteral("Seuls les nucléotides A, U, C et G sont acceptés");
inline const QString premierNonSens = QStringLiteral("Le premier codon ne doit pas être un non-sens !");
inline const QString remarqueAUG =
    QStringLiteral("Remarque : dans les conditions naturelles,\rle premier codon est toujours AUG.");
inline const QString veuillezSaisir = QStringLiteral("Veuillez saisir la séquence");
inline const QString initiation = QStringLiteral(
    "La petite sous-unité du ribosome se fixe sur l'ARNm et s'associe avec la grande sous-unité. "
    "Le premier acide aminé est incorporé.");
inline const QString elongation = QStringLiteral(
    "Le ribosome se déplace d'un codon et l'acide aminé suivant est incorporé.\r"
    "Cette étape consomme de l'énergie.");
inline const QString codonStop = QStringLiteral(
    "Le ribosome vient d'atteindre un codon non-sens (codon stop) :\r"
    "la phase d'élongation est alors interrompue.");
inline const QString finARNm = QStringLiteral(
    "Le ribosome vient d'atteindre la fin de l'ARNm sans codon stop :\r"
    "la phase d'élongation est alors interrompue.");
inline const QString terminaison = QStringLiteral(
    "Les 2 sous-unités du ribosome se séparent et se détachent de l'ARNm.\r"
    "Le polypeptide synthétisé est libéré.");
// Termination without a stop codon: no release factor binds, the ribosome
// stalls at the 3' end with the chain still attached.
inline const QString sansStop = QStringLiteral(
    "Aucun codon stop : le ribosome reste bloqué au bout de l'ARNm\r"
    "et le polypeptide n'est pas libéré.");
// An accepted mRNA whose first AUG is not its first codon.
inline const QString debutAUG = QStringLiteral(
    "La traduction commence au premier codon AUG (codon d'initiation) :\r"
    "les nucléotides situés avant lui ne sont pas traduits.");
// An mRNA without any AUG.
inline const QString sansAUG = QStringLiteral(
    "Cet ARNm ne contient aucun codon AUG (codon d'initiation) :\r"
    "le ribosome ne peut pas commencer la traduction.");
inline const QString erreurEssayez = QStringLiteral("Erreur, essayez encore !");
inline const QString titreQuestion = QStringLiteral("Veuillez répondre à cette question S.V.P.");
inline const QString titreErreur = QStringLiteral("Erreur, ce n'est pas la bonne réponse !");
inline const QString prochainCodon = QStringLiteral("Prochain codon : ");
// The two classic confusions, said when the answer names the other one.
inline const QString confusionGlnGlu =
    QStringLiteral("Glutamine (Gln) et acide glutamique (Glu) sont deux acides aminés différents !");
inline const QString confusionAsnAsp =
    QStringLiteral("Asparagine (Asn) et acide aspartique (Asp) sont deux acides aminés différents !");
} // namespace textes

// The entry's spaces of every kind and its count of characters, shared with
// the transcription entry.
using common::EstEspace;
using common::NombreDeCaracteres;
using common::SansEspaces;
using common::SansInvisibles;
// The message of the first check that fails (length, letters, first codon
// a stop codon), or an empty text when the entry can be accepted.
QString VerifierSaisie(const QString& entry);
// Whether an accepted entry earns the remark that natural mRNAs start with AUG.
bool RemarqueAUG(const QString& entry);

// Where the ribosome starts reading: the index (from 0) of the sequence's
// first AUG, or -1 when it has none.  What lies before it is drawn but never
// read.
int PremierAUG(const QString& seq);
// Codon k (1-based) of the reading frame that starts at the first AUG (at the
// first letter when there is none): at most three letters, shorter or empty
// at the end.  Codon 1 is the AUG.
QString Codon(const QString& seq, int k);
// The complete codons of that frame; one or two letters after the last one
// are never read.
int NombreDeCodons(const QString& seq);
// Whether codon k of the frame is a stop codon.
bool EstStop(const QString& seq, int k);

// What the comment line says once an entry has passed the checks: why the
// letters before the first AUG are not translated, why nothing is when there
// is no AUG, or nothing.
QString CommentaireAcceptation(const QString& entry);
// An accepted entry that holds an AUG: the sequence is stored and initiation
// comes next.
void Accepter(TradState& s, const QString& entry);
// Back to the entry (Modifier and Nouvelle).
void RetourSaisie(TradState& s);
// Initiation done: elongation comes next, or termination when the AUG is the
// last complete codon (then the end-of-mRNA comment is returned).
QString FinInitiation(TradState& s);
// One elongation step once the question (if any) is answered: moves the
// ribosome one codon on and returns the comment to show when elongation ends
// there (stop codon or end of the mRNA), or an empty text.
QString PasElongation(TradState& s);
// Termination: only Relancer stays.  Returns its comment: the release of the
// polypeptide at a stop codon, the stalled ribosome without one.
QString Terminer(TradState& s);
// Inverts the exercise mode.
void InverserMode(TradState& s);

// The entry of the code a typed answer names, read whole: an abbreviation as
// CodeGenetique writes it ("Phe"), "NS" for a stop codon, or an empty text
// when it names none.  Case, accents, invisible characters and what is not
// a letter (spaces, hyphens) play no part.  Named are the three-letter
// abbreviations and the French names of AcidesAmines(), ISO for Ile and TRY
// for Trp; an answer starting with N, STO or STP names a stop codon.
QString AcideAmineNomme(const QString& typed);
// Whether a typed answer names `expected` (an abbreviation such as "Phe", or
// "NS" for a stop codon).
bool ReponseJuste(const QString& typed, const QString& expected);
// The line that tells a wrong answer from a classic confusion (glutamine for
// glutamic acid, asparagine for aspartic acid, and the reverse), or an empty
// text.
QString RemarqueReponse(const QString& typed, const QString& expected);

struct Reponse {
    bool ok = false; // the dialog was closed with OK
    QString texte;   // what the answer field held
};
// The question loop for codon n in exercise mode.  `poser` shows the codon,
// with the remark on the last wrong answer (empty at first), and returns the
// pupil's answer; a wrong answer confirmed with OK asks again.  Marks
// CodonStopAtteint when the codon is a stop codon.  True when the pupil named
// the amino acid and confirmed with OK, false when they gave up.
bool Questionner(TradState& s, int n,
                 const std::function<Reponse(const QString& codon, const QString& remarque)>& poser);

} // namespace trad
