// SPDX-License-Identifier: GPL-3.0-or-later
#include "monkey.h"
#include "pupil.h"
#include "tests/support/sequenceoracle.h"

#include "common/uespace.h"
#include "common/umessa.h"
#include "complementarity/ucompl.h"
#include "shell/Noir.h"
#include "structure/ustruct.h"
#include "transcription/Utrans.h"
#include "translation/Uquest.h"
#include "translation/Utrad.h"
#include "translation/codegenetique.h"
#include "translation/ucode.h"

#include "platform/widgets/application.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <unistd.h>

namespace monkey {

namespace {

// How many actions the failure report shows.
constexpr size_t RecentKept = 300;

// Four hexadecimal digits for each UTF-16 unit, so that blanks, line ends and control characters
// cannot break the blank-separated action line: "AU" becomes 00410055. A character outside the
// basic plane takes eight digits.
QString hex(const QString& s)
{
    QString out;
    for (QChar c : s)
        out += QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    return out;
}

// The reverse of hex(), four digits at a time. A shorter group at the end is dropped, and a group
// that is not hexadecimal gives the character zero, since toUShort() then returns 0.
QString unhex(const QString& h)
{
    QString out;
    for (qsizetype i = 0; i + 4 <= h.size(); i += 4)
        out += QChar(char16_t(h.mid(i, 4).toUShort(nullptr, 16)));
    return out;
}

// Ties the name written in action lines to a window. The getter reads the global pointer at each
// call, so the table can be built before the windows exist.
struct NamedForm {
    const char* name;
    ui::Form* (*get)();
};

// The constructor fills forms_ in this order and finish() uses the same index to name a destroyed
// window. The names are also those of saved action lines, so renaming one makes older logs miss
// that window.
const NamedForm namedForms[] = {
    {"FormNoir", [] { return static_cast<ui::Form*>(FormNoir); }},
    {"FormTrad", [] { return static_cast<ui::Form*>(FormTrad); }},
    {"FormTrans", [] { return static_cast<ui::Form*>(FormTrans); }},
    {"FormQuestion", [] { return static_cast<ui::Form*>(FormQuestion); }},
    {"FormStruct", [] { return static_cast<ui::Form*>(FormStruct); }},
    {"FormCompl", [] { return static_cast<ui::Form*>(FormCompl); }},
    {"FormMessage", [] { return static_cast<ui::Form*>(FormMessage); }},
    {"FormEspace", [] { return static_cast<ui::Form*>(FormEspace); }},
    {"FormCode", [] { return static_cast<ui::Form*>(FormCode); }},
};

// The second number of statm counts resident pages, turned into KiB here: 1000 pages of 4096 bytes
// give 4000. The result is 0 when the file cannot be opened or read.
long residentKiB()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

using oracle::onlyOf;
using oracle::partner;

// Keys the pupil may press: the editing keys, every menu key of the
// program's windows and the main menu's access letters.
struct KeyChoice {
    int key;
    int mods;
    // Decoded as Latin-1 by randomKey(); empty for keys that produce no character.
    const char* text;
};
// randomKey() draws evenly from this list. Adding or removing an entry changes the odds of the
// others and the walk that a given seed produces.
const KeyChoice keyChoices[] = {
    {Qt::Key_Return, 0, "\r"},
    {Qt::Key_Enter, Qt::KeypadModifier, "\r"},
    {Qt::Key_Escape, 0, "\x1b"},
    {Qt::Key_Space, 0, " "},
    {Qt::Key_Space, Qt::ShiftModifier, " "},
    {Qt::Key_Tab, 0, "\t"},
    {Qt::Key_Backtab, Qt::ShiftModifier, ""},
    {Qt::Key_Up, 0, ""},
    {Qt::Key_Down, 0, ""},
    {Qt::Key_Left, 0, ""},
    {Qt::Key_Right, 0, ""},
    {Qt::Key_Backspace, 0, "\b"},
    {Qt::Key_Delete, 0, "\x7f"},
    {Qt::Key_Home, 0, ""},
    {Qt::Key_End, 0, ""},
    {Qt::Key_F1, 0, ""},
    {Qt::Key_F5, 0, ""},
    {Qt::Key_N, Qt::ControlModifier, "\x0e"},
    {Qt::Key_M, Qt::ControlModifier, "\r"},
    {Qt::Key_A, Qt::ControlModifier, "\x01"},
    {Qt::Key_C, Qt::ControlModifier, "\x03"},
    {Qt::Key_X, Qt::ControlModifier, "\x18"},
    {Qt::Key_Z, Qt::ControlModifier, "\x1a"},
    {Qt::Key_V, Qt::ControlModifier, "\x16"},
    {Qt::Key_I, 0, "i"},
    {Qt::Key_E, 0, "e"},
    {Qt::Key_T, 0, "t"},
    {Qt::Key_R, 0, "r"},
    {Qt::Key_I, Qt::ShiftModifier, "I"},
    {Qt::Key_1, 0, "1"},
    {Qt::Key_2, 0, "2"},
    {Qt::Key_3, 0, "3"},
    {Qt::Key_Apostrophe, 0, "'"},
    {Qt::Key_4, 0, "4"},
    {Qt::Key_Alt, 0, ""},
    {Qt::Key_F, Qt::AltModifier, "f"},
    {Qt::Key_D, Qt::AltModifier, "d"},
    {Qt::Key_O, Qt::AltModifier, "o"},
    {Qt::Key_C, Qt::AltModifier, "c"},
    {Qt::Key_A, Qt::AltModifier, "a"},
    {Qt::Key_Q, Qt::AltModifier, "q"},
    {Qt::Key_S, Qt::AltModifier, "s"},
    {Qt::Key_2, Qt::AltModifier, "2"},
    {Qt::Key_Menu, 0, ""},
};

// Pieces of text of every kind the pupil may type or paste.
const char16_t* const textPieces[] = {
    u"A", u"C", u"G", u"U", u"T", u"a", u"c", u"g", u"u", u"t",
    u"AUG", u"UAA", u"ATG", u"aug gcu", u" ", u"  ", u"\t", u"\n", u"\r\n", u"\r",
    u"0", u"7", u"42", u".", u",", u"-", u"'", u"&", u"%", u"\"", u"\\",
    u"é", u"è", u"à", u"ç", u"ù", u"É", u"ÿ", u"œ", u"Æ",
    u"ß", u"ﬁ", u"ﬂ", u"ŉ", u"ǰ", u"ΐ", u"İ", u"ı", u"ﬀ", u"ǅ",
    u"Ω", u"жизнь", u"ДНК", u"基因", u"アデニン", u"한", u"ع", u"שלום", u"अ", u"ก",
    u"😀", u"🧬", u"👩🏽‍🔬", u"🇫🇷", u"\U0001D400", u"e\u0301", u"A\u0308", u"\u0300",
    u"\u0001", u"\u0007", u"\u001b", u"\u007f", u"\u0085", u"\u0000",
    u"\u200f", u"\u200e", u"\u202e", u"\u2066", u"\u061c",
    u"\u00a0", u"\u2003", u"\u3000", u"\u200b", u"\u2028", u"\u2029", u"\ufeff", u"\ufffd",
    u"\uff21", u"\uff35", u"\u1d00",
};

// Both T and U, so that random sequences mix the DNA and RNA alphabets. The users index it with
// rnd(5), which must follow the length of the string.
const char16_t* const bases = u"ACGUT";

} // namespace

// ------------------------------------------------------------------ actions

QString Action::toLine() const
{
    // An empty window name or text is written as a dash: the reader splits on blanks and drops
    // empty fields, so a missing one would shift all that follow.
    QString line = QStringLiteral("%1 %2").arg(QChar(char16_t(kind)), window.isEmpty() ? QStringLiteral("-") : window);
    switch (kind) {
    case Key:
        line += QStringLiteral(" %1 %2 %3").arg(key).arg(mods).arg(text.isEmpty() ? QStringLiteral("-") : hex(text));
        break;
    case Type:
    case Paste:
        line += QLatin1Char(' ') + (text.isEmpty() ? QStringLiteral("-") : hex(text));
        break;
    case Click:
    case Drag:
        line += QStringLiteral(" %1 %2").arg(button).arg(mods);
        // One x,y field per point, in the coordinates of the window: a click has one point, a drag
        // its start and then each move.
        for (const QPoint& p : points)
            line += QStringLiteral(" %1,%2").arg(p.x()).arg(p.y());
        break;
    }
    // The mark comes last because fromLine() looks for it only there.
    if (pupil)
        line += QStringLiteral(" pupil");
    return line;
}

// Reads what toLine() writes. A line that is too short, has an unknown kind or holds a malformed
// point gives nullopt; a number that does not parse becomes 0, as toInt() has it.
std::optional<Action> Action::fromLine(const QString& line)
{
    QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (f.size() < 2 || f[0].size() != 1)
        return std::nullopt;
    Action a;
    a.kind = Kind(f[0][0].toLatin1());
    a.window = f[1] == QLatin1String("-") ? QString() : f[1];
    // Taken off before the fields are read. Left in place, it would be read as a point of a click
    // or drag, and the line would be refused.
    if (f.last() == QLatin1String("pupil")) {
        a.pupil = true;
        f.removeLast();
    }
    auto text = [](const QString& s) { return s == QLatin1String("-") ? QString() : unhex(s); };
    switch (a.kind) {
    case Key:
        if (f.size() < 5)
            return std::nullopt;
        a.key = f[2].toInt();
        a.mods = f[3].toInt();
        a.text = text(f[4]);
        return a;
    case Type:
    case Paste:
        if (f.size() < 3)
            return std::nullopt;
        a.text = text(f[2]);
        return a;
    case Click:
    case Drag:
        // Kind, window, button, modifiers and at least one point, so an accepted click or drag
        // always has a first point.
        if (f.size() < 5)
            return std::nullopt;
        a.button = f[2].toInt();
        a.mods = f[3].toInt();
        for (qsizetype i = 4; i < f.size(); ++i) {
            const QStringList xy = f[i].split(QLatin1Char(','));
            if (xy.size() != 2)
                return std::nullopt;
            a.points.append(QPoint(xy[0].toInt(), xy[1].toInt()));
        }
        return a;
    }
    // Reached when the letter is none of the known kinds.
    return std::nullopt;
}

// ------------------------------------------------------------------ windows

QString Monkey::nameOf(QWidget* top)
{
    if (!top)
        return QStringLiteral("none");
    for (const NamedForm& f : namedForms)
        if (f.get() == top)
            return QString::fromLatin1(f.name);
    // Menus are named by their role, not their class: one popup is active at a time, so the name
    // is enough to find it again.
    if (top == QApplication::activePopupWidget())
        return QStringLiteral("popup");
    if (qobject_cast<QMessageBox*>(top))
        return QStringLiteral("box");
    return QStringLiteral("other:") + QString::fromLatin1(top->metaObject()->className());
}

// Looks the name up at the time of the call, so a replayed line finds whichever window plays that
// part now. The result is null when there is none, also for an empty name or "none", and execute()
// then drops the action.
QWidget* Monkey::windowNamed(const QString& name)
{
    for (const NamedForm& f : namedForms)
        if (name == QLatin1String(f.name))
            return f.get();
    if (name == QLatin1String("popup"))
        return QApplication::activePopupWidget();
    if (name == QLatin1String("box"))
        return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // mid(6) skips the six characters of "other:". Windows of the same class share a name, and the
    // first visible one is taken.
    if (name.startsWith(QLatin1String("other:")))
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && name.mid(6) == QLatin1String(w->metaObject()->className()))
                return w;
    return nullptr;
}

