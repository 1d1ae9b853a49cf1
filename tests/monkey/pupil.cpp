// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupil.h"

#include "common/uespace.h"
#include "common/umessa.h"
#include "complementarity/pairing.h"
#include "complementarity/ucompl.h"
#include "shell/Noir.h"
#include "structure/ustruct.h"
#include "transcription/Utrans.h"
#include "translation/Uquest.h"
#include "translation/Utrad.h"
#include "translation/codegenetique.h"
#include "translation/ucode.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QMessageBox>

namespace monkey {

namespace {
// A pupil sequence gives up after this many actions.
constexpr int MaxSteps = 150;
} // namespace

// The goal is drawn from the walk's own random numbers, so the same seed picks the same module.
// The 4 has to match the number of values in Goal.
Pupil::Pupil(Monkey& m) : m_(m), goal_(Goal(m.rnd(4))) {}

// Decides afresh on every call from the window that is active now, and keeps only small counters
// and flags between calls. Menus, message boxes, the pause and the question are dealt with before
// the modules, because they can come up in the middle of an exercise and must be answered before
// it goes on.
std::optional<Action> Pupil::next()
{
    // Counted before the test, so 150 calls can give an action and the 151st ends the sequence.
    if (++steps_ > MaxSteps)
        return std::nullopt;
    QWidget* top = Monkey::activeTop();
    if (QApplication::activePopupWidget())
        return m_.keyTo(top, Qt::Key_Escape, 0, QStringLiteral("\x1b"));
    if (qobject_cast<QMessageBox*>(top))
        return m_.keyTo(top, Qt::Key_Return, 0, QStringLiteral("\r"));
    if (top == FormEspace)
        return m_.keyTo(top, Qt::Key_Space, 0, QStringLiteral(" "));
    if (top == FormMessage)
        return m_.chance(500) ? m_.keyTo(top, Qt::Key_Return, 0, QStringLiteral("\r"))
                              : m_.clickOn(FormMessage->BitBtn1);
    if (top == FormCode)
        return m_.keyTo(top, Qt::Key_Escape, 0, QStringLiteral("\x1b"));
    if (top == FormQuestion)
        return answerQuestion(top);

    // The first visit opens the goal's module. A later one means that a module has been left,
    // which ends the sequence.
    if (top == FormNoir) {
        if (opened_)
            return std::nullopt;
        opened_ = true;
        switch (goal_) {
        case Traduction: return m_.clickOn(FormNoir->Button3);
        case Transcription: return m_.clickOn(m_.chance(500) ? FormNoir->Button2 : FormNoir->Button5);
        case Complementarite: return m_.clickOn(FormNoir->Button4);
        case Structure: return m_.clickOn(FormNoir->Button1);
        }
    }
    // Also set when the sequence starts inside a module. If that is not the goal's module, the
    // pupil leaves it, and the sequence then ends at FormNoir instead of opening another one.
    opened_ = true;
    if (top == FormTrad)
        return inTranslation(top);
    if (top == FormTrans)
        return inTranscription(top);
    if (top == FormCompl)
        return inPairing(top);
    if (top == FormStruct)
        return inViewer(top);
    return m_.keyTo(top, Qt::Key_Escape, 0, QStringLiteral("\x1b"));
}

QString Pupil::slip(const QString& text)
{
    // One time in three the pupil slips: one letter wrong (most often), one
    // missing or one too many, lower case, or spaces between the codons.
    if (!m_.chance(330) || text.isEmpty())
        return text;
    QString out = text;
    const int at = m_.rnd(int(out.size()));
    // Four of the eight draws give a wrong letter, the other four one kind of slip each.
    switch (m_.rnd(8)) {
    case 0:
    case 5:
    case 6:
    case 7: {
        const QChar was = out[at];
        // Drawn again until the letter differs; otherwise the slip could leave the text unchanged.
        do
            out[at] = QChar(u"ACGTU"[m_.rnd(5)]);
        while (out[at] == was);
        break;
    }
    case 1: out.remove(at, 1); break;
    case 2: out.insert(at, QChar(u"ACGTU"[m_.rnd(5)])); break;
    case 3: out = out.toLower(); break;
    case 4:
        // Works from the end so that an insertion does not shift the places still to come. Groups
        // are therefore counted from the right: AUGGCUUA becomes AU GGC UUA. Stopping above 0
        // avoids a leading space.
        for (qsizetype i = out.size() - 3; i > 0; i -= 3)
            out.insert(i, QLatin1Char(' '));
        break;
    }
    return out;
}

// An empty typed_ counts as not entered, so an empty field never passes for a finished one.
bool Pupil::entered(const QLineEdit* edit) const
{
    // The entry shows what was typed, in upper case.
    return !typed_.isEmpty() && edit->text() == typed_.toUpper().left(edit->maxLength());
}

// Gives one action per call: a click to take the focus, Ctrl+A if there is unselected text, then
// the typing. Callers come back with the same field until its content suits them.
std::optional<Action> Pupil::enter(QWidget* top, QLineEdit* edit, const QString& text)
{
    if (QApplication::focusWidget() != edit)
        return m_.clickOn(edit);
    if (edit->text().isEmpty() || edit->selectedText() == edit->text()) {
        // Answers to the question are typed without slips; wrong ones come from answerQuestion,
        // which may confirm whatever the field holds.
        typed_ = edit == FormQuestion->Edit1 ? text : slip(text);
        return m_.typeTo(top, typed_);
    }
    return m_.keyTo(top, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
}

std::optional<Action> Pupil::answerQuestion(QWidget* top)
{
    const QString prefix = trad::textes::prochainCodon;
    // The caption is a fixed prefix followed by the codon, so cutting the prefix leaves the codon
    // to look up.
    const QString codon = FormQuestion->LabelCodon->Caption().mid(prefix.size());
    const QString expected = AcideAmineDuCodon(codon);
    ui::Edit* field = FormQuestion->Edit1;
    // Now and then the pupil confirms a wrong answer, or gives up.
    if (m_.chance(40))
        return m_.chance(500) ? m_.keyTo(top, Qt::Key_Escape, 0, QStringLiteral("\x1b"))
                              : m_.keyTo(top, Qt::Key_Return, 0, QStringLiteral("\r"));
    // Return is pressed only once the field holds an accepted answer; until then enter() is called
    // again.
    if (trad::ReponseJuste(field->Text(), expected))
        return m_.keyTo(top, Qt::Key_Return, 0, QStringLiteral("\r"));
    // The ways a pupil may write the right answer.
    QStringList ways;
    if (expected == QLatin1String("NS"))
        ways = {QStringLiteral("NS"), QStringLiteral("n"), QStringLiteral("non"), QStringLiteral("STP"),
                QStringLiteral("STOP")};
    else if (expected == QLatin1String("Ile"))
        ways = {QStringLiteral("ILE"), QStringLiteral("iso")};
    else if (expected == QLatin1String("Trp"))
        ways = {QStringLiteral("TRP"), QStringLiteral("try")};
    else
        ways = {expected.toUpper(), expected.toLower(), expected};
    // A new spelling is drawn on each call. This does no harm, since only the one drawn when
    // enter() types reaches the field, and the test above looks at the field, not at the draw.
    return enter(top, field, ways[m_.rnd(int(ways.size()))]);
}

std::optional<Action> Pupil::inTranslation(QWidget* top)
{
    TFormTrad* w = FormTrad;
    // With another goal, or once the exercise is done, the pupil only leaves: an open panel is
    // closed first, then SpeedButton1 is clicked.
    if (goal_ != Traduction || reached_) {
        if (w->PanelLegende->isVisible())
            return m_.clickOn(w->ButFermerLegende);
        if (w->PanelAbout->isVisible())
            return m_.clickOn(w->ButFermerAbout);
        return m_.clickOn(w->SpeedButton1);
    }
    if (w->PanelLegende->isVisible())
        return m_.clickOn(w->ButFermerLegende);
    if (w->PanelAbout->isVisible())
        return m_.clickOn(w->ButFermerAbout);
    if (stage_ == 0) {
        // AUG, then codons that are not stops, maybe a stop codon, maybe one
        // or two bases left over; 9 to 33 letters.  Now and then the first
        // codon is not AUG, which brings the remark.
        static const char* const stops[] = {"UAA", "UAG", "UGA"};
        // Between 3 and 10 codons, first and last included. With 5, the loop fills up to 12
        // letters and the last codon makes 15, or 16 with a base left over.
        const int codons = 3 + m_.rnd(8);
        mrna_ = m_.chance(850) ? QStringLiteral("AUG") : QStringLiteral("GCU");
        while (mrna_.size() < 3 * (codons - 1)) {
            QString c;
            // Stop codons are drawn again, so that none can end the translation before the last
            // codon.
            do {
                c.clear();
                for (int i = 0; i < 3; ++i)
                    c += QChar(u"UCAG"[m_.rnd(4)]);
            } while (AcideAmineDuCodon(c) == QLatin1String("NS"));
            mrna_ += c;
        }
        mrna_ += m_.chance(600) ? QString::fromLatin1(stops[m_.rnd(3)]) : QStringLiteral("GGC");
        if (m_.chance(300))
            mrna_ += QString(QChar(u"UCAG"[m_.rnd(4)]));
        stage_ = 1;
        return m_.keyTo(top, Qt::Key_N, Qt::ControlModifier, QStringLiteral("\x0e"));
    }
    // Return waits until the entry shows what was typed, slips included.
    if (stage_ == 1) {
        if (!entered(w->EditSeq))
            return enter(top, w->EditSeq, mrna_);
        stage_ = 2;
        return m_.keyTo(top, Qt::Key_Return, 0, QStringLiteral("\r"));
    }
    // From here the window's own phase chooses the key, so questions and pauses in between need no
    // bookkeeping.
    switch (w->Etat.phase) {
    case trad::Phase::Saisie:
        // Refused: the pupil types it again, at most twice.
        if (++retries_ > 2)
            return std::nullopt;
        stage_ = 1;
        return enter(top, w->EditSeq, mrna_);
    case trad::Phase::Initiation: return m_.keyTo(top, Qt::Key_I, 0, QStringLiteral("i"));
    case trad::Phase::Elongation: return m_.keyTo(top, Qt::Key_E, 0, QStringLiteral("e"));
    case trad::Phase::Terminaison: return m_.keyTo(top, Qt::Key_T, 0, QStringLiteral("t"));
    case trad::Phase::Relancer:
        // After a restart with R, the next call in this window leaves it instead of playing a
        // second exercise.
        reached_ = true;
        return m_.chance(300) ? std::optional<Action>(m_.keyTo(top, Qt::Key_R, 0, QStringLiteral("r")))
                              : std::nullopt;
    }
    return std::nullopt;
}

std::optional<Action> Pupil::inTranscription(QWidget* top)
{
    TFormTrans* w = FormTrans;
    if (w->PanelAbout->isVisible())
        return m_.clickOn(w->ButFermerAbout);
    if (goal_ != Transcription || reached_)
        return m_.clickOn(w->SpeedButton1);
    if (stage_ == 0) {
        codant_ = m_.chance(850) ? QStringLiteral("ATG") : QStringLiteral("GCT");
        const int n = 9 + m_.rnd(25);
        while (codant_.size() < n)
            codant_ += QChar(u"ACGT"[m_.rnd(4)]);
        stage_ = 1;
        return m_.keyTo(top, Qt::Key_N, Qt::ControlModifier, QStringLiteral("\x0e"));
    }
    QString transcrit;
    // The complement, base by base: ATGGCT gives TACCGA. The mRNA below is the coding strand with
    // U for T, AUGGCU.
    for (QChar c : codant_)
        transcrit += QChar(c == u'A' ? u'T' : c == u'T' ? u'A' : c == u'C' ? u'G' : u'C');
    QString arn = codant_;
    arn.replace(u'T', u'U');
    // The stage is read from the window's caption rather than counted here, so a refused strand is
    // simply typed again.
    const int stage = transcription::Etape(w->LabelTermine->Caption());
    QString text;
    switch (stage) {
    // Tag sets which strand is asked for first: the coding one when it is not zero, its complement
    // otherwise.
    case 1: text = w->Tag ? codant_ : transcrit; break;
    case 2: text = w->Tag ? transcrit : codant_; break;
    case 3: text = arn; break;
    default:
        reached_ = true;
        return std::nullopt;
    }
    if (!entered(w->EditSeq) || !w->ButSaisieTerminee->isEnabled())
        return enter(top, w->EditSeq, text);
    // Forgetting the typed text makes the next call type again. Otherwise a strand left in the
    // entry would still count as entered and be confirmed for the next stage.
    typed_.clear();
    return m_.keyTo(top, Qt::Key_Return, 0, QStringLiteral("\r"));
}

std::optional<Action> Pupil::inPairing(QWidget* top)
{
    TFormCompl* w = FormCompl;
    // A hidden IB means there is no base left to drag.
    if (goal_ != Complementarite || w->IB->isHidden()) {
        reached_ = true;
        return m_.keyTo(top, Qt::Key_Escape, 0, QStringLiteral("\x1b"));
    }
    // Drags the loose base onto its place, give or take a few pixels.
    const QRect place = appariement::placeRect(BaseCourante);
    const QPoint target(place.left() + m_.rnd(20), place.top() + m_.rnd(41) - 20);
    const QPoint grip = w->IB->rect().center();
    const QPoint from = w->IB->mapTo(top, grip);
    // The grip moves by the same distance as the base's corner, so where the base is held does not
    // matter: from (10, 10) to a target at (110, 40), the grip moves by (100, 30).
    const QPoint to = from + (target - w->IB->pos());
    Action a;
    a.kind = Action::Drag;
    a.window = Monkey::nameOf(top);
    a.button = Qt::LeftButton;
    a.points = {from, from + (to - from) / 3, from + 2 * (to - from) / 3, to};
    return a;
}

std::optional<Action> Pupil::inViewer(QWidget* top)
{
    TFormStruct* w = FormStruct;
    // stage_ counts the actions made here: five in the viewer, then Escape.
    if (goal_ != Structure || ++stage_ > 5) {
        reached_ = true;
        return m_.keyTo(top, Qt::Key_Escape, 0, QStringLiteral("\x1b"));
    }
    switch (w->Tab->PageIndex()) {
    case 0: return m_.clickOn(w->Shape2, QPoint(-1, -1), m_.chance(700) ? Qt::LeftButton : Qt::RightButton);
    case 1:
        return m_.chance(600) ? m_.clickOn(w->Shape1)
                              : m_.clickOn(w->Tab->tabBar(), w->Tab->tabBar()->tabRect(2).center());
    // The tab drawn may be the current one, in which case the page stays and the step is still
    // counted.
    default: return m_.clickOn(w->Tab->tabBar(), w->Tab->tabBar()->tabRect(m_.rnd(3)).center());
    }
}

} // namespace monkey
