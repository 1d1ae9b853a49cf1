// SPDX-License-Identifier: GPL-3.0-or-later
// The transcription window driven as the pupil drives it: keys typed into the
// entry, Enter, Ctrl+N and F5 through the window's shortcuts, the pauses
// ended with the space bar, and the mRNA handed to the main menu on Quitter.
#include "shell/Noir.h"
#include "shell/startup.h"
#include "common/uespace.h"
#include "structure/ustruct.h"
#include "transcription/Utrans.h"
#include "transcription/dessin.h"

#include "platform/system/screen.h"
#include "platform/canvas/vectorglyph.h"
#include "support/contextmenu.h"
#include "support/keyboard.h"
#include "support/whileshown.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QtTest>

using namespace ui;
using transcription::EtatTrans;

namespace {

// Answers every modal window that the transcription window opens: a pause
// is ended with the space bar, the information box with its OK button, the
// structure viewer with Close.  Each answer is logged, and the hook sees the
// transcription window as it is during the pause.
class Answerer : public QObject {
public:
    Answerer()
    {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start();
    }
    QStringList log;
    std::function<void()> onPause;
    // The space bar that ends a pause is only pressed on the banner; its
    // release, which goes wherever the keyboard is next, is the test's.
    bool pressSpaceOnly = false;

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (modal == FormEspace) {
            // The space bar is a shortcut of the banner: it acts only once
            // the banner is the active window.
            if (QApplication::activeWindow() != FormEspace)
                return;
            log << QStringLiteral("pause: ") + FormTrans->LabelComment->Caption();
            if (onPause)
                onPause();
            if (pressSpaceOnly)
                QTest::keyPress(FormEspace, Qt::Key_Space);
            else
                QTest::keyClick(FormEspace, Qt::Key_Space);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            log << QStringLiteral("box %1: %2").arg(box->windowTitle(), box->text());
            box->button(QMessageBox::Ok)->click();
        } else if (modal == FormStruct) {
            log << QStringLiteral("structure page %1, transcription %2")
                       .arg(FormStruct->Tab->PageIndex())
                       .arg(FormTrans->isVisible() ? "shown" : "hidden");
            FormStruct->Close();
        }
    }
    QTimer timer_;
};

// Opens the transcription window from the main menu's button for `tag`, runs
// the steps inside it, then quits it with its Quitter button; the main menu
// then takes the hand-off.
void openFromMainMenu(int tag, const std::function<void()>& steps)
{
    QTimer::singleShot(0, FormTrans, [&] {
        steps();
        if (FormTrans->InModal())
            QTest::mouseClick(FormTrans->SpeedButton1, Qt::LeftButton);
    });
    if (tag)
        FormNoir->Button2Click();
    else
        FormNoir->Button5Click();
}

// Window shortcuts act only in the active window, which comes back to the
// transcription window after each pause.
bool activeTrans()
{
    return QTest::qWaitFor([] { return QApplication::activeWindow() == FormTrans; }, 2000);
}

// Where the pupil's keys go: the focused control, or the window itself when
// none has the focus.
QWidget* focused()
{
    QWidget* w = QApplication::focusWidget();
    return w ? w : static_cast<QWidget*>(FormTrans);
}

void type(const QString& text)
{
    QVERIFY(activeTrans());
    QTest::keyClicks(focused(), text);
}

// A key pressed and released.
void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QVERIFY(activeTrans());
    QTest::keyClick(focused(), k, mods);
}

// Paste from the entry's context menu, opened with the right button.
void pasteFromContextMenu(const QString& clip)
{
    QVERIFY(activeTrans());
    pasteThroughContextMenu(focused(), clip);
}

void typeAndEnter(const QString& text)
{
    type(text);
    key(Qt::Key_Return);
}

QString stage() { return FormTrans->LabelTermine->Caption(); }
QString info() { return FormTrans->PanelInfo->Caption(); }

QString complement(const QString& s)
{
    QString out;
    for (QChar c : s)
        out += transcription::BaseComplementaire(c);
    return out;
}

QString rna(QString s) { return s.replace(QLatin1Char('T'), QLatin1Char('U')); }

// The drawing band of the window's kept picture.
QImage band() { return FormTrans->client()->image().copy(0, 74, 632, 230); }
// The drawing band as the window shows it, painted by the window itself.
QImage shownBand() { return FormTrans->client()->grab(QRect(0, 74, 632, 230)).toImage(); }

const QString prompt1Coding = QStringLiteral("1) Saisir la séquence du brin codant de l'ADN :");
const QString prompt1Transcribed = QStringLiteral("1) Saisir la séquence du brin transcrit de l'ADN :");
const QString prompt2 = QStringLiteral("2) Saisir la séquence complémentaire :");
const QString prompt3 = QStringLiteral("3) Saisir la séquence de l'ARN messager :");
const QString promptDone = QStringLiteral("Séquence de l'ARN m : ");

const QString commentApart =
    QStringLiteral("Les deux brins d'ADN sont séparés par un complexe enzymatique : \rl'ARN polymérase");
const QString commentAlong = QStringLiteral(
    "L'ARN polymérase dispose les nucléotides de l'ARNm en face du brin transcrit.\r"
    "Les nucléotides sont ensuite liés pour former le brin d'ARN.");
const QString commentDetached = QStringLiteral("L'ARNm se détache puis quitte le noyau pour aller dans le cytoplasme.");
const QString commentTogether = QStringLiteral("Les 2 brins d'ADN se réassocient et l'ARN polymérase se détache.");
const QString commentDone = QStringLiteral("La transcription est terminée :\rquitter ce module et lancer la traduction.");

// ------------------------------------------------------------------ picture

// The coordinates of the picture for one length of strands, both strands of
// that length, middle row 188.
struct Coordinates {
    int length;
    QString disc;
    int firstX, lastX, captionX;
    int codingApartFirst, codingApartLast;
    int transcribedApartFirst, transcribedApartLast;
    int rnaAlongFirst, rnaAlongLast;
    int detachedFirstX, detachedLastX;
};

const Coordinates coords9{9, "Ellipse(42,124,180,262)", 26, 106, 122, 160, 168, 216, 208, 200, 192, 146, 226};
const Coordinates coords33{33, "Ellipse(282,124,420,262)", 26, 346, 362, 136, 168, 240, 208, 224, 192, 146, 466};

// Column k (from 1) between the first and the last value: the rows are
// straight lines.
int along(int first, int last, int k, int length) { return first + (last - first) * (k - 1) / (length - 1); }