// Where a key would go now: an open menu first, then the active window, then a modal one. The
// active window is passed over when it is hidden, and the main menu is the last resort.
QWidget* Monkey::activeTop()
{
    if (QWidget* p = QApplication::activePopupWidget())
        return p;
    if (QWidget* w = QApplication::activeWindow(); w && w->isVisible())
        return w;
    if (QWidget* m = QApplication::activeModalWidget())
        return m;
    return FormNoir;
}

void Monkey::activateTop()
{
    // A window system gives the focus back to the window underneath when a
    // menu or a window closes; Qt's offscreen platform leaves it on the
    // hidden one (a closed menu can stay the active window, or keep the
    // focus).  The walk does what the window system would.  A control hidden
    // inside a window that is still shown is left alone: that is the
    // program's business.
    if (QApplication::activePopupWidget())
        return;
    QWidget* w = QApplication::activeWindow();
    QWidget* fw = QApplication::focusWidget();
    // The focus can stay on a control of a menu that has closed. Only popup windows are meant
    // here, so a control hidden inside an ordinary window still reaches the focus rule in
    // violations().
    const bool focusInClosedMenu = fw && !fw->isVisible() && (fw->window()->windowType() == Qt::Popup);
    if (w && w->isVisible() && QGuiApplication::focusWindow() && !focusInClosedMenu)
        return;
    // A modal window blocks those under it, so it has to be the one activated; the main menu comes
    // next.
    QWidget* top = QApplication::activeModalWidget();
    if (!top)
        top = FormNoir;
    if (!top->isVisible())
        return;
    top->activateWindow();
    if (w != top)
        QApplication::setActiveWindow(top);
    // Moves the focus to the control that the window remembers. If it remembers none, the focus is
    // taken off the closed menu, which would otherwise go on receiving the keys.
    if (focusInClosedMenu) {
        if (QWidget* f = top->focusWidget())
            f->setFocus(Qt::PopupFocusReason);
        else
            fw->clearFocus();
    }
}

// ------------------------------------------------------------------ the rules

