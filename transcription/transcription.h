// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The transcription workflow: three checked entries (a DNA strand, its
// complementary strand, the mRNA), each accepted one followed by pictures and
// commentary.  The logic knows its window only through TransWindow, so it can
// be run without widgets.
#include "common/sequenceentry.h"
#include "platform/system/shortstring.h"

#include <QString>

namespace transcription {

// The state of the window, alive for the whole run of the program.
struct EtatTrans {
    ui::ShortString<48> BrinCodant;    // coding strand, A C G T
    ui::ShortString<48> BrinTranscrit; // transcribed (template) strand, A C G T
    ui::ShortString<48> ARNm;          // messenger RNA, A C G U
    // The strands are drawn apart with the polymerase between them; also
    // selects the RNA letters for the entry check (only ever set in stage 3).
    bool BrinsSepares = false;
    // The mRNA has left the DNA and is drawn under the comment line.
    bool ARNmDetache = false;
    // Pixel row of the picture's middle line.
    int MilieuY = 0;
};

// An entry shorter than this, once its spaces are removed, is refused.
inline constexpr int LongueurMinimale = 9;

// What the workflow does to its window: each call is one property or one
// action of a control named in the comment.
class TransWindow {
public:
    virtual ~TransWindow() = default;
    // The start-strand mode: non-zero, the pupil starts with the coding strand.
    virtual int Mode() const = 0;
    virtual QString Saisie() const = 0;                    // EditSeq text
    virtual void SetSaisie(const QString& text) = 0;
    virtual void SetSaisieEnabled(bool on) = 0;            // EditSeq
    virtual void FocusSaisie() = 0;
    virtual bool BoutonSaisieEnabled() const = 0;          // ButSaisieTerminee
    virtual void SetBoutonSaisieEnabled(bool on) = 0;
    virtual void SetMenuSaisieEnabled(bool on) = 0;        // Saisietermine1
    virtual QString Invite() const = 0;                    // LabelTermine caption
    virtual void SetInvite(const QString& text) = 0;
    virtual void SetInfo(const QString& text) = 0;         // PanelInfo caption
    virtual void SetCommentaire(const QString& text) = 0;  // LabelComment caption
    virtual void SetTransmis(const QString& text) = 0;     // Edit1 text, the hand-off
    virtual void SetPanneauSaisieVisible(bool on) = 0;     // PanelSaisie
    virtual void Redessiner() = 0;                         // the picture from the state
    // Waits until the pupil ends the pause (space bar or a click).
    virtual void Pause() = 0;
    // The information box with one OK button; returns when it is closed.
    virtual void Remarque(const QString& text) = 0;
};

// The partner of a DNA letter: T for A, G for C, C for G, A for T.  Any
// other character is returned unchanged.
QChar BaseComplementaire(QChar base);

// The entry's spaces of every kind and its count of characters, shared with
// the translation entry.
using common::EstEspace;
using common::NombreDeCaracteres;
using common::SansEspaces;

// The row halfway between the bottom of the comment line and the top of the
// entry panel (integer division).
int MilieuEntre(int basCommentaire, int hautSaisie);

// The stage read from the prompt: 1, 2 or 3; 0 once the transcription is
// finished.
int Etape(const QString& invite);

// The first prompt, which depends on the mode.
QString InviteEtape1(int mode);

// Back to stage 1 with every strand, flag and text emptied; the hand-off is
// left as it is.
void NouvelleSequence(EtatTrans& etat, TransWindow& fenetre);

// Each opening of the window: the hand-off emptied, the middle row set, then
// a new sequence.
void Activation(EtatTrans& etat, TransWindow& fenetre, int milieuY);

// "Saisie terminée": checks the entry and processes the current stage; then,
// while the transcription is not finished, the button follows the entry.
void SaisieTerminee(EtatTrans& etat, TransWindow& fenetre);

// A key released in the entry.  `entree` tells whether it was Enter, whose
// release must leave the message of the entry it has just checked.
void ToucheRelachee(TransWindow& fenetre, bool entree);

} // namespace transcription