struct Moment {
    bool coding = false, transcribed = false, apart = false, rnaAlong = false, rnaDetached = false;
};

QStringList expectedPicture(const Coordinates& c, const Moment& m, const QString& coding,
                            const QString& transcribed, const QString& mrna)
{
    QStringList out{"Brush.Color=clBlack", "FillRect(1,74,630,302)"};
    if (!m.coding && !m.transcribed)
        return out;
    out << "Pen.Color=clYellow" << "Brush.Color=clMaroon" << "Brush.Style=bsSolid";
    if (m.apart)
        out << c.disc;
    out << "Brush.Style=bsClear" << "Brush.Color=clBlack" << "Font.Size=10" << "Font.Style=bold";
    const int L = c.length;
    auto text = [](int x, int y, const QString& s) { return QStringLiteral("TextOut(%1,%2,%3)").arg(x).arg(y).arg(s); };
    for (int k = 1; k <= L; ++k) {
        const int x = along(c.firstX, c.lastX, k, L);
        out << "Font.Color=clWhite";
        if (m.coding)
            out << text(x, m.apart ? along(c.codingApartFirst, c.codingApartLast, k, L) : 178, coding.mid(k - 1, 1));
        if (m.transcribed)
            out << text(x, m.apart ? along(c.transcribedApartFirst, c.transcribedApartLast, k, L) : 198,
                        transcribed.mid(k - 1, 1));
        out << "Font.Color=clRed";
        if (m.rnaAlong)
            out << text(x, along(c.rnaAlongFirst, c.rnaAlongLast, k, L), mrna.mid(k - 1, 1));
        if (m.rnaDetached)
            out << text(along(c.detachedFirstX, c.detachedLastX, k, L), 75, mrna.mid(k - 1, 1));
    }
    out << "Font.Size=8" << "Font.Color=clYellow" << "Font.Style=regular";
    if (m.coding)
        out << text(c.captionX, m.apart ? c.codingApartLast : 178, "brin non transcrit (codant)");
    if (m.transcribed)
        out << text(c.captionX, m.apart ? c.transcribedApartLast : 198, "brin transcrit (non codant)");
    out << "Font.Color=clRed";
    if (m.rnaAlong)
        out << text(c.captionX, c.rnaAlongLast, "ARN messager");
    if (m.rnaDetached)
        out << text(60, 75, "ARN messager");
    return out;
}

QStringList recordWindowPicture()
{
    RecordingCanvas rec;
    FormTrans->DessinerSur(rec);
    return rec.calls();
}