QStringList Monkey::violations()
{
    // Collects every broken rule as a sentence, an empty list meaning that all hold, and changes
    // nothing in the program. The sentences are also what --skip is matched against, so a new
    // wording changes what an existing --skip covers.
    QStringList bad;
    if (ui::Application::forms().size() != 9)
        bad << QStringLiteral("%1 windows instead of nine").arg(ui::Application::forms().size());
    if (!FormNoir || !FormNoir->isVisible())
        bad << QStringLiteral("the main window is not shown");

    // Translation: one command, the entry in Saisie only, an accepted mRNA,
    // a codon within its phase's range.
    {
        const TFormTrad& w = *FormTrad;
        const trad::TradState& e = w.Etat;
        // Index i stands for the phase whose number is i: the loop below compares i with
        // int(e.phase). Both lists must therefore keep the order of the phases.
        const ui::SpeedButton* buttons[5] = {w.ButSaisieTerminee, w.ButInit, w.Butelong, w.ButTerm, w.ButRelancer};
        const ui::MenuItem* items[5] = {w.Saisietermine1, w.Init1, w.Elongation1, w.Terminaison1, w.Relancer1};
        int enabled = 0;
        for (int i = 0; i < 5; ++i) {
            if (buttons[i]->isEnabled())
                ++enabled;
            if (buttons[i]->isEnabled() != items[i]->Enabled())
                bad << QStringLiteral("translation: command %1's button and menu item disagree").arg(i);
            if (buttons[i]->isEnabled() && int(e.phase) != i)
                bad << QStringLiteral("translation: command %1 enabled in phase %2").arg(i).arg(int(e.phase));
        }
        // With the test in the loop, this means that the one enabled command is that of the
        // current phase.
        if (enabled != 1)
            bad << QStringLiteral("translation: %1 commands enabled").arg(enabled);
        const bool saisie = e.phase == trad::Phase::Saisie;
        if (w.EditSeq->isEnabled() != saisie)
            bad << QStringLiteral("translation: EditSeq %1 in phase %2")
                       .arg(w.EditSeq->isEnabled() ? "enabled" : "disabled")
                       .arg(int(e.phase));
        const QString seq = e.SeqARNm;
        // Codons are read from the first AUG.
        const int codons = trad::NombreDeCodons(seq);
        const int c = e.CodonCourant;
        // Until an entry is accepted there is neither a sequence nor a current codon.
        if (saisie) {
            if (!seq.isEmpty() || c != 0)
                bad << QStringLiteral("translation: Saisie with SeqARNm '%1' and CodonCourant %2").arg(seq).arg(c);
        } else {
            // 9 to 48 bases, the length of three to sixteen codons, and no T: an accepted sequence
            // is RNA.
            if (seq.size() < 9 || seq.size() > 48 || !onlyOf(seq, u"ACGU"))
                bad << QStringLiteral("translation: accepted SeqARNm '%1'").arg(seq);
            // Stays false unless the case of the current phase proves the codon number right.
            bool inRange = false;
            switch (e.phase) {
            case trad::Phase::Initiation: inRange = c == 1; break;
            case trad::Phase::Elongation:
                // Elongation stops short of the last codon and never stands on a stop codon: with
                // five codons, c may be 1 to 4.
                inRange = c >= 1 && c <= codons - 1
                          && AcideAmineDuCodon(trad::Codon(seq, c)) != QLatin1String("NS");
                break;
            case trad::Phase::Terminaison:
            case trad::Phase::Relancer:
                // The end is either a stop codon or the last codon when none came before. With
                // five codons, c = 3 passes only if codon 3 is NS, while c = 5 passes whatever it
                // is.
                inRange = c >= 1 && c <= codons
                          && (c == codons || AcideAmineDuCodon(trad::Codon(seq, c)) == QLatin1String("NS"));
                break;
            case trad::Phase::Saisie: break;
            }
            if (!inRange)
                bad << QStringLiteral("translation: CodonCourant %1 in phase %2 of '%3'").arg(c).arg(int(e.phase)).arg(seq);
        }
        if (w.Exercice1->Checked() != e.exercice)
            bad << QStringLiteral("translation: Exercice1's check mark is not the mode");
        // Equal values are the fault: the mode menu must be enabled exactly while the mode is not
        // locked.
        if (w.Mode1->Enabled() == e.verrouille)
            bad << QStringLiteral("translation: Mode1 enabled while locked, or disabled while free");
        // ButX is down in exercise mode and ButXX in the other. Once the mode is locked the two
        // buttons are not compared.
        if (!e.verrouille && (w.ButX->Down() != e.exercice || w.ButXX->Down() == e.exercice))
            bad << QStringLiteral("translation: ButX/ButXX do not show the mode");
    }

    // Transcription: the strands' letters, lengths and pairing; the stage
    // and the flags; the finished state's disabled entry.
    {
        const TFormTrans& w = *FormTrans;
        const transcription::EtatTrans& t = w.Etat();
        const QString codant = t.BrinCodant, transcrit = t.BrinTranscrit, arn = t.ARNm;
        // An empty strand is one not entered yet; a stored one has at least nine letters.
        for (const QString* s : {&codant, &transcrit})
            if (!s->isEmpty() && (s->size() < 9 || !onlyOf(*s, u"ACGT")))
                bad << QStringLiteral("transcription: DNA strand '%1'").arg(*s);
        if (!arn.isEmpty() && (arn.size() < 9 || !onlyOf(arn, u"ACGU")))
            bad << QStringLiteral("transcription: mRNA '%1'").arg(arn);
        if (!codant.isEmpty() && !transcrit.isEmpty()) {
            bool paired = codant.size() == transcrit.size();
            // Unequal lengths make paired false before the loop starts, so transcrit[i] is never
            // read past its end; the first mismatch stops the loop.
            for (qsizetype i = 0; paired && i < codant.size(); ++i)
                paired = partner(codant[i]) == transcrit[i];
            if (!paired)
                bad << QStringLiteral("transcription: strands '%1' and '%2' do not pair").arg(codant, transcrit);
        }
        if (!arn.isEmpty()) {
            // The mRNA must read like the coding strand with U for T: ATGCCA gives AUGCCA. It also
            // needs the transcribed strand to be there.
            QString copy = codant;
            copy.replace(u'T', u'U');
            if (arn != copy || transcrit.isEmpty())
                bad << QStringLiteral("transcription: mRNA '%1' is not the coding strand '%2'").arg(arn, codant);
        }
        // Inside an entry's pauses and remark the stage is on its way: only
        // the rules above hold there.
        const bool midway = FormEspace->InModal() || qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The stage is worked out from the prompt on show. With an empty prompt there is none, and
        // the stage rules are passed over.
        const QString invite = w.LabelTermine->Caption();
        if (!invite.isEmpty() && !midway) {
            const int stage = transcription::Etape(invite);
            // Tag tells which strand is entered first: the coding one when it is set, the
            // transcribed one otherwise. Stage 2 must find that strand stored and the other still
            // empty.
            const QString first = w.Tag ? codant : transcrit;
            const QString second = w.Tag ? transcrit : codant;
            // Each failed condition gives its own report with the whole state in it, since the
            // strands may have changed by the time the report is read.
            const auto expect = [&](bool ok, const char* what) {
                if (!ok)
                    bad << QStringLiteral("transcription: stage %1 (mode %2) with %3; codant '%4', transcrit '%5', "
                                          "ARNm '%6', separes %7, detache %8")
                               .arg(stage).arg(w.Tag).arg(QLatin1String(what), codant, transcrit, arn)
                               .arg(t.BrinsSepares).arg(t.ARNmDetache);
            };
            switch (stage) {
            case 1:
                expect(codant.isEmpty() && transcrit.isEmpty() && arn.isEmpty(), "a strand stored");
                expect(!t.BrinsSepares && !t.ARNmDetache, "a flag set");
                expect(w.EditSeq->isEnabled(), "the entry disabled");
                break;
            case 2:
                expect(!first.isEmpty() && second.isEmpty() && arn.isEmpty(), "the wrong strands stored");
                expect(!t.BrinsSepares && !t.ARNmDetache, "a flag set");
                expect(w.EditSeq->isEnabled(), "the entry disabled");
                break;
            case 3:
                expect(!codant.isEmpty() && !transcrit.isEmpty() && arn.isEmpty(), "the wrong strands stored");
                expect(t.BrinsSepares && !t.ARNmDetache, "the wrong flags");
                expect(w.EditSeq->isEnabled(), "the entry disabled");
                break;
            // Any number other than 1 to 3 is held to the rules of the finished state;
            // noteStates() counts stage 0 as finished.
            default:
                expect(!arn.isEmpty(), "no mRNA");
                expect(!t.BrinsSepares && t.ARNmDetache, "the wrong flags");
                expect(!w.EditSeq->isEnabled() && !w.ButSaisieTerminee->isEnabled(), "the entry enabled");
                break;
            }
        }
    }

    // Pairing: the base being placed, and the placed bases exactly those
    // before it (all four once finished, the loose base then hidden).
    {
        if (BaseCourante < 1 || BaseCourante > 4)
            bad << QStringLiteral("pairing: BaseCourante %1").arg(BaseCourante);
        // isHidden() and not isVisible(): the pairing window may itself be closed, and isVisible()
        // would then be false for every base in it.
        const bool finished = FormCompl->IB->isHidden();
        for (int n = 1; n <= 4; ++n) {
            const bool placed = !FormCompl->placeImage(n)->isHidden();
            // While base 3 is being placed, 1 and 2 must show and 3 and 4 must not. BaseCourante
            // stays at 4 after the last base, so only finished can tell that the fourth is placed.
            const bool expected = finished || n < BaseCourante;
            if (placed != expected)
                bad << QStringLiteral("pairing: base %1 %2 while placing base %3%4")
                           .arg(n).arg(placed ? "placed" : "not placed").arg(BaseCourante)
                           .arg(finished ? " (finished)" : "");
        }
        if (finished && BaseCourante != 4)
            bad << QStringLiteral("pairing: finished with BaseCourante %1").arg(BaseCourante);
    }

    // The keys never go to a control the pupil cannot see: the focused
    // control of the window that gets them (a menu, else the innermost modal
    // window, else the active one) is shown.
    QWidget* keys = QApplication::activePopupWidget();
    if (!keys)
        keys = QApplication::activeModalWidget();
    if (!keys)
        keys = activeTop();
    // A window remembers its focused control even when that control is hidden, which is the case
    // looked for here.
    if (QWidget* fw = keys ? keys->focusWidget() : nullptr; fw && !fw->isVisible()) {
        QString where = QString::fromLatin1(fw->metaObject()->className());
        // Gives the report the name of a known control; for others the class name has to do.
        const std::pair<const QWidget*, const char*> known[] = {
            {FormTrad->EditSeq, "EditSeq"},       {FormTrans->EditSeq, "EditSeq"},
            {FormQuestion->Edit1, "Edit1"},       {FormTrad->PanelAbout, "PanelAbout"},
            {FormTrad->PanelLegende, "PanelLegende"}, {FormTrad->PanelSaisie, "PanelSaisie"},
            {FormTrans->PanelAbout, "PanelAbout"}, {FormTrans->PanelSaisie, "PanelSaisie"},
        };
        for (const auto& [w, name] : known)
            if (fw == w)
                where = QString::fromLatin1(name);
        bad << QStringLiteral("the hidden control %1 of %2 has the keyboard focus%3")
                   .arg(where, nameOf(fw->window()),
                        fw->window()->isVisible() ? QString() : QStringLiteral(" (the window is hidden)"));
    }
    return bad;
}

// ------------------------------------------------------------------ the walk

Monkey::Monkey(const Options& options) : opt_(options), rng_(options.seed)
{
    // The windows must exist by now. Each QPointer turns null when its window is deleted, which is
    // how finish() notices a loss.
    for (const NamedForm& f : namedForms)
        forms_.append(QPointer<ui::Form>(f.get()));
    if (!opt_.replayFile.isEmpty()) {
        QFile in(opt_.replayFile);
        if (in.open(QIODevice::ReadOnly | QIODevice::Text)) {
            while (!in.atEnd()) {
                const QString line = QString::fromUtf8(in.readLine()).trimmed();
                if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                    continue;
                // Lines that do not parse are left out and do not count as actions.
                if (auto a = Action::fromLine(line))
                    replay_.append(*a);
            }
        }
        // The replay sets the length of the walk, whatever --actions said, so that check() stops
        // after its last action and finish() compares with the right number.
        opt_.actions = replay_.size();
    }
    if (!opt_.logFile.isEmpty()) {
        log_ = std::make_unique<QFile>(opt_.logFile);
        // A log that cannot be opened is dropped, and the walk goes on without it.
        if (!log_->open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate))
            log_.reset();
    }
    // Fires again and again at interval 0, so that windDown() closes one window per turn and lets
    // the loop of that window return in between.
    closer_ = new QTimer(this);
    closer_->setInterval(0);
    connect(closer_, &QTimer::timeout, this, [this] { windDown(); });
}

// Defined here, where pupil.h makes Pupil a complete type that can be deleted.
Monkey::~Monkey() = default;

// A number from 0 to n - 1. For n of 1 or less it returns 0 without drawing from the generator.
// Each draw moves the sequence on, so one call more or less changes everything that follows for
// the same seed.
int Monkey::rnd(int n)
{
    if (n <= 1)
        return 0;
    return int(rng_() % quint64(n));
}

// Keeps one single-shot timer per depth of nested event loops, created when first needed and kept
// for later. Being single-shot, a timer must be started again for each turn.
QTimer* Monkey::timerAt(int depth)
{
    while (int(timers_.size()) <= depth) {
        auto* t = new QTimer(this);
        t->setSingleShot(true);
        t->setInterval(0);
        // The timer's own depth, copied into the handler. The parameter would not do, because one
        // call may create several timers.
        const int d = int(timers_.size());
        connect(t, &QTimer::timeout, this, [this, d] { tick(d); });
        timers_.push_back(t);
    }
    return timers_[size_t(depth)];
}