bool samePixels(const QImage& a, const QImage& b)
{
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestTranscription : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Screen::overrideSize(1024, 768);
        shell::CreateApplicationForms();
        FormNoir->show();
    }


    // ------------------------------------------------------------- layout

    void layout_data()
    {
        QTest::addColumn<QWidget*>("control");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hint");
        TFormTrans* f = FormTrans;
        auto row = [](const char* name, QWidget* w, QRect r, const QString& text = {}, const QString& hint = {}) {
            QTest::newRow(name) << w << r << text << hint;
        };
        row("PanelInfo", f->PanelInfo, {0, 0, 632, 25});
        row("LabelComment", f->LabelComment, {0, 24, 633, 49});
        row("PanelAbout", f->PanelAbout, {144, 48, 385, 217});
        row("PanelSaisie", f->PanelSaisie, {0, 304, 632, 102});
        row("Edit1", f->Edit1, {16, 184, 121, 24});
        row("EditSeq", f->EditSeq, {16, 44, 609, 26});
        row("SpeedButton2", f->SpeedButton2, {16, 72, 137, 25}, "&Nouvelle séquence",
            "Effacer la séquence et en saisir une nouvelle");
        row("ButSaisieTerminee", f->ButSaisieTerminee, {168, 72, 137, 25}, "&Saisie terminée",
            "Cliquer ici lorsque vous avez terminé votre saisie, ou appuyez sur Entrée");
        row("ButAbout", f->ButAbout, {448, 72, 80, 25}, "A propos", "Informations sur ce logiciel");
        row("SpeedButton1", f->SpeedButton1, {544, 72, 81, 25}, "&Quitter", "Quitter ce logiciel");
        row("Image1", f->Image1, {8, 8, 32, 32});
        row("Image2", f->Image2, {344, 8, 32, 32});
        row("Label9", f->Label9, {24, 16, 329, 25}, "Transcription de l'ADN en ARN");
        row("Label10", f->Label10, {24, 56, 329, 16}, f->Auteur1->Caption());
        row("Label11", f->Label11, {24, 80, 329, 16}, "(cette version est distribuée gratuitement)");
        row("ButFermerAbout", f->ButFermerAbout, {128, 184, 153, 25}, "&Fermer cette fenêtre",
            "Fermer cette fenêtre");
    }
    void layout()
    {
        QFETCH(QWidget*, control);
        QFETCH(QRect, bounds);
        QFETCH(QString, text);
        QFETCH(QString, hint);
        QCOMPARE(control->geometry(), bounds);
        if (auto* b = qobject_cast<QAbstractButton*>(control)) {
            QCOMPARE(b->text(), text);
            QCOMPARE(b->toolTip(), hint);
            QCOMPARE(b->cursor().shape(), Qt::UpArrowCursor);
            // The glyph, with its greyed image for the disabled state.
            const QIcon icon = b->icon();
            QVERIFY(!icon.isNull());
            const QImage normal = icon.pixmap(QSize(16, 16), QIcon::Normal).toImage();
            const QImage greyed = icon.pixmap(QSize(16, 16), QIcon::Disabled).toImage();
            QVERIFY(!normal.isNull() && !greyed.isNull() && normal != greyed);
        } else if (auto* l = qobject_cast<QLabel*>(control)) {
            QCOMPARE(l->text(), text);
        }
    }

    // Labels sized to their text: only their top-left corner is fixed.  They
    // are measured when the window is first shown.
    void autoSizedLabels()
    {
        QCOMPARE(FormTrans->LabelTermine->parentWidget(), FormTrans->PanelSaisie);
        QCOMPARE(FormTrans->LabelTermine->pos(), QPoint(16, 8));
        QCOMPARE(FormTrans->Label1->parentWidget(), FormTrans->PanelSaisie);
        QCOMPARE(FormTrans->Label1->pos(), QPoint(16, 26));
        QCOMPARE(FormTrans->Label1->text(), QStringLiteral("(appuyer sur Entrée lorsque la saisie est terminée)"));
        whileShown(FormTrans, [] {
            for (QLabel* l : {static_cast<QLabel*>(FormTrans->LabelTermine), static_cast<QLabel*>(FormTrans->Label1)})
                QCOMPARE(l->size(), l->sizeHint());
        });
    }

    // Each control's font (character height in pixels), weight, slant and
    // text colour; the window's own font for whatever sets none.
    void fonts_data()
    {
        QTest::addColumn<QWidget*>("control");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QColor>("colour");
        TFormTrans* f = FormTrans;
        QTest::newRow("window") << static_cast<QWidget*>(f) << 13 << true << false << clWhite;
        QTest::newRow("PanelInfo") << static_cast<QWidget*>(f->PanelInfo) << 16 << true << false << clMaroon;
        QTest::newRow("LabelComment") << static_cast<QWidget*>(f->LabelComment) << 16 << true << false << clYellow;
        QTest::newRow("PanelAbout") << static_cast<QWidget*>(f->PanelAbout) << 13 << false << false << clBlack;
        QTest::newRow("PanelSaisie") << static_cast<QWidget*>(f->PanelSaisie) << 13 << false << false << clBlack;
        QTest::newRow("LabelTermine") << static_cast<QWidget*>(f->LabelTermine) << 15 << true << false << clMaroon;
        QTest::newRow("Label1") << static_cast<QWidget*>(f->Label1) << 12 << false << false << clMaroon;
        QTest::newRow("EditSeq") << static_cast<QWidget*>(f->EditSeq) << 15 << true << false << clBlack;
        QTest::newRow("Label9") << static_cast<QWidget*>(f->Label9) << 21 << false << false << clMaroon;
        QTest::newRow("Label10") << static_cast<QWidget*>(f->Label10) << 13 << false << true << clBlack;
        QTest::newRow("Label11") << static_cast<QWidget*>(f->Label11) << 13 << false << true << clBlack;
    }
    void fonts()
    {
        QFETCH(QWidget*, control);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QColor, colour);
        QCOMPARE(control->font().pixelSize(), pixels);
        QCOMPARE(control->font().bold(), bold);
        QCOMPARE(control->font().italic(), italic);
        const QPalette::ColorRole role = qobject_cast<QLineEdit*>(control) ? QPalette::Text : QPalette::WindowText;
        QCOMPARE(control->palette().color(QPalette::Active, role), colour);
    }

    // The comment line and the about panel's title are centred; the comment
    // wraps over several lines.
    void alignments()
    {
        QVERIFY(FormTrans->LabelComment->alignment() & Qt::AlignHCenter);
        QVERIFY(FormTrans->LabelComment->wordWrap());
        QVERIFY(FormTrans->Label9->alignment() & Qt::AlignHCenter);
        QVERIFY(!FormTrans->Label9->autoFillBackground());
        QVERIFY(!FormTrans->PanelAbout->isVisibleTo(FormTrans));
        QVERIFY(!FormTrans->Edit1->isVisibleTo(FormTrans));
    }

    void glyphResources()
    {
        for (const char* name : {"door", "check", "hand_pen", "sheet_folded"}) {
            const auto svg = ui::VectorGlyph::fromFile(QStringLiteral(":/glyphs/%1.svg").arg(QLatin1String(name)));
            QVERIFY2(svg.isValid(), name);
            QCOMPARE(svg.defaultSize(), QSizeF(16, 16));
        }
    }

    void menuBar()
    {
        QStringList shown;
        for (QAction* a : FormTrans->menuBar()->actions())
            if (a->isVisible())
                shown << a->text();
        QCOMPARE(shown, QStringList({"&Fichier", "&Aide", " ", FormTrans->Label10->text()}));
        QCOMPARE(FormTrans->Nouvelle1->ShortCut(), QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(FormTrans->Saisietermine1->ShortCut(), QKeySequence(Qt::Key_Return));
        QCOMPARE(FormTrans->Rafrachir1->ShortCut(), QKeySequence(Qt::Key_F5));
        QVERIFY(!FormTrans->Ecran1->Visible() && !FormTrans->Rafrachir1->Visible());
        QCOMPARE(FormTrans->Rafrachir1->Caption(), QStringLiteral("&Rafraîchir"));
        QCOMPARE(FormTrans->Ecran1->Caption(), QStringLiteral("E&cran"));
        QCOMPARE(FormTrans->Lacomplmentaritdesbases1->parentItem(), FormTrans->Ensavoirplussur1);
        QCOMPARE(FormTrans->Ensavoirplussur1->parentItem(), FormTrans->Aide1);
        QCOMPARE(FormTrans->Aide1->items(),
                 QList<ui::MenuItem*>({FormTrans->Ensavoirplussur1, FormTrans->N3, FormTrans->Apropos1}));
        QCOMPARE(FormTrans->Fichier1->items(), QList<ui::MenuItem*>({FormTrans->Nouvelle1, FormTrans->Saisietermine1,
                                                                       FormTrans->N1, FormTrans->Quitter1}));
        QCOMPARE(FormTrans->Apropos1->Caption(), QStringLiteral("A &propos"));
        // Separators are plain lines, with no text shown on them.
        for (ui::MenuItem* separator : {FormTrans->N1, FormTrans->N3})
            QVERIFY(separator->displayAction()->isSeparator() && separator->displayAction()->text().isEmpty());
    }

    // ------------------------------------------------------------ workflow

    void examples_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("mrna");
        QTest::addColumn<bool>("keypad"); // Enter of the keypad
        QTest::newRow("coding strand first") << 1 << "ATGGCTTACGAA" << "TACCGAATGCTT" << "AUGGCUUACGAA" << false;
        QTest::newRow("transcribed strand first") << 0 << "TACCGAATGCTT" << "ATGGCTTACGAA" << "AUGGCUUACGAA" << false;
        QTest::newRow("lower case, spaces, keypad") << 1 << "atg gct  tac gaa" << "tac cga atg ctt" << "aug gcu uac gaa"
                                                    << true;
    }
    void examples()
    {
        QFETCH(int, tag);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, mrna);
        QFETCH(bool, keypad);
        const QString coding = QStringLiteral("ATGGCTTACGAA");
        const QString transcribed = QStringLiteral("TACCGAATGCTT");
        const auto enter = [&] {
            if (keypad)
                key(Qt::Key_Enter, Qt::KeypadModifier);
            else
                key(Qt::Key_Return);
        };
        Answerer answers;
        ARNmTransmis.clear();

        openFromMainMenu(tag, [&] {
            QCOMPARE(stage(), tag ? prompt1Coding : prompt1Transcribed);
            QCOMPARE(info(), QStringLiteral("Veuillez saisir la séquence"));

            type(first);
            // Typed letters appear in upper case.
            QCOMPARE(FormTrans->EditSeq->Text(), first.toUpper());
            QVERIFY(FormTrans->ButSaisieTerminee->isEnabled());
            enter();
            QCOMPARE(stage(), prompt2);
            QCOMPARE(FormTrans->EditSeq->Text(), QString());
            QCOMPARE(tag ? FormTrans->Etat().BrinCodant.str() : FormTrans->Etat().BrinTranscrit.str(),
                     tag ? coding : transcribed);
            QVERIFY(answers.log.isEmpty());

            type(second);
            enter();
            QCOMPARE(answers.log, QStringList({"pause: ", "pause: " + commentApart}));
            QCOMPARE(stage(), prompt3);
            QCOMPARE(FormTrans->Etat().BrinCodant.str(), coding);
            QCOMPARE(FormTrans->Etat().BrinTranscrit.str(), transcribed);
            QVERIFY(FormTrans->Etat().BrinsSepares);
            QCOMPARE(FormTrans->Edit1->Text(), QString());

            answers.log.clear();
            type(mrna);
            enter();
            // AUG at the start: no remark box, three commented pauses.
            QCOMPARE(answers.log, QStringList({"pause: " + commentAlong, "pause: " + commentDetached,
                                               "pause: " + commentTogether}));
            QCOMPARE(FormTrans->Edit1->Text(), QStringLiteral("AUGGCUUACGAA"));
            QCOMPARE(FormTrans->Etat().ARNm.str(), QStringLiteral("AUGGCUUACGAA"));
            QCOMPARE(stage(), promptDone);
            QCOMPARE(FormTrans->LabelComment->Caption(), commentDone);
            QCOMPARE(FormTrans->EditSeq->Text(), QStringLiteral("AUGGCUUACGAA"));
            QVERIFY(!FormTrans->EditSeq->isEnabled());
            QVERIFY(!FormTrans->ButSaisieTerminee->isEnabled());
            QVERIFY(FormTrans->PanelSaisie->isVisible());

            // Finished: Enter does nothing more.
            answers.log.clear();
            enter();
            QCOMPARE(stage(), promptDone);
            QVERIFY(answers.log.isEmpty());
        });
        QVERIFY(!FormTrans->isVisible());
        QCOMPARE(ARNmTransmis.str(), QStringLiteral("AUGGCUUACGAA"));
    }

    void refusals_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("atStage");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("shown");    // the entry box after the refusal
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("handOff");  // Edit1, taken by the main menu

        const QString fewer = QStringLiteral("Au moins 9 nucléotides !");
        const QString dna = QStringLiteral("Seuls les nucléotides A, T, C et G sont acceptés");
        const QString rnaOnly = QStringLiteral("Seuls les nucléotides A, U, C et G sont acceptés");
        const QString sameSize = QStringLiteral("Les 2 brins doivent avoir la même taille");
        const QString complementary = QStringLiteral("Les 2 brins doivent être complémentaires");
        const QString rnaSize = QStringLiteral("Le brin d'ARN doit avoir la même taille que la séquence codante d'ADN");
        const QString rnaCopy = QStringLiteral("La séquence d'ARNm doit être complémentaire à celle du brin transcrit !");

        QTest::newRow("1: eight letters with spaces") << 1 << 1 << "AT GG CT TA" << "ATGGCTTA" << fewer << "";
        QTest::newRow("1: RNA letters") << 1 << 1 << "AUGGCUUACGAA" << "AUGGCUUACGAA" << dna << "";
        QTest::newRow("1: other letter") << 0 << 1 << "TACCGXATGCTT" << "TACCGXATGCTT" << dna << "";
        QTest::newRow("2: eight letters with spaces") << 1 << 2 << "TACC GAAT " << "TACCGAAT" << fewer << "";
        QTest::newRow("2: shorter") << 1 << 2 << "TACCGAATGC" << "TACCGAATGC" << sameSize << "";
        QTest::newRow("2: longer") << 0 << 2 << "ATGGCTTACGAAA" << "ATGGCTTACGAAA" << sameSize << "";
        QTest::newRow("2: one wrong letter") << 1 << 2 << "TACCGAATGCTA" << "TACCGAATGCTA" << complementary << "";
        QTest::newRow("2: the first strand again") << 0 << 2 << "TACCGAATGCTT" << "TACCGAATGCTT" << complementary << "";
        QTest::newRow("2: RNA letters") << 1 << 2 << "UACCGAAUGCUU" << "UACCGAAUGCUU" << dna << "";
        QTest::newRow("3: DNA letters") << 1 << 3 << "ATGGCTTACGAA" << "ATGGCTTACGAA" << rnaOnly << "";
        QTest::newRow("3: fewer once spaces removed") << 0 << 3 << "AUG GCU UA" << "AUGGCUUA" << fewer << "";
        QTest::newRow("3: shorter") << 1 << 3 << "AUGGCUUACG" << "AUGGCUUACG" << rnaSize << "";
        // A refused mRNA of the right length has already reached the hand-off.
        QTest::newRow("3: transcribed strand with U") << 1 << 3 << "UACCGAAUGCUU" << "UACCGAAUGCUU" << rnaCopy
                                                      << "UACCGAAUGCUU";
        QTest::newRow("3: transcribed strand with U, other mode") << 0 << 3 << "UACCGAAUGCUU" << "UACCGAAUGCUU"
                                                                  << rnaCopy << "UACCGAAUGCUU";
        QTest::newRow("3: DNA letters, other mode") << 0 << 3 << "ATGGCTTACGAA" << "ATGGCTTACGAA" << rnaOnly << "";
        QTest::newRow("3: one wrong letter, other mode") << 0 << 3 << "AUGGCUUACGAU" << "AUGGCUUACGAU" << rnaCopy
                                                         << "AUGGCUUACGAU";
    }
    void refusals()
    {
        QFETCH(int, tag);
        QFETCH(int, atStage);
        QFETCH(QString, entry);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        QFETCH(QString, handOff);
        Answerer answers;
        ARNmTransmis = QStringLiteral("AUGAUGAUG");

        openFromMainMenu(tag, [&] {
            const QString coding = QStringLiteral("ATGGCTTACGAA");
            const QString transcribed = QStringLiteral("TACCGAATGCTT");
            if (atStage >= 2)
                typeAndEnter(tag ? coding : transcribed);
            if (atStage >= 3)
                typeAndEnter(tag ? transcribed : coding);
            QCOMPARE(stage().left(1), QString::number(atStage));
            const EtatTrans before = FormTrans->Etat();
            const QString prompt = stage();
            const QImage picture = band();
            answers.log.clear();
            FormTrans->LabelComment->SetCaption(QStringLiteral("un commentaire"));

            typeAndEnter(entry);
            QCOMPARE(info(), message);
            QCOMPARE(FormTrans->EditSeq->Text(), shown);
            QCOMPARE(stage(), prompt);
            QCOMPARE(FormTrans->Etat().BrinCodant.str(), before.BrinCodant.str());
            QCOMPARE(FormTrans->Etat().BrinTranscrit.str(), before.BrinTranscrit.str());
            QCOMPARE(FormTrans->Etat().ARNm.str(), before.ARNm.str());
            QCOMPARE(FormTrans->Etat().BrinsSepares, before.BrinsSepares);
            QCOMPARE(FormTrans->Etat().ARNmDetache, before.ARNmDetache);
            QVERIFY(samePixels(band(), picture));
            QVERIFY(answers.log.isEmpty());
            // The comment line, emptied before the checks, stays empty.
            QCOMPARE(FormTrans->LabelComment->Caption(), QString());
            QCOMPARE(FormTrans->Edit1->Text(), handOff);

            // The message stays until a key other than Enter is released.
            key(Qt::Key_Return);
            QCOMPARE(info(), message);
            key(Qt::Key_End);
            QCOMPARE(info(), QString());
        });
        QCOMPARE(ARNmTransmis.str(), handOff);
    }

    void buttonFollowsEntryLength()
    {
        Answerer answers;
        openFromMainMenu(1, [&] {
            type(QStringLiteral("ATG GCTT"));
            QVERIFY(!FormTrans->ButSaisieTerminee->isEnabled());
            key(Qt::Key_Return);
            // Eight characters: Enter does nothing, not even a message.
            QCOMPARE(stage(), prompt1Coding);
            QCOMPARE(info(), QString());
            QCOMPARE(FormTrans->EditSeq->Text(), QStringLiteral("ATG GCTT"));

            // Nine characters with a space: enabled, then refused as eight.
            type(QStringLiteral("A"));
            QVERIFY(FormTrans->ButSaisieTerminee->isEnabled());
            key(Qt::Key_Return);
            QCOMPARE(info(), QStringLiteral("Au moins 9 nucléotides !"));
            QCOMPARE(FormTrans->EditSeq->Text(), QStringLiteral("ATGGCTTA"));

            // Exactly nine letters, accepted with the mouse: the button
            // follows the emptied entry, and Enter then does nothing.
            type(QStringLiteral("C"));
            QTest::mouseClick(FormTrans->ButSaisieTerminee, Qt::LeftButton);
            QCOMPARE(stage(), prompt2);
            QCOMPARE(FormTrans->Etat().BrinCodant.str(), QStringLiteral("ATGGCTTAC"));
            QVERIFY(!FormTrans->ButSaisieTerminee->isEnabled());
            key(Qt::Key_Return);
            QCOMPARE(info(), QString());
            QCOMPARE(stage(), prompt2);
            QVERIFY(!FormTrans->ButSaisieTerminee->isEnabled());

            // The entry takes at most 33 characters.
            type(QString(40, QLatin1Char('A')));
            QCOMPARE(FormTrans->EditSeq->Text().size(), 33);
        });
    }

    // However a strand is confirmed (Enter, the keypad's Enter, a click on
    // the button, its access letter Alt+S), the button then follows the
    // entry: disabled on the emptied entry of the next strand, enabled again
    // from the ninth letter typed.
    void buttonFollowsEntryAfterEachWayOfConfirming_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("keypad Enter") << "keypad";
        QTest::newRow("a click on the button") << "click";
        QTest::newRow("Alt+S") << "Alt+S";
    }
    void buttonFollowsEntryAfterEachWayOfConfirming()
    {
        QFETCH(QString, how);
        Answerer answers;
        openFromMainMenu(1, [&] {
            auto confirm = [&] {
                if (how == QLatin1String("Enter"))
                    key(Qt::Key_Return);
                else if (how == QLatin1String("keypad"))
                    key(Qt::Key_Enter, Qt::KeypadModifier);
                else if (how == QLatin1String("click"))
                    QTest::mouseClick(FormTrans->ButSaisieTerminee, Qt::LeftButton);
                else
                    key(Qt::Key_S, Qt::AltModifier);
            };
            type(QStringLiteral("atggcttacgaa"));
            QVERIFY(FormTrans->ButSaisieTerminee->isEnabled());
            confirm();
            QCOMPARE(stage(), prompt2);
            QCOMPARE(FormTrans->EditSeq->Text(), QString());
            QVERIFY(!FormTrans->ButSaisieTerminee->isEnabled());
            // Enter on the empty entry does nothing, not even a message.
            key(Qt::Key_Return);
            QCOMPARE(info(), QString());
            type(QStringLiteral("taccgaatg"));
            QVERIFY(FormTrans->ButSaisieTerminee->isEnabled());
            type(QStringLiteral("ctt"));
            confirm();
            // Two pauses, then the entry of the mRNA, emptied.
            QTRY_COMPARE(stage(), prompt3);
            QVERIFY(activeTrans());
            QCOMPARE(FormTrans->EditSeq->Text(), QString());
            QVERIFY(!FormTrans->ButSaisieTerminee->isEnabled());
            type(QStringLiteral("auggcuuacgaa"));
            QVERIFY(FormTrans->ButSaisieTerminee->isEnabled());
            confirm();
            QTRY_COMPARE(stage(), promptDone);
            QVERIFY(!FormTrans->ButSaisieTerminee->isEnabled());
        });
    }

    void remarkWhenNotStartingWithAug()
    {
        Answerer answers;
        openFromMainMenu(1, [&] {
            typeAndEnter(QStringLiteral("GCTTACGAAATG"));
            typeAndEnter(QStringLiteral("CGAATGCTTTAC"));
            answers.log.clear();
            typeAndEnter(QStringLiteral("GCUUACGAAAUG"));
            QCOMPARE(answers.log,
                     QStringList({"box Information: Remarque : dans les conditions naturelles,\nle premier codon est "
                                  "toujours AUG.",
                                  "pause: " + commentAlong, "pause: " + commentDetached, "pause: " + commentTogether}));
            QCOMPARE(stage(), promptDone);
        });
        QCOMPARE(ARNmTransmis.str(), QStringLiteral("GCUUACGAAAUG"));
    }

    void newSequenceKeepsHandOff()
    {
        Answerer answers;
        openFromMainMenu(0, [&] {
            typeAndEnter(QStringLiteral("TACCGAATGCTT"));
            typeAndEnter(QStringLiteral("ATGGCTTACGAA"));
            typeAndEnter(QStringLiteral("AUGGCUUACGAA"));
            QCOMPARE(stage(), promptDone);

            FormTrans->Nouvelle1->displayAction()->trigger();
            QCOMPARE(stage(), prompt1Transcribed);
            QCOMPARE(info(), QStringLiteral("Veuillez saisir la séquence"));
            QCOMPARE(FormTrans->LabelComment->Caption(), QString());
            QCOMPARE(FormTrans->EditSeq->Text(), QString());
            QVERIFY(FormTrans->EditSeq->isEnabled());
            QVERIFY(!FormTrans->ButSaisieTerminee->isEnabled());
            const EtatTrans& e = FormTrans->Etat();
            QVERIFY(e.BrinCodant.isEmpty() && e.BrinTranscrit.isEmpty() && e.ARNm.isEmpty());
            QVERIFY(!e.BrinsSepares && !e.ARNmDetache);
            QCOMPARE(FormTrans->Edit1->Text(), QStringLiteral("AUGGCUUACGAA"));
            QCOMPARE(recordWindowPicture(), QStringList({"Brush.Color=clBlack", "FillRect(1,74,630,302)"}));
            QCOMPARE(FormTrans->client()->image().pixelColor(300, 190), clBlack);
        });
        // Closed before a new stage 3: the last accepted mRNA is handed off.
        QCOMPARE(ARNmTransmis.str(), QStringLiteral("AUGGCUUACGAA"));

        // Opened again and closed before the mRNA step: nothing is handed off.
        openFromMainMenu(1, [&] {
            QCOMPARE(FormTrans->Edit1->Text(), QString());
            typeAndEnter(QStringLiteral("ATGGCTTACGAA"));
            QCOMPARE(stage(), prompt2);
            key(Qt::Key_N, Qt::ControlModifier);
            QCOMPARE(stage(), prompt1Coding);
            QVERIFY(FormTrans->Etat().BrinCodant.isEmpty());
            typeAndEnter(QStringLiteral("ATGGCTTACGAA"));
        });
        QCOMPARE(ARNmTransmis.str(), QString());
    }

    void activationPlacesBannerOverEntry()
    {
        openFromMainMenu(1, [&] {
            const QRect entry(FormTrans->PanelSaisie->mapToGlobal(QPoint(0, 0)), FormTrans->PanelSaisie->size());
            QCOMPARE(entry.size(), QSize(632, 102));
            QCOMPARE(FormEspace->geometry(), entry);
            QCOMPARE(FormTrans->Etat().MilieuY, 188);
            // Centred on the 1024 x 768 screen.
            QCOMPARE(FormTrans->Left(), (1024 - FormTrans->Width()) / 2);
            QCOMPARE(FormTrans->Top(), (768 - FormTrans->Height()) / 2);
        });
    }

    // Only keys typed in the entry count as typed in it.  The releases of
    // the main menu's key that opened the window, of Ctrl and N after Ctrl+N
    // and of the space bar that ended a pause leave the information bar and
    // the button alone; keys typed in the entry still empty the bar.
    void keysPressedElsewhere()
    {
        const QString pleaseType = QStringLiteral("Veuillez saisir la séquence");
        Answerer answers;
        answers.pressSpaceOnly = true;
        QTRY_VERIFY(QApplication::activeWindow() == FormNoir);
        QTimer::singleShot(0, FormTrans, [&] {
            [&] {
                QVERIFY(activeTrans());
                QCOMPARE(stage(), prompt1Transcribed);
                QCOMPARE(info(), pleaseType);
                // The press of ' went to the main menu; its release comes here.
                QTest::keyRelease(focused(), Qt::Key_Apostrophe);
                QCOMPARE(info(), pleaseType);

                for (bool nFirst : {true, false}) {
                    type(QStringLiteral("TACC"));
                    QCOMPARE(info(), QString());
                    QTest::keyPress(focused(), Qt::Key_Control, Qt::ControlModifier);
                    QTest::keyPress(focused(), Qt::Key_N, Qt::ControlModifier);
                    QCOMPARE(FormTrans->EditSeq->Text(), QString());
                    QCOMPARE(info(), pleaseType);
                    if (nFirst) {
                        QTest::keyRelease(focused(), Qt::Key_N, Qt::ControlModifier);
                        QTest::keyRelease(focused(), Qt::Key_Control);
                    } else {
                        QTest::keyRelease(focused(), Qt::Key_Control, Qt::ControlModifier);
                        QTest::keyRelease(focused(), Qt::Key_N);
                    }
                    QCOMPARE(info(), pleaseType);
                }

                typeAndEnter(QStringLiteral("TACCGAATGCTT"));
                typeAndEnter(QStringLiteral("ATGGCTTACGAA"));
                QCOMPARE(answers.log.size(), 2);
                QTest::keyRelease(focused(), Qt::Key_Space);
                // Stage 3 begins with the button following the emptied
                // entry: disabled, and Enter does nothing.
                QCOMPARE(stage(), prompt3);
                QVERIFY(!FormTrans->ButSaisieTerminee->isEnabled());
                key(Qt::Key_Return);
                QCOMPARE(info(), QString());
                QCOMPARE(stage(), prompt3);
            }();
            if (FormTrans->InModal())
                QTest::mouseClick(FormTrans->SpeedButton1, Qt::LeftButton);
        });
        // 3' opens the window starting with the transcribed strand.
        QTest::keyPress(keyTarget(FormNoir), '\'');
        QVERIFY(!FormTrans->isVisible());
    }

    // Text pasted from the context menu counts as typed: the button follows
    // it and the first Enter acts.  A sequence pasted from a document loses
    // its spaces, tabs, line breaks and no-break spaces before the
    // 33-character limit applies; a no-break space typed goes at Enter, as a
    // space does.
    void pastedText()
    {
        Answerer answers;
        const QString coding33 = QStringLiteral("ATGGCTTACGAAATGGCTTACGAAATGGCTTAC");
        openFromMainMenu(1, [&] {
            QCOMPARE(info(), QStringLiteral("Veuillez saisir la séquence"));
            QVERIFY(!FormTrans->ButSaisieTerminee->isEnabled());
            pasteFromContextMenu(QStringLiteral("atggcttacgaa"));
            QCOMPARE(FormTrans->EditSeq->Text(), QStringLiteral("ATGGCTTACGAA"));
            QVERIFY(FormTrans->ButSaisieTerminee->isEnabled());
            QCOMPARE(info(), QString());
            key(Qt::Key_Return);
            QCOMPARE(stage(), prompt2);
            QCOMPARE(FormTrans->Etat().BrinCodant.str(), QStringLiteral("ATGGCTTACGAA"));

            pasteFromContextMenu(QStringLiteral("TACC\tGAAT\r\nGC\u00A0T\u202FT"));
            QCOMPARE(FormTrans->EditSeq->Text(), QStringLiteral("TACCGAATGCTT"));
            key(Qt::Key_Return);
            QCOMPARE(stage(), prompt3);

            key(Qt::Key_N, Qt::ControlModifier);
            QCOMPARE(stage(), prompt1Coding);
            pasteFromContextMenu(coding33.left(11) + "\n" + coding33.mid(11, 11) + "\n" + coding33.mid(22));
            QCOMPARE(FormTrans->EditSeq->Text(), coding33);
            key(Qt::Key_Return);
            QCOMPARE(stage(), prompt2);
            QCOMPARE(FormTrans->Etat().BrinCodant.str(), coding33);

            // A NUL and a right-to-left override go as spaces do: the entry
            // shows the strand as it is, in its order, and accepts it.
            key(Qt::Key_N, Qt::ControlModifier);
            pasteFromContextMenu(QStringLiteral("\u202Eatggct") + QChar(0) + QStringLiteral("tac\u200E\u2066gaa\u2069"));
            QCOMPARE(FormTrans->EditSeq->Text(), QStringLiteral("ATGGCTTACGAA"));
            key(Qt::Key_Return);
            QCOMPARE(stage(), prompt2);
            QCOMPARE(FormTrans->Etat().BrinCodant.str(), QStringLiteral("ATGGCTTACGAA"));

            // Typed: the no-break space stays until Enter, then goes.
            key(Qt::Key_N, Qt::ControlModifier);
            type(QStringLiteral("ATGGC"));
            QTest::sendKeyEvent(QTest::Click, focused(), Qt::Key_nobreakspace, QStringLiteral("\u00A0"),
                                Qt::NoModifier);
            type(QStringLiteral("TTAC"));
            QCOMPARE(FormTrans->EditSeq->Text(), QStringLiteral("ATGGC\u00A0TTAC"));
            key(Qt::Key_Return);
            QCOMPARE(stage(), prompt2);
            QCOMPARE(FormTrans->Etat().BrinCodant.str(), QStringLiteral("ATGGCTTAC"));
        });
    }

    // While the about panel is shown, Ctrl+N, Enter and F5 do nothing; the
    // Aide menu still works.  The hidden entry takes no key: letters,
    // Backspace and the releases leave it and the information bar alone.
    // Closing the panel shows the picture as it was and gives the keyboard
    // back to the entry.
    void aboutPanel()
    {
        Answerer answers;
        openFromMainMenu(1, [&] {
            typeAndEnter(QStringLiteral("ATGGCTTACGAA"));
            typeAndEnter(QStringLiteral("TACCGAATGCTT"));
            QCOMPARE(stage(), prompt3);
            // A refused mRNA: its message is in the information bar.
            typeAndEnter(QStringLiteral("AUGGCUUACG"));
            const QString refused = QStringLiteral("Le brin d'ARN doit avoir la même taille que la séquence codante d'ADN");
            QCOMPARE(info(), refused);
            const QImage picture = FormTrans->client()->image().copy();
            answers.log.clear();

            QTest::mouseClick(FormTrans->ButAbout, Qt::LeftButton);
            QVERIFY(FormTrans->PanelAbout->isVisible());
            QVERIFY(!FormTrans->PanelSaisie->isVisible());
            QVERIFY(!FormTrans->Fichier1->Enabled());
            QVERIFY(!FormTrans->Ecran1->Enabled());
            QVERIFY(QApplication::focusWidget() != FormTrans->EditSeq);
            QCOMPARE(FormTrans->Image1->Picture().deviceIndependentSize(), QSizeF(32, 32));
            QCOMPARE(FormTrans->Image2->Picture().deviceIndependentSize(), QSizeF(32, 32));

            // F5 would redraw: a mark on the band shows that it does not.
            FormTrans->canvas().SetBrushColor(clGreen);
            FormTrans->canvas().FillRect({300, 280, 310, 290});
            type(QStringLiteral("gg"));
            key(Qt::Key_Backspace);
            key(Qt::Key_F5);
            key(Qt::Key_N, Qt::ControlModifier);
            key(Qt::Key_Return);
            QCOMPARE(stage(), prompt3);
            QCOMPARE(FormTrans->EditSeq->Text(), QStringLiteral("AUGGCUUACG"));
            QCOMPARE(info(), refused);
            QVERIFY(answers.log.isEmpty());
            QCOMPARE(FormTrans->client()->image().pixelColor(305, 285), clGreen);
            QVERIFY(FormTrans->Lacomplmentaritdesbases1->EffectivelyEnabled());
            QVERIFY(FormTrans->Apropos1->EffectivelyEnabled());

            QTest::mouseClick(FormTrans->ButFermerAbout, Qt::LeftButton);
            QVERIFY(!FormTrans->PanelAbout->isVisible());
            QVERIFY(FormTrans->PanelSaisie->isVisible());
            QVERIFY(FormTrans->Fichier1->Enabled() && FormTrans->Ecran1->Enabled());
            QVERIFY(samePixels(FormTrans->client()->image(), picture));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(FormTrans->EditSeq));
            type(QStringLiteral("AA"));
            key(Qt::Key_Return);
            QCOMPARE(answers.log.size(), 3);
            QCOMPARE(stage(), promptDone);
        });
    }

    // The structure viewer hides the window; when it closes, the window shows
    // again with its stage, strands, entry and picture as they were, without
    // a redraw.
    void structureViewerKeepsEverything()
    {
        Answerer answers;
        openFromMainMenu(1, [&] {
            typeAndEnter(QStringLiteral("ATGGCTTACGAA"));
            typeAndEnter(QStringLiteral("TACCGAATGCTT"));
            type(QStringLiteral("AUGG"));
            const QImage shownBefore = shownBand();
            answers.log.clear();
            FormStruct->Tab->SetPageIndex(0);

            FormTrans->Lacomplmentaritdesbases1->displayAction()->trigger();
            QCOMPARE(answers.log, QStringList({"structure page 2, transcription hidden"}));
            QVERIFY(FormTrans->isVisible());
            QCOMPARE(stage(), prompt3);
            QCOMPARE(FormTrans->EditSeq->Text(), QStringLiteral("AUGG"));
            QCOMPARE(FormTrans->Etat().BrinTranscrit.str(), QStringLiteral("TACCGAATGCTT"));
            // What the window shows now, painted from its kept picture.
            const QImage shownAfter = shownBand();
            QVERIFY(samePixels(shownAfter, shownBefore));
            QCOMPARE(shownAfter.pixelColor(111, 145 - 74), clMaroon);

            // Its keys work again at once.
            type(QStringLiteral("CUUACGAA"));
            key(Qt::Key_Return);
            QCOMPARE(stage(), promptDone);
        });
    }

    // ------------------------------------------------------------- picture

    // The picture at each moment of the workflow, call by call, through the
    // real window.
    void pictureThroughWorkflow_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("coding");
        QTest::addColumn<int>("table");
        QTest::newRow("9 letters, coding strand first") << 1 << "ATGGCTTAC" << 9;
        QTest::newRow("9 letters, transcribed strand first") << 0 << "ATGGCTTAC" << 9;
        QTest::newRow("33 letters, coding strand first") << 1 << "ATGGCTTACGAAATGGCTTACGAAATGGCTTAC" << 33;
    }
    void pictureThroughWorkflow()
    {
        QFETCH(int, tag);
        QFETCH(QString, coding);
        QFETCH(int, table);
        const Coordinates& c = table == 9 ? coords9 : coords33;
        const QString transcribed = complement(coding);
        const QString mrna = rna(coding);
        QCOMPARE(coding.size(), c.length);

        QList<QStringList> pictures;
        Answerer answers;
        answers.onPause = [&] { pictures << recordWindowPicture(); };
        openFromMainMenu(tag, [&] {
            pictures << recordWindowPicture();
            typeAndEnter(tag ? coding : transcribed);
            pictures << recordWindowPicture();
            typeAndEnter(tag ? transcribed : coding);
            typeAndEnter(mrna);
            pictures << recordWindowPicture();
        });

        Moment nothing;
        Moment first;
        (tag ? first.coding : first.transcribed) = true;
        Moment together{true, true};
        Moment apart{true, true, true};
        Moment along{true, true, true, true};
        Moment detached{true, true, true, false, true};
        const QList<Moment> moments{nothing, first, together, apart, along, detached, together, together};
        QCOMPARE(pictures.size(), moments.size());
        for (int i = 0; i < moments.size(); ++i)
            QCOMPARE(pictures[i], expectedPicture(c, moments[i], coding, transcribed, mrna));
    }

    // F5 redraws the same picture on the window's surface.
    void refreshDrawsOnSurface()
    {
        Answerer answers;
        openFromMainMenu(1, [&] {
            typeAndEnter(QStringLiteral("ATGGCTTAC"));
            typeAndEnter(QStringLiteral("TACCGAATG"));
            const QImage drawn = FormTrans->client()->image().copy();
            FormTrans->canvas().SetBrushColor(clGreen);
            FormTrans->canvas().FillRect({1, 74, 630, 302});
            key(Qt::Key_F5);
            QVERIFY(samePixels(FormTrans->client()->image(), drawn));
            QCOMPARE(drawn.pixelColor(111, 145), clMaroon);
        });
    }

    // The band's edges, and the text cells over the disc, on real pixels.
    void pixels()
    {
        QImage image(632, 406, QImage::Format_RGB32);
        image.fill(clTeal);
        EtatTrans etat;
        etat.MilieuY = 188;
        {
            ImageCanvas canvas(&image);
            transcription::DessinerTranscription(canvas, etat);
        }
        for (QPoint p : {QPoint(0, 150), QPoint(630, 150), QPoint(631, 150), QPoint(300, 73), QPoint(300, 302),
                         QPoint(300, 303)})
            QCOMPARE(image.pixelColor(p), clTeal);
        for (QPoint p : {QPoint(1, 74), QPoint(629, 74), QPoint(1, 301), QPoint(629, 301)})
            QCOMPARE(image.pixelColor(p), clBlack);

        etat.BrinCodant = QStringLiteral("ATGGCTTAC");
        etat.BrinTranscrit = QStringLiteral("TACCGAATG");
        etat.BrinsSepares = true;
        {
            ImageCanvas canvas(&image);
            transcription::DessinerTranscription(canvas, etat);
        }
        QCOMPARE(image.pixelColor(111, 145), clMaroon);
        // The disc's yellow outline at its exact place, the box (42, 124,
        // 180, 262) without its right column and bottom row: black just
        // outside it, on the row and the column of its centre (111, 193).
        const auto yellow = [&](int x, int y) {
            const QColor c = image.pixelColor(x, y);
            return c.red() > 150 && c.green() > 150 && c.blue() < 100;
        };
        QVERIFY(yellow(42, 193) && image.pixelColor(41, 193) == clBlack);
        QVERIFY(yellow(179, 193) && image.pixelColor(180, 193) == clBlack);
        QVERIFY(yellow(111, 124) && image.pixelColor(111, 123) == clBlack);
        QVERIFY(yellow(111, 261) && image.pixelColor(111, 262) == clBlack);
        // The caption over the disc sits in a black box: its cell holds
        // only blends of yellow and black, never the disc's maroon.
        const QFontMetrics fm(makeFont(pointsToPixels(8)));
        const QString caption = QStringLiteral("brin non transcrit (codant)");
        const QRect cell(122, 168, fm.horizontalAdvance(caption), fm.height());
        QVERIFY(cell.left() < 180);
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor px = image.pixelColor(x, y);
                QVERIFY2(px.red() == px.green() && px.blue() == 0,
                         qPrintable(QStringLiteral("(%1,%2) is %3").arg(x).arg(y).arg(px.name())));
            }
    }

    void cleanupTestCase()
    {
        FormNoir->hide();
    }
};

QTEST_MAIN(TestTranscription)
#include "tst_transcription.moc"