void Monkey::start()
{
    if (opt_.actions <= 0) {
        done_ = true;
        closer_->start();
        return;
    }
    timerAt(0)->start();
}

// One action per turn of the event loop, and two turns without action
// before the rules are checked, so that what the window system does after an
// action (activating a window that was shown) has happened.  An action that
// opens a modal window (or a menu's own loop) does not return until it
// closes; the timer of the next depth, armed before the action, goes on with
// the walk inside that window's loop.
void Monkey::tick(int depth)
{
    if (depth != level_ || done_)
        return; // a turn left over from a window that has just closed
    // The innermost modal window has closed but its loop has not ended yet:
    // its opener has not gone on, so nothing is checked or sent in between
    // (for a few turns at most).
    const QList<ui::Form*>& stack = ui::Form::modalStack();
    if (!stack.isEmpty() && stack.last()->LastModalResult() != ui::mrNone && stack.last()->isHidden()
        && ++waited_ < 20) {
        timerAt(depth)->start();
        return;
    }
    waited_ = 0;
    // settle_ counts the quiet turns after an action: at 2 the focus is mended, and the next turn
    // brings it to 0 and checks the rules. The turn after that takes the next action.
    if (settle_ > 0) {
        if (settle_ == 2)
            activateTop();
        if (--settle_ == 0)
            check();
        if (!done_)
            timerAt(depth)->start();
        return;
    }
    // While step() is inside a nested loop, only the timer of that loop matches level_; a late
    // turn of an outer depth returns at once.
    level_ = depth + 1;
    QTimer* inner = timerAt(depth + 1);
    inner->start();
    // Set before the action, because a modal window opened by it runs its loop inside step(): the
    // first inner turns must settle and check before they act.
    settle_ = 2;
    step();
    // Set again because turns inside a nested loop may have used it up; the state after the window
    // closed needs its own settling and check.
    settle_ = 2;
    // step() is back, at once or after a nested loop has ended, so the inner timer has no loop
    // left to serve.
    inner->stop();
    level_ = depth;
    if (!done_)
        timerAt(depth)->start();
}

void Monkey::step()
{
    // The release of the last key waits until here, after the settling turns, so that a window
    // opened by the press has had time to become active and receives it.
    flushRelease();
    Action a;
    if (!replay_.isEmpty()) {
        if (replayAt_ >= replay_.size()) {
            done_ = true;
            closer_->start();
            return;
        }
        a = replay_[replayAt_++];
    } else {
        a = generate();
    }
    // Counted and recorded before it runs: execute() may not return until many later actions have
    // run in a nested loop, and a failure reported from there must list this one.
    ++count_;
    if (a.pupil)
        ++pupilCount_;
    record(a);
    execute(a);
}

void Monkey::check()
{
    // Done before the rules are tested, so that a state which breaks one is counted too.
    noteStates();
    QStringList bad = violations();
    // Drops the reports that hold a text given with --skip; one that holds none of them still
    // fails the walk.
    for (const QString& skip : opt_.skip)
        bad.erase(std::remove_if(bad.begin(), bad.end(), [&](const QString& b) { return b.contains(skip); }),
                  bad.end());
    if (!bad.isEmpty()) {
        fail(bad);
        return;
    }
    // The rules can be checked again for the same count, as when a nested loop has ended, and
    // lastRss_ keeps that from printing a second sample.
    if (opt_.rssEvery > 0 && count_ % opt_.rssEvery == 0 && count_ != lastRss_) {
        lastRss_ = count_;
        // Resident memory, and the heap in use, in KiB.
        std::printf("rss %lld %ld %zu\n", static_cast<long long>(count_), residentKiB(),
                    size_t(mallinfo2().uordblks / 1024));
        std::fflush(stdout);
    }
    if (count_ >= opt_.actions) {
        done_ = true;
        closer_->start();
    }
}

void Monkey::record(const Action& a)
{
    QString line = a.toLine();
    if (log_) {
        log_->write(line.toUtf8());
        log_->write("\n");
    }
    // The number in front is that of the action in the whole walk, since older entries are dropped
    // from the front.
    recent_.push_back(QStringLiteral("%1 %2").arg(count_).arg(line));
    if (recent_.size() > RecentKept)
        recent_.pop_front();
}

void Monkey::noteStates()
{
    // Counts each deep state once per visit, to show what the walk reached.
    QStringList now;
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal == FormQuestion)
        now << QStringLiteral("question");
    if (modal == FormEspace)
        now << QStringLiteral("pause banner");
    if (modal == FormCode)
        now << QStringLiteral("genetic code");
    if (modal == FormMessage)
        now << QStringLiteral("message");
    if (modal == FormStruct)
        now << QStringLiteral("structure viewer");
    if (qobject_cast<const QMessageBox*>(modal))
        now << QStringLiteral("remark box");
    if (QApplication::activePopupWidget())
        now << QStringLiteral("menu");
    if (FormTrad->Etat.phase == trad::Phase::Relancer)
        now << QStringLiteral("translation ended");
    if (FormTrad->Etat.phase == trad::Phase::Elongation && FormTrad->Etat.CodonCourant >= 3)
        now << QStringLiteral("elongation at codon 3 or more");
    if (FormTrad->Etat.verrouille)
        now << QStringLiteral("mode locked");
    if (!FormTrans->LabelTermine->Caption().isEmpty() && transcription::Etape(FormTrans->LabelTermine->Caption()) == 0)
        now << QStringLiteral("transcription finished");
    if (transcription::Etape(FormTrans->LabelTermine->Caption()) == 3)
        now << QStringLiteral("transcription stage 3");
    if (FormCompl->IB->isHidden())
        now << QStringLiteral("pairing finished");
    else if (BaseCourante >= 3)
        now << QStringLiteral("pairing base 3 or 4");
    // The tests above run in a fixed order, so the same set of states always gives the same text
    // and can be compared as one.
    const QString key = now.join(QLatin1Char('|'));
    if (key == lastSeen_)
        return;
    // Only states missing from the last list are counted. If "question" becomes "question|menu",
    // the menu counts once more and the question does not, however many checks it lasts.
    for (const QString& s : now)
        if (!lastSeen_.split(QLatin1Char('|')).contains(s))
            ++seen_[s];
    lastSeen_ = key;
}

// Can be called deep inside nested loops, so it does not end the process: it reports, sets done_
// to stop further actions and leaves it to closer_ to close the windows one by one.
void Monkey::fail(const QStringList& why)
{
    failed_ = true;
    done_ = true;
    std::fprintf(stderr, "\nMONKEY FAILURE after action %lld (seed %llu)\n", static_cast<long long>(count_),
                 static_cast<unsigned long long>(opt_.seed));
    for (const QString& w : why)
        std::fprintf(stderr, "  broken: %s\n", qPrintable(w));
    const QString file = QStringLiteral("monkey-seed%1.actions").arg(opt_.seed);
    QFile out(file);
    if (out.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate)) {
        out.write(QStringLiteral("# seed %1, failing at action %2; the last %3 actions:\n")
                      .arg(opt_.seed).arg(count_).arg(recent_.size()).toUtf8());
        // The replay reader skips lines that start with #, so this file is there to be read; a
        // walk to replay comes from --log.
        for (const QString& l : recent_)
            out.write((QStringLiteral("# ") + l + QLatin1Char('\n')).toUtf8());
    }
    std::fprintf(stderr, "The last %zu actions (number, kind, window, details):\n", recent_.size());
    // Prints the last 40 at most. The minimum keeps the unsigned subtraction below from wrapping
    // in a short walk: with 12 kept, the loop starts at 0.
    const size_t shown = std::min<size_t>(recent_.size(), 40);
    for (size_t i = recent_.size() - shown; i < recent_.size(); ++i)
        std::fprintf(stderr, "  %s\n", qPrintable(recent_[i]));
    std::fprintf(stderr,
                 "All %zu kept in %s.  Replay the whole walk with:\n"
                 "  tt_monkey --seed %llu --actions %lld --log walk.actions\n"
                 "then replay or trim walk.actions with: tt_monkey --replay walk.actions\n",
                 recent_.size(), qPrintable(file), static_cast<unsigned long long>(opt_.seed),
                 static_cast<long long>(count_));
    std::fflush(stderr);
    closer_->start();
}

// At the end, every modal window and menu is closed, innermost first, and
// then the main loop ends.
void Monkey::windDown()
{
    // One window per call, then back to the event loop: the nested loop of the closed window has
    // to return before the next one is closed.
    if (QWidget* p = QApplication::activePopupWidget()) {
        p->close();
        return;
    }
    if (QWidget* m = QApplication::activeModalWidget()) {
        // A window of the program goes through its own Close(), and a message box is rejected as
        // if the pupil had dismissed it.
        if (auto* f = qobject_cast<ui::Form*>(m))
            f->Close();
        else if (auto* d = qobject_cast<QDialog*>(m))
            d->reject();
        else
            m->close();
        return;
    }
    // Stopped first, so that no further turn comes while the last check runs and the main loop
    // ends.
    closer_->stop();
    if (!failed_) {
        // The last check, with every window closed but the main menu.
        QStringList bad = violations();
        for (const QString& skip : opt_.skip)
            bad.erase(std::remove_if(bad.begin(), bad.end(), [&](const QString& b) { return b.contains(skip); }),
                      bad.end());
        if (!bad.isEmpty())
            fail(bad);
    }
    QCoreApplication::quit();
}

// Called after the main loop has returned; gives the exit code, 0 or 1. It adds two failures that
// check() does not report: a program that ended before the walk did, and a window that was
// destroyed.
int Monkey::finish()
{
    if (!failed_ && count_ < opt_.actions) {
        failed_ = true;
        std::fprintf(stderr, "MONKEY FAILURE: the program ended after %lld of %lld actions (seed %llu)\n",
                     static_cast<long long>(count_), static_cast<long long>(opt_.actions),
                     static_cast<unsigned long long>(opt_.seed));
        for (const QString& l : recent_)
            std::fprintf(stderr, "  %s\n", qPrintable(l));
    }
    // The same index serves both lists, as forms_ was filled from namedForms.
    for (qsizetype i = 0; i < forms_.size(); ++i)
        if (!forms_[i]) {
            failed_ = true;
            std::fprintf(stderr, "MONKEY FAILURE: window %s was destroyed\n", namedForms[i].name);
        }
    if (!opt_.quiet) {
        std::printf("seed %llu: %lld actions, %lld of them in pupil sequences; resident memory %ld KiB\n",
                    static_cast<unsigned long long>(opt_.seed), static_cast<long long>(count_),
                    static_cast<long long>(pupilCount_), residentKiB());
        QStringList states = seen_.keys();
        states.sort();
        for (const QString& s : states)
            std::printf("  reached %-32s %lld times\n", qPrintable(s), static_cast<long long>(seen_[s]));
        std::printf("%d passed, %d failed\n", failed_ ? 0 : 1, failed_ ? 1 : 0);
    }
    std::fflush(stdout);
    return failed_ ? 1 : 0;
}

// ------------------------------------------------------------------ events

namespace {

// Keys that would end the program from the main menu: its Q, and Enter or
// space on its focused Quitter button.  The walk never sends them.
bool quitsProgram(QWidget* top, int key, const QString& text)
{
    // With a menu or a modal window open, the keys do not reach the main menu's own controls, so
    // they may be sent.
    if (top != FormNoir || QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return false;
    // Compares the text and not the key, so Alt with q is held back as well.
    if (text.compare(QLatin1String("q"), Qt::CaseInsensitive) == 0)
        return true;
    return FormNoir->focusWidget() == FormNoir->ButtonQ
           && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space);
}

} // namespace

void Monkey::flushRelease()
{
    if (!held_)
        return;
    // Copied and cleared before the event is sent: the release may open a modal window whose loop
    // comes back here through step(), and the key must not be released twice.
    const Held h = *held_;
    held_.reset();
    // The key comes up wherever the focus is now, which may be a window
    // opened by its press.
    QWidget* top = activeTop();
    if (top && top->windowHandle())
        qt_handleKeyEvent(top->windowHandle(), QEvent::KeyRelease, h.key, Qt::KeyboardModifiers(h.mods), h.text);
}

// Carries out an action from generate() or from a log. If its window is gone, hidden or without a
// native window, nothing is sent, but the action still counts.
void Monkey::execute(const Action& a)
{
    QWidget* top = windowNamed(a.window);
    if (!top || !top->isVisible() || !top->windowHandle())
        return;
    QWindow* win = top->windowHandle();
    const auto keyPress = [&](int key, int mods, const QString& text) {
        if (!quitsProgram(top, key, text))
            qt_handleKeyEvent(win, QEvent::KeyPress, key, Qt::KeyboardModifiers(mods), text);
    };
    switch (a.kind) {
    case Action::Key:
        // Stored before the press, which may not return until a window it opened has closed; the
        // first action inside that window then finds the key to release.
        held_ = Held{a.key, a.mods, a.text};
        keyPress(a.key, a.mods, a.text);
        break;
    case Action::Type: {
        // One key per character (a pair of surrogates is one character).
        for (qsizetype i = 0; i < a.text.size();) {
            // Two units for a surrogate pair, so an emoji goes out as one key event; a lone
            // surrogate is sent by itself.
            const qsizetype n = a.text[i].isHighSurrogate() && i + 1 < a.text.size() ? 2 : 1;
            const QString ch = a.text.mid(i, n);
            i += n;
            // Stays 0 for characters outside ASCII, which are carried by the text alone.
            int key = 0;
            const char16_t u = ch[0].unicode();
            if (u >= 'a' && u <= 'z')
                key = Qt::Key_A + (u - 'a');
            else if (u >= 'A' && u <= 'Z')
                key = Qt::Key_A + (u - 'A');
            else if (u >= '0' && u <= '9')
                key = Qt::Key_0 + (u - '0');
            else if (u == ' ')
                key = Qt::Key_Space;
            else if (u == '\t')
                key = Qt::Key_Tab;
            else if (u == '\r' || u == '\n')
                key = Qt::Key_Return;
            else if (u < 0x80)
                key = u;
            const int mods = (u >= 'A' && u <= 'Z') ? Qt::ShiftModifier : 0;
            // Looked up for every character, as the one before may have opened or closed a window;
            // the rest of the text follows the focus, as real typing would.
            QWidget* now = activeTop();
            if (!now || !now->windowHandle())
                return;
            // Leaves out only this character; the rest of the text is still sent.
            if (quitsProgram(now, key, ch))
                continue;
            qt_handleKeyEvent(now->windowHandle(), QEvent::KeyPress, key, Qt::KeyboardModifiers(mods), ch);
            // The press may have changed the active window, and the release goes to the new one.
            now = activeTop();
            if (!now || !now->windowHandle())
                return;
            qt_handleKeyEvent(now->windowHandle(), QEvent::KeyRelease, key, Qt::KeyboardModifiers(mods), ch);
        }
        break;
    }
    case Action::Paste:
        // The text stays on the clipboard afterwards, so a later Ctrl+V from the random keys can
        // paste it again.
        QGuiApplication::clipboard()->setText(a.text);
        keyPress(Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        if (QWidget* now = activeTop(); now && now->windowHandle())
            qt_handleKeyEvent(now->windowHandle(), QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier,
                              QStringLiteral("\x16"));
        break;
    case Action::Click:
    case Action::Drag: {
        if (a.points.isEmpty())
            break;
        const Qt::MouseButton b = Qt::MouseButton(a.button);
        const Qt::KeyboardModifiers mods(a.mods);
        // The press may destroy the native window. The pointer then turns null, and the remaining
        // events are dropped.
        QPointer<QWindow> w(win);
        const auto send = [&](QPoint p, Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type) {
            if (!w)
                return;
            timestamp_ += type == QEvent::MouseButtonPress ? 1 + rnd(3) : 1;
            qt_handleMouseEvent(w, QPointF(p), w->mapToGlobal(QPointF(p)), state, button, type, mods, timestamp_);
        };
        // The pointer arrives first, so that hover and enter handling happen before the press.
        send(a.points.first(), Qt::NoButton, Qt::NoButton, QEvent::MouseMove);
        send(a.points.first(), b, b, QEvent::MouseButtonPress);
        // During the moves the button belongs in the state and not in the event's own button,
        // which is how Qt describes a drag.
        for (qsizetype i = 1; i < a.points.size(); ++i)
            send(a.points[i], b, Qt::NoButton, QEvent::MouseMove);
        // The state of a release is the one after it, so the button is no longer in it.
        send(a.points.last(), Qt::NoButton, b, QEvent::MouseButtonRelease);
        // Keeps two clicks of the walk from making a double click, most of
        // the time; now and then they do.
        timestamp_ += chance(950) ? 1000 : 10;
        break;
    }
    }
}

// ------------------------------------------------------------------ building actions

Action Monkey::keyTo(QWidget* top, int key, int mods, const QString& text)
{
    Action a;
    a.kind = Action::Key;
    // The name and not the pointer is kept, so that the action can be written to a log and carried
    // out in another run.
    a.window = nameOf(top);
    a.key = key;
    a.mods = mods;
    a.text = text;
    return a;
}

// The whole text makes one action. Its window has to be visible at the start, but execute() then
// sends each character to whichever window is active.
Action Monkey::typeTo(QWidget* top, const QString& text)
{
    Action a;
    a.kind = Action::Type;
    a.window = nameOf(top);
    a.text = text;
    return a;
}

// The point is in the control's own coordinates, and a negative x stands for its centre: (99, 19)
// in a control of 200 x 40. It is mapped to the window, because that is where execute() sends the
// event.
Action Monkey::clickOn(QWidget* w, QPoint local, int button)
{
    if (local.x() < 0)
        local = w->rect().center();
    Action a;
    a.kind = Action::Click;
    a.window = nameOf(w->window());
    a.button = button;
    a.points = {w->mapTo(w->window(), local)};
    return a;
}

// The style is drawn once for the string: 0 gives bases only, 1 mainly bases, 2 a mixture with
// printable ASCII (0x20 to 0x7e), and 3 the text pieces alone. Pieces can be longer than one
// character, so the result may exceed maxLength.
QString Monkey::randomString(int maxLength)
{
    QString s;
    const int n = 1 + rnd(maxLength);
    const int style = rnd(4);
    while (s.size() < n) {
        if (style == 0 || (style == 1 && chance(700)))
            s += QChar(bases[rnd(5)]);
        else if (style == 2 && chance(500))
            s += QChar(char16_t(0x20 + rnd(0x5f)));
        else
            s += QString::fromUtf16(textPieces[rnd(int(std::size(textPieces)))]);
    }
    return s;
}

Action Monkey::randomText(QWidget* top, bool paste)
{
    Action a;
    a.kind = paste ? Action::Paste : Action::Type;
    a.window = nameOf(top);
    if (paste) {
        // Pastes of 1,000 characters of every kind, and shorter ones.
        QString s;
        const int n = chance(500) ? 1000 : 1 + rnd(60);
        const bool dna = chance(300);
        while (s.size() < n)
            s += dna ? QString(QChar(bases[rnd(5)])) : randomString(8);
        // Cuts the overshoot of the last piece to exactly n UTF-16 units; the cut may fall inside
        // a surrogate pair, so a paste can end in half a character.
        a.text = s.left(n);
    } else {
        a.text = randomString(12);
    }
    return a;
}

Action Monkey::randomKey(QWidget* top)
{
    const KeyChoice& k = keyChoices[rnd(int(std::size(keyChoices)))];
    return keyTo(top, k.key, k.mods, QString::fromLatin1(k.text));
}

namespace {

// The controls a click can aim at in a window, with the rectangle to aim at
// in each (in the control's coordinates).
struct Spot {
    QWidget* widget;
    QRect rect;
};

QList<Spot> spotsOf(QWidget* top)
{
    QList<Spot> spots;
    const auto add = [&](QWidget* w) {
        if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            // A menu bar, a menu and a tab bar are single widgets with many targets, so each
            // visible entry or tab gives its own rectangle.
            for (QAction* act : bar->actions())
                if (act->isVisible())
                    spots.append({bar, bar->actionGeometry(act)});
        } else if (auto* menu = qobject_cast<QMenu*>(w)) {
            for (QAction* act : menu->actions())
                if (act->isVisible())
                    spots.append({menu, menu->actionGeometry(act)});
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                spots.append({tabs, tabs->tabRect(i)});
        } else {
            spots.append({w, w->rect()});
        }
    };
    add(top);
    // Searches at every depth. Hidden controls are left out, and so are child widgets that are
    // windows of their own, whose points would not belong to this one.
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow())
            continue;
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QMenuBar*>(w)
            || qobject_cast<QTabBar*>(w) || dynamic_cast<ui::Shape*>(w) || dynamic_cast<ui::Image*>(w)
            || dynamic_cast<ui::Label*>(w))
            add(w);
    }
    return spots;
}

} // namespace

Action Monkey::randomClick(QWidget* top)
{
    Action a;
    a.kind = Action::Click;
    // Out of 100: 80 left, 12 right, 5 middle and 3 for the back button.
    const int r = rnd(100);
    a.button = r < 80 ? Qt::LeftButton : r < 92 ? Qt::RightButton : r < 97 ? Qt::MiddleButton : Qt::BackButton;
    if (chance(30))
        a.mods = chance(500) ? Qt::ShiftModifier : Qt::ControlModifier;
    // Now and then a click on another window: a blocked one, or behind.
    if (chance(20)) {
        QList<QWidget*> shown;
        for (const NamedForm& f : namedForms)
            if (f.get()->isVisible())
                shown.append(f.get());
        top = shown[rnd(int(shown.size()))];
    }
    // Taken after the possible change of window, since the points below refer to the new one.
    a.window = nameOf(top);
    const QList<Spot> spots = spotsOf(top);
    // With no control to aim at, or now and then anyway, the point is free: in a window 300 wide,
    // x runs from -20 to 319.
    if (spots.size() <= 1 || chance(80)) {
        // Anywhere, even a little outside the window.
        a.points = {QPoint(rnd(top->width() + 40) - 20, rnd(top->height() + 40) - 20)};
        return a;
    }
    // In an ordinary window entry 0 is the window itself, so the draw starts at 1.
    const Spot& s = spots[1 + rnd(int(spots.size()) - 1)];
    // An entry without a valid rectangle is replaced by the whole control.
    const QRect r2 = s.rect.isValid() ? s.rect : s.widget->rect();
    QPoint p = chance(600) ? r2.center()
                           : QPoint(r2.left() + rnd(qMax(1, r2.width())), r2.top() + rnd(qMax(1, r2.height())));
    a.points = {s.widget->mapTo(top, p)};
    return a;
}

Action Monkey::randomDrag(QWidget* top)
{
    Action a;
    a.kind = Action::Drag;
    a.window = nameOf(top);
    const int r = rnd(100);
    a.button = r < 85 ? Qt::LeftButton : r < 95 ? Qt::RightButton : Qt::MiddleButton;
    QPoint from;
    // Most drags in the pairing window start on the loose base, so that the walk gets on with
    // placing the bases.
    if (top == FormCompl && FormCompl->IB->isVisible() && chance(900)) {
        DragImage* ib = FormCompl->IB;
        from = ib->mapTo(top, QPoint(rnd(ib->width()), rnd(ib->height())));
    } else {
        from = QPoint(rnd(top->width()), rnd(top->height()));
    }
    // execute() presses at the first point, moves through the others and releases at the last.
    a.points = {from};
    const int moves = 1 + rnd(6);
    for (int i = 0; i < moves; ++i) {
        // Anywhere, outside the window included, far now and then.
        const int spread = chance(100) ? 3000 : 400;
        // In a window 300 wide with a spread of 400, x runs from -400 to 699.
        a.points.append(QPoint(rnd(top->width() + 2 * spread) - spread, rnd(top->height() + 2 * spread) - spread));
    }
    return a;
}

// Tells whether an action could lock the mode, from its target alone and without running it. In
// the mode submenu everything but a click counts, because a key may choose the locking entry; a
// click counts only on that entry.
bool Monkey::locks(const Action& a) const
{
    QWidget* top = windowNamed(a.window);
    if (!top)
        return false;
    auto* menu = qobject_cast<QMenu*>(top);
    if (menu && menu == FormTrad->Mode1->submenu())
        return a.kind != Action::Click
               || menu->actionAt(a.points.first()) == FormTrad->VERROUILLER1->displayAction();
    if (top != FormTrad || a.points.isEmpty() || !FormTrad->ButVer->isVisible())
        return false;
    // The button's rectangle in window coordinates, like the points of the action. One point
    // inside is enough, so a drag that merely crosses the button counts too.
    const QRect ver(FormTrad->ButVer->mapTo(FormTrad, QPoint(0, 0)), FormTrad->ButVer->size());
    for (const QPoint& p : a.points)
        if (ver.contains(p))
            return true;
    return false;
}

Action Monkey::generate()
{
    if (pupil_) {
        // A sequence under way goes on until the pupil has nothing more to give. Its actions are
        // returned as they are, without the adjustments for the lock and the Quitter button made
        // below.
        if (std::optional<Action> a = pupil_->next()) {
            a->pupil = true;
            return *a;
        }
        pupil_.reset();
    }
    if (chance(opt_.pupilPermille)) {
        pupil_ = std::make_unique<Pupil>(*this);
        if (std::optional<Action> a = pupil_->next()) {
            a->pupil = true;
            return *a;
        }
        // A new pupil without a first action is dropped, and a random action takes its place.
        pupil_.reset();
    }
    QWidget* top = activeTop();
    Action a;
    // Out of 1000: 300 single keys, 220 typed texts, 20 pastes, 360 clicks and 100 drags.
    const int r = rnd(1000);
    if (r < 300)
        a = randomKey(top);
    else if (r < 520)
        a = randomText(top, false);
    else if (r < 540)
        a = randomText(top, true);
    else if (r < 900)
        a = randomClick(top);
    else
        a = randomDrag(top);

    // The mode lock lasts until the program ends: kept for the last fifth of
    // the walk, so that most of it sees both modes and the question.
    if (count_ < opt_.actions * 4 / 5 && locks(a))
        a = keyTo(top, Qt::Key_Escape, 0, QStringLiteral("\x1b"));

    // The pupil never quits the program from the main menu (Q, or Enter and
    // space on its Quitter button, are kept from it when the keys are sent);
    // clicks on that button land above it.
    if (a.window == QLatin1String("FormNoir") && (a.kind == Action::Click || a.kind == Action::Drag)) {
        // In window coordinates, like the points. The test widens it by two pixels, and a point
        // moved to ten pixels above the top lies clear of that margin.
        const QRect quit(FormNoir->ButtonQ->mapTo(FormNoir, QPoint(0, 0)), FormNoir->ButtonQ->size());
        for (QPoint& p : a.points)
            if (quit.adjusted(-2, -2, 2, 2).contains(p))
                p.setY(quit.top() - 10);
    }
    return a;
}

} // namespace monkey
