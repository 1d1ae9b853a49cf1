// SPDX-License-Identifier: GPL-3.0-or-later
// The translation window's logic and drawing, without the window: entry
// checks, elongation, the answer to a question, the scenes call by call, and
// the pictures.
#include "support/textrecorder.h"
#include "translation/codegenetique.h"
#include "translation/codetable.h"
#include "translation/tradlogic.h"
#include "translation/tradpictures.h"
#include "translation/tradscene.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QtTest>

using namespace trad;

namespace {

// A drawing setup: the state as the window holds it in a given phase.
TradState etat(const QString& seq, int n, Phase phase, bool stop = false)
{
    TradState s;
    s.SeqARNm = seq;
    s.CodonCourant = n;
    s.phase = phase;
    s.CodonStopAtteint = stop;
    return s;
}

Pictures thePictures()
{
    static const Pictures p{imageR(2), imageRiboDissoc(2), imageAUCG(2)};
    return p;
}

// The calls of one drawing of the scene.
QStringList scene(TradState& s, const QStringList& names = {})
{
    ui::RecordingCanvas rec;
    Geometry g;
    g.H = 462; // a menu bar 22 pixels high
    ToutRedessiner(rec, s, thePictures(), g);
    return names.isEmpty() ? rec.calls() : rec.callsNamed(names);
}

QString labelAt(int cx, int cy, const char* text)
{
    return QStringLiteral("TextOut(%1,%2,%3)").arg(cx - 11).arg(cy - 10).arg(QLatin1String(text));
}

// The 5' and 3' labels of an mRNA of n nucleotides, as TextOut calls.
QStringList ends(int n)
{
    return {QStringLiteral("TextOut(65,250,5\u2032)"), QStringLiteral("TextOut(%1,250,3\u2032)").arg(16 * n + 83)};
}

QString ellipseAt(int cx, int cy)
{
    return QStringLiteral("Ellipse(%1,%2,%3,%4)").arg(cx - 15).arg(cy - 15).arg(cx + 15).arg(cy + 15);
}

// Share of the pixels of a logical rectangle matching a test.
double share(const QImage& img, QRect r, const std::function<bool(QColor)>& test)
{
    const qreal dpr = img.devicePixelRatio();
    int hits = 0, all = 0;
    for (int y = qRound(r.top() * dpr); y < qRound((r.bottom() + 1) * dpr); ++y)
        for (int x = qRound(r.left() * dpr); x < qRound((r.right() + 1) * dpr); ++x, ++all)
            hits += test(img.pixelColor(x, y)) ? 1 : 0;
    return all ? double(hits) / all : 0;
}
bool isBlack(QColor c) { return c.rgb() == qRgb(0, 0, 0); }
bool isGrey(QColor c) { return qAbs(c.red() - c.blue()) < 8 && c.red() > 70 && c.red() < 225; }
bool isWhite(QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() > 200; }

} // namespace

class TestTradLogic : public QObject {
    Q_OBJECT

private slots:
    void checks_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("message");
        QTest::newRow("eight letters") << "AUGGCUUA" << textes::auMoins9;
        QTest::newRow("nine letters") << "AUGGCUUAA" << QString();
        QTest::newRow("empty") << "" << textes::auMoins9;
        QTest::newRow("thirty-three letters") << "AUGGCUGCUGCUGCUGCUGCUGCUGCUGCUUAA" << QString();
        QTest::newRow("a T, a DNA base") << "AUGGCTUAA" << textes::seulsAUCG;
        QTest::newRow("a digit") << "AUGGC1UAA" << textes::seulsAUCG;
        QTest::newRow("a punctuation mark") << "AUG,GCUUAA" << textes::seulsAUCG;
        QTest::newRow("lower case") << "augGCUUAA" << textes::seulsAUCG;
        QTest::newRow("short with a wrong letter: length first") << "AUGTT" << textes::auMoins9;
        // An emoji is one character, though two UTF-16 units.
        QTest::newRow("seven letters and an emoji: length first") << QStringLiteral("AUGGCUU\U0001F600") << textes::auMoins9;
        QTest::newRow("eight letters and an emoji") << QStringLiteral("AUGGCUUA\U0001F600") << textes::seulsAUCG;
        QTest::newRow("UAG first") << "UAGGCUGCU" << textes::premierNonSens;
        QTest::newRow("UGA first") << "UGAGCUGCU" << textes::premierNonSens;
        QTest::newRow("UAA first with a wrong letter: letter first") << "UAAGCTGCU" << textes::seulsAUCG;
        QTest::newRow("GCU first") << "GCUGCUUAA" << QString();
    }
    void checks()
    {
        QFETCH(QString, entry);
        QFETCH(QString, message);
        QCOMPARE(VerifierSaisie(entry), message);
    }

    void cleaningAndRemark()
    {
        QCOMPARE(SansEspaces(QStringLiteral(" AUG GCU  UAA ")), QStringLiteral("AUGGCUUAA"));
        // Every kind of space a document may hold: tab, line breaks, no-break,
        // thin, narrow no-break, ideographic and zero-width spaces.
        QCOMPARE(SansEspaces(QStringLiteral("AUG\tGCU\r\nUAA\u00A0AUG\u2009G\u202FC\u3000U\u200BU\uFEFFA\u2028A")),
                 QStringLiteral("AUGGCUUAAAUGGCUUAA"));
        QCOMPARE(SansEspaces(QStringLiteral("A\U0001F600U")), QStringLiteral("A\U0001F600U"));
        QVERIFY(!RemarqueAUG(QStringLiteral("AUGGCUUAA")));
        QVERIFY(RemarqueAUG(QStringLiteral("GCUAUGUAA")));
        QVERIFY(RemarqueAUG(QStringLiteral("AUAGCUUAA")));
    }

    // Elongation to its end, then termination, which releases the chain at
    // a stop codon only.  The ribosome reads from the first AUG: the frame
    // decides which codon is a stop codon.
    void elongation_data()
    {
        QTest::addColumn<QString>("seq");
        QTest::addColumn<int>("lastCodon");
        QTest::addColumn<QString>("lastComment");
        QTest::addColumn<QString>("termination");
        const QString released = textes::terminaison, stalled = textes::sansStop;
        QTest::newRow("stop codon 3 before codon 4") << "AUGUUUUAAGGG" << 3 << textes::codonStop << released;
        QTest::newRow("stop codon that is also the last") << "AUGUUUUAA" << 3 << textes::codonStop << released;
        QTest::newRow("ten letters, no stop") << "AUGGCUGCUA" << 3 << textes::finARNm << stalled;
        QTest::newRow("eleven letters, no stop") << "AUGGCUGCUAA" << 3 << textes::finARNm << stalled;
        QTest::newRow("leftover letters UA after a last codon") << "AUGGCUGCUUA" << 3 << textes::finARNm << stalled;
        QTest::newRow("stop codon 2") << "AUGUGAGCUGCU" << 2 << textes::codonStop << released;
        QTest::newRow("forty-eight letters") << QString(QStringLiteral("AUG") + QString(45, u'C')) << 16
                                             << textes::finARNm << stalled;
        QTest::newRow("GCU before the AUG: AUG GCU UAA") << "GCUAUGGCUUAA" << 3 << textes::codonStop << released;
        // From the first letter, CAU GGC UAA would stop at codon 3.
        QTest::newRow("C before the AUG: AUG GCU AAU, no stop") << "CAUGGCUAAU" << 3 << textes::finARNm << stalled;
        QTest::newRow("UA before the AUG: AUG UAA, stop codon 2") << "UAAUGUAAGC" << 2 << textes::codonStop
                                                                  << released;
    }
    void elongation()
    {
        QFETCH(QString, seq);
        QFETCH(int, lastCodon);
        QFETCH(QString, lastComment);
        QFETCH(QString, termination);
        TradState s;
        Accepter(s, seq);
        QCOMPARE(s.phase, Phase::Initiation);
        QCOMPARE(s.CodonCourant, 1);
        QCOMPARE(FinInitiation(s), QString());
        QCOMPARE(s.phase, Phase::Elongation);
        for (int expected = 2; expected < lastCodon; ++expected) {
            QCOMPARE(PasElongation(s), QString());
            QCOMPARE(s.CodonCourant, expected);
            QCOMPARE(s.phase, Phase::Elongation);
            QVERIFY(!s.CodonStopAtteint);
        }
        QCOMPARE(PasElongation(s), lastComment);
        QCOMPARE(s.CodonCourant, lastCodon);
        QCOMPARE(s.phase, Phase::Terminaison);
        QVERIFY(s.CodonStopAtteint);
        QCOMPARE(Terminer(s), termination);
        QCOMPARE(s.phase, Phase::Relancer);
        RetourSaisie(s);
        QCOMPARE(s.phase, Phase::Saisie);
        QCOMPARE(s.CodonCourant, 0);
        QVERIFY(s.SeqARNm.isEmpty());
    }

    void acceptedSequenceIsCut()
    {
        TradState s;
        Accepter(s, QString(50, u'A'));
        QCOMPARE(s.SeqARNm.length(), 48);
    }

    // Where the ribosome starts, the codons it reads from there, and what the
    // comment line says when the entry is accepted.
    void readingFrame_data()
    {
        QTest::addColumn<QString>("seq");
        QTest::addColumn<int>("firstAUG");
        QTest::addColumn<QString>("codons"); // every codon read, complete or not
        QTest::addColumn<int>("complete");
        QTest::addColumn<QString>("comment");
        QTest::newRow("AUG first") << "AUGGCUUAA" << 0 << "AUG GCU UAA" << 3 << QString();
        QTest::newRow("GCU first, then AUG") << "GCUAUGGCUUAA" << 3 << "AUG GCU UAA" << 3 << textes::debutAUG;
        QTest::newRow("one letter before the AUG") << "CAUGGCUAAUG" << 1 << "AUG GCU AAU G" << 3 << textes::debutAUG;
        QTest::newRow("the first of two AUGs") << "GGAUGAUGUAA" << 2 << "AUG AUG UAA" << 3 << textes::debutAUG;
        QTest::newRow("AUG as the last codon") << "GCUGCUAUGCU" << 6 << "AUG CU" << 1 << textes::debutAUG;
        // The real mRNA AUGGCUUCUAAAUAG typed backwards holds no AUG.
        QTest::newRow("no AUG") << "GAUAAAUCUUCGGUA" << -1 << QString() << 0 << textes::sansAUG;
        QTest::newRow("AUA and UAG are no AUG") << "AUAUAGGCU" << -1 << QString() << 0 << textes::sansAUG;
    }
    void readingFrame()
    {
        QFETCH(QString, seq);
        QFETCH(int, firstAUG);
        QFETCH(QString, codons);
        QFETCH(int, complete);
        QFETCH(QString, comment);
        QCOMPARE(PremierAUG(seq), firstAUG);
        QCOMPARE(CommentaireAcceptation(seq), comment);
        if (firstAUG < 0)
            return;
        QStringList read;
        for (int k = 1; !Codon(seq, k).isEmpty(); ++k)
            read << Codon(seq, k);
        QCOMPARE(read.join(u' '), codons);
        QCOMPARE(NombreDeCodons(seq), complete);
        QCOMPARE(Codon(seq, 0), QString());
    }

    // An AUG that is the last complete codon: initiation reaches the end.
    void initiationAtTheLastCodon()
    {
        TradState s;
        Accepter(s, QStringLiteral("GCUGCUAUGCU"));
        QCOMPARE(FinInitiation(s), textes::finARNm);
        QCOMPARE(s.phase, Phase::Terminaison);
        QVERIFY(s.CodonStopAtteint);
        QCOMPARE(Terminer(s), textes::sansStop);
    }

    // Invisible characters a pasted text may hold go as spaces do: control
    // characters (a NUL shows as a gap) and format characters (a
    // right-to-left override shows the letters backwards).  Letters and
    // visible signs stay, to be refused by the letters check.
    void invisibleCharactersRemoved_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("cleaned");
        const QString seq = QStringLiteral("AUGGCUUAA");
        QTest::newRow("a NUL") << QStringLiteral("AUGGCU") + QChar(0) + QStringLiteral("UAA") << seq;
        QTest::newRow("escape and delete") << QStringLiteral("AUG\x1bGCU\x7fUAA") << seq;
        QTest::newRow("C1 controls") << QStringLiteral("AUG\u0085GCU\u009BUAA") << seq;
        QTest::newRow("right-to-left override and its end") << QStringLiteral("\u202EAUGGCUUAA\u202C") << seq;
        QTest::newRow("left-to-right and right-to-left marks") << QStringLiteral("AUG\u200EGCU\u200FUAA") << seq;
        QTest::newRow("embeddings U+202A, U+202B, override U+202D")
            << QStringLiteral("\u202AAUG\u202BGCU\u202DUAA") << seq;
        QTest::newRow("isolates U+2066 to U+2069") << QStringLiteral("\u2066AUG\u2067GCU\u2068UAA\u2069") << seq;
        QTest::newRow("joiners, soft hyphen, word joiner, byte-order mark")
            << QStringLiteral("AU\u200DGG\u200CCU\u00ADUA\u2060A\uFEFF") << seq;
        QTest::newRow("Arabic letter mark, invisible times") << QStringLiteral("AUG\u061CGCU\u2062UAA") << seq;
        QTest::newRow("a tag character, outside the BMP") << QStringLiteral("AUGGCU\U000E0041UAA") << seq;
        QTest::newRow("an emoji stays") << QStringLiteral("AUG\U0001F600") << QStringLiteral("AUG\U0001F600");
        QTest::newRow("a lone surrogate stays") << QStringLiteral("AUG") + QChar(0xD800) << QStringLiteral("AUG") + QChar(0xD800);
        QTest::newRow("a visible sign stays") << QStringLiteral("AUG-GCU") << QStringLiteral("AUG-GCU");
    }
    void invisibleCharactersRemoved()
    {
        QFETCH(QString, entry);
        QFETCH(QString, cleaned);
        QCOMPARE(SansEspaces(entry), cleaned);
        QCOMPARE(SansInvisibles(entry), cleaned);
        // With spaces, only the invisible characters go from an answer.
        QCOMPARE(SansInvisibles(QStringLiteral(" ") + entry), QStringLiteral(" ") + cleaned);
        if (cleaned.size() == 9)
            QCOMPARE(VerifierSaisie(SansEspaces(entry)), QString());
    }

    // The answer is read whole: an abbreviation in any case, or a French
    // name with or without its accents and capitals; for a stop codon, what
    // has always been accepted.  Another amino acid's name or abbreviation is
    // wrong, whatever its first three letters.
    void answers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("right");
        const QList<std::tuple<const char*, QString, const char*, bool>> rows = {
            {"MET for Met", "MET", "Met", true},
            {"met for Met", "met", "Met", true},
            {"méthionine for Met", "méthionine", "Met", true},
            {"MÉTHIONINE, as the field shows it, for Met", "MÉTHIONINE", "Met", true},
            {"Methionine without its accent for Met", "Methionine", "Met", true},
            {"Phénylalanine for Phe", "Phénylalanine", "Phe", true},
            {"PHENYLALANINE for Phe", "PHENYLALANINE", "Phe", true},
            {"acide glutamique for Glu", "acide glutamique", "Glu", true},
            {"glutamate for Glu", "glutamate", "Glu", true},
            {"Acide-Glutamique, spaces around, for Glu", "  Acide-Glutamique ", "Glu", true},
            {"ACIDE  ASPARTIQUE for Asp", "ACIDE  ASPARTIQUE", "Asp", true},
            {"aspartate for Asp", "aspartate", "Asp", true},
            {"Glutamine for Gln", "Glutamine", "Gln", true},
            {"Glutamine for Glu: another amino acid", "Glutamine", "Glu", false},
            {"Asparagine for Asp: another amino acid", "Asparagine", "Asp", false},
            {"GLN for Glu", "GLN", "Glu", false},
            {"glutamique alone for Glu", "glutamique", "Glu", false},
            {"Lysine for Leu", "Lysine", "Leu", false},
            {"ILE for Ile", "ILE", "Ile", true},
            {"ISO for Ile", "ISO", "Ile", true},
            {"isoleucine for Ile", "isoleucine", "Ile", true},
            {"IL for Ile", "IL", "Ile", false},
            {"TRP for Trp", "TRP", "Trp", true},
            {"TRY for Trp", "TRY", "Trp", true},
            {"tryptophane for Trp", "tryptophane", "Trp", true},
            {"ISO is not TRP", "ISO", "Trp", false},
            {"NS for a stop", "NS", "NS", true},
            {"N for a stop", "N", "NS", true},
            {"NON for a stop", "NON", "NS", true},
            {"non-sens for a stop", "non-sens", "NS", true},
            {"lower-case n for a stop", "nx", "NS", true},
            {"STP for a stop", "STP", "NS", true},
            {"STOP for a stop", "STOP", "NS", true},
            {"STO for a stop", "STO", "NS", true},
            {"STA for a stop", "STA", "NS", false},
            {"Met for a stop", "Met", "NS", false},
            {"empty for a stop", "", "NS", false},
            {"empty for Ala", "", "Ala", false},
            {"N... for Ala reads as NS", "NAL", "Ala", false},
            {"ALA for Ala", "ALA", "Ala", true},
            {"alanine for Ala", "alanine", "Ala", true},
            {"ALAN: a whole answer, no abbreviation", "ALAN", "Ala", false},
            {"ASN for Asn is not a stop", "ASN", "Asn", true},
            {"a right-to-left mark before MET", "\u200FMET", "Met", true},
            {"a space before MET", " MET", "Met", true},
        };
        for (const auto& [name, typed, expected, right] : rows)
            QTest::newRow(name) << typed << QString::fromLatin1(expected) << right;
        QTest::newRow("a NUL inside ALA") << QStringLiteral("AL") + QChar(0) + QStringLiteral("A") << "Ala" << true;
    }
    void answers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(bool, right);
        QCOMPARE(ReponseJuste(typed, expected), right);
    }

    // One table of names for the 21 entries of the code: every entry of
    // CodeGenetique has its line, with its abbreviation, and each amino acid
    // its French names; every abbreviation and name, in the field's upper
    // case too, names its own entry and no other.
    void namesTable()
    {
        QSet<QString> inCode;
        for (const auto& e : CodeGenetique)
            inCode.insert(e.str());
        QSet<QString> inTable;
        QSet<QString> allNames;
        for (const AcideAmine& aa : AcidesAmines()) {
            QVERIFY2(!inTable.contains(aa.code), qPrintable(aa.code));
            inTable.insert(aa.code);
            QCOMPARE(aa.noms.isEmpty(), aa.code == QLatin1String("NS"));
            QCOMPARE(AcideAmineNomme(aa.code), aa.code);
            QCOMPARE(AcideAmineNomme(aa.code.toUpper()), aa.code);
            for (const QString& nom : aa.noms) {
                QVERIFY2(!allNames.contains(nom), qPrintable(nom));
                allNames.insert(nom);
                QCOMPARE(AcideAmineNomme(nom), aa.code);
                QCOMPARE(AcideAmineNomme(nom.toUpper()), aa.code);
            }
        }
        QCOMPARE(inTable, inCode);
        QCOMPARE(inTable.size(), 21);
        // The French names, with their accents, as a teacher writes them.
        for (const char* nom : {"alanine", "arginine", "asparagine", "acide aspartique", "cystéine", "glutamine",
                                "acide glutamique", "glycine", "histidine", "isoleucine", "leucine", "lysine",
                                "méthionine", "phénylalanine", "proline", "sérine", "thréonine", "tryptophane",
                                "tyrosine", "valine"})
            QVERIFY2(allNames.contains(QString::fromUtf8(nom)), nom);
    }

    // A wrong answer that is one of the classic confusions says so.
    void confusions_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("remark");
        QTest::newRow("Glutamine for Glu") << "Glutamine" << "Glu" << textes::confusionGlnGlu;
        QTest::newRow("GLN for Glu") << "GLN" << "Glu" << textes::confusionGlnGlu;
        QTest::newRow("glutamate for Gln") << "glutamate" << "Gln" << textes::confusionGlnGlu;
        QTest::newRow("Asparagine for Asp") << "Asparagine" << "Asp" << textes::confusionAsnAsp;
        QTest::newRow("acide aspartique for Asn") << "acide aspartique" << "Asn" << textes::confusionAsnAsp;
        QTest::newRow("Lysine for Glu: no remark") << "Lysine" << "Glu" << QString();
        QTest::newRow("Glutamine for Asp: no remark") << "Glutamine" << "Asp" << QString();
        QTest::newRow("GLU for Glu: right, no remark") << "GLU" << "Glu" << QString();
        QTest::newRow("Asparagine for a stop: no remark") << "Asparagine" << "NS" << QString();
    }
    void confusions()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(QString, remark);
        QCOMPARE(RemarqueReponse(typed, expected), remark);
    }

    // The loop on GAA (Glu): each showing gets the remark on the answer
    // before it.
    void questionLoop_data()
    {
        QTest::addColumn<QStringList>("answers"); // "OK:text" or "Annuler:text"
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("remarks"); // given to each showing
        const QString none;
        QTest::newRow("right at once") << QStringList{"OK:GLU"} << true << QStringList{none};
        QTest::newRow("wrong then right")
            << QStringList{"OK:LYS", "OK:", "OK:glutamate"} << true << QStringList{none, none, none};
        QTest::newRow("a confusion, another wrong answer, then right")
            << QStringList{"OK:Glutamine", "OK:LYS", "OK:acide glutamique"} << true
            << QStringList{none, textes::confusionGlnGlu, none};
        QTest::newRow("right then Cancel") << QStringList{"Annuler:GLU"} << false << QStringList{none};
        QTest::newRow("wrong then Cancel") << QStringList{"OK:GLN", "Annuler:GLN"} << false
                                           << QStringList{none, textes::confusionGlnGlu};
    }
    void questionLoop()
    {
        QFETCH(QStringList, answers);
        QFETCH(bool, result);
        QFETCH(QStringList, remarks);
        TradState s = etat(QStringLiteral("AUGGAAUAA"), 1, Phase::Elongation, true);
        QStringList codons, given;
        const bool r = Questionner(s, 2, [&](const QString& codon, const QString& remarque) {
            codons << codon;
            given << remarque;
            const QStringList parts = answers.value(int(codons.size()) - 1).split(u':');
            return Reponse{parts[0] == QLatin1String("OK"), parts.value(1)};
        });
        QCOMPARE(r, result);
        QCOMPARE(codons, QStringList(remarks.size(), QStringLiteral("GAA")));
        QCOMPARE(given, remarks);
        QVERIFY(!s.CodonStopAtteint); // GAA is no stop codon
    }

    // Asked from the first AUG: codon 2 of GCUAUGGAAUAA is GAA.
    void questionInTheReadingFrame()
    {
        TradState s = etat(QStringLiteral("GCUAUGGAAUAA"), 1, Phase::Elongation);
        QStringList asked;
        // Wrong once, the pupil gives up: the loop never runs on.
        QVERIFY(Questionner(s, 2, [&](const QString& codon, const QString&) {
            asked << codon;
            return Reponse{asked.size() == 1, QStringLiteral("GLU")};
        }));
        QCOMPARE(asked, QStringList{QStringLiteral("GAA")});
    }

    void questionOnStopMarksIt()
    {
        TradState s = etat(QStringLiteral("AUGGCUUAA"), 2, Phase::Elongation);
        QString asked;
        QVERIFY(Questionner(s, 3, [&](const QString& codon, const QString&) {
            asked = codon;
            return Reponse{true, QStringLiteral("STP")};
        }));
        QCOMPARE(asked, QStringLiteral("UAA"));
        QVERIFY(s.CodonStopAtteint);
    }

    void chainSteps()
    {
        const QList<QPoint> steps = {{-30, 0},  {-29, 6},  {-28, 10}, {-28, 12}, {-28, 11},
                                     {-29, 7},  {-30, 2},  {-30, -4}, {-29, -9}, {-28, -11}};
        for (int k = 0; k < steps.size(); ++k)
            QCOMPARE(PasChaine(k), steps[k]);
    }

    void nothingBeforeASequence()
    {
        TradState s;
        QVERIFY(scene(s).isEmpty());
    }

    // The whole call list of the scene after initiation on AUGGCUUAA.
    void afterInitiationCallByCall()
    {
        TradState s = etat(QStringLiteral("AUGGCUUAA"), 1, Phase::Elongation);
        QStringList expected = {
            "Brush.Style=bsSolid", "Brush.Color=clBlack", "FillRect(0,74,644,388)",
            "CopyRect(6,158,126,282<-0,0,120,124)",
            "Pen.Color=clRed", "Brush.Style=bsSolid", "Brush.Color=clNavy", "Font.Size=8",
            "Ellipse(5,151,35,181)", "TextOut(9,156,Met)",
        };
        const QString bases = QStringLiteral("AUGGCUUAA");
        for (int c = 1; c <= bases.size(); ++c) {
            const int cell = int(QStringLiteral("AUCG").indexOf(bases[c - 1]));
            const int x = 16 * c + 64;
            expected << "Brush.Style=bsClear"
                     << QStringLiteral("BrushCopy(%1,242,%2,272<-%3,0,%4,30,clBlack)")
                            .arg(x).arg(x + 15).arg(16 * cell).arg(16 * cell + 15);
        }
        // The strand's ends, white on black, in the window's font.
        expected << "Brush.Color=clBlack" << "Font=13px,bold" << "Font.Color=clWhite" << ends(9) << "Refresh";
        QCOMPARE(scene(s), expected);
    }

    void scenes_data()
    {
        QTest::addColumn<QString>("seq");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("phase");
        QTest::addColumn<bool>("stop");
        QTest::addColumn<QStringList>("calls"); // CopyRect, Ellipse and TextOut only
        const QString four = QStringLiteral("AUGGCUUUUAAAUAA");
        QTest::newRow("accepted: apart at -42, no circle")
            << "AUGGCUUAA" << 1 << int(Phase::Initiation) << false
            << QStringList{"CopyRect(-42,132,75,358<-0,0,117,226)"} + ends(9);
        QTest::newRow("assembled at 4 with four amino acids")
            << four << 4 << int(Phase::Elongation) << false
            << QStringList{"CopyRect(150,158,270,282<-0,0,120,124)",
                           ellipseAt(164, 166), labelAt(164, 166, "Lys"), ellipseAt(134, 166), labelAt(134, 166, "Phe"),
                           ellipseAt(105, 172), labelAt(105, 172, "Ala"), ellipseAt(77, 182), labelAt(77, 182, "Met")}
                   + ends(15);
        QTest::newRow("terminated at a stop codon 4: released chain")
            << QStringLiteral("AUGGCUUUUUAAGGG") << 4 << int(Phase::Relancer) << true
            << QStringList{"CopyRect(198,132,315,358<-0,0,117,226)",
                           ellipseAt(152, 166), labelAt(152, 166, "Phe"), ellipseAt(124, 176), labelAt(124, 176, "Ala"),
                           ellipseAt(96, 188), labelAt(96, 188, "Met")}
                   + ends(15);
        // The stop codon gets no circle and leaves the chain's start where it
        // is, but the wave's phase moves on.
        QTest::newRow("stop codon reached: no circle for it")
            << QStringLiteral("AUGGCUUUUUAAGGG") << 4 << int(Phase::Terminaison) << true
            << QStringList{"CopyRect(150,158,270,282<-0,0,120,124)",
                           ellipseAt(164, 166), labelAt(164, 166, "Phe"), ellipseAt(135, 172), labelAt(135, 172, "Ala"),
                           ellipseAt(107, 182), labelAt(107, 182, "Met")}
                   + ends(15);
        QTest::newRow("relaunched: first drawing still sees the old stop flag")
            << QStringLiteral("AUGGCUUAA") << 1 << int(Phase::Initiation) << true
            << QStringList{"CopyRect(6,158,126,282<-0,0,120,124)", ellipseAt(20, 166), labelAt(20, 166, "Met")}
                   + ends(9);
        // Without a stop codon nothing releases the chain: after Terminaison
        // the ribosome stays on the last codon with its chain.
        QTest::newRow("terminated without a stop codon: stalled on codon 3")
            << QStringLiteral("AUGGCUGCUG") << 3 << int(Phase::Relancer) << false
            << QStringList{"CopyRect(102,158,222,282<-0,0,120,124)", ellipseAt(116, 166), labelAt(116, 166, "Ala"),
                           ellipseAt(86, 166), labelAt(86, 166, "Ala"), ellipseAt(57, 172), labelAt(57, 172, "Met")}
                   + ends(10);
        // Reading from the first AUG, three letters in: the ribosome and the
        // chain stand 48 pixels right of where they would at the first letter,
        // over the AUG's nucleotides (x 128 to 174).
        QTest::newRow("GCU before the AUG, accepted: apart before the AUG")
            << QStringLiteral("GCUAUGGCUUAA") << 1 << int(Phase::Initiation) << false
            << QStringList{"CopyRect(6,132,123,358<-0,0,117,226)"} + ends(12);
        QTest::newRow("GCU before the AUG, after initiation: Met on the AUG")
            << QStringLiteral("GCUAUGGCUUAA") << 1 << int(Phase::Elongation) << false
            << QStringList{"CopyRect(54,158,174,282<-0,0,120,124)", ellipseAt(68, 166), labelAt(68, 166, "Met")}
                   + ends(12);
        QTest::newRow("one letter before the AUG, released after UAA")
            << QStringLiteral("CAUGGCUUAA") << 3 << int(Phase::Relancer) << true
            << QStringList{"CopyRect(166,132,283,358<-0,0,117,226)", ellipseAt(120, 166), labelAt(120, 166, "Ala"),
                           ellipseAt(92, 176), labelAt(92, 176, "Met")}
                   + ends(10);
    }
    void scenes()
    {
        QFETCH(QString, seq);
        QFETCH(int, n);
        QFETCH(int, phase);
        QFETCH(bool, stop);
        QFETCH(QStringList, calls);
        TradState s = etat(seq, n, Phase(phase), stop);
        QCOMPARE(scene(s, {"CopyRect", "Ellipse", "TextOut"}), calls);
    }

    // The drawing rewrites the stop flag from the codon under the ribosome, so
    // a flag set at the end of the mRNA is cleared and the scene is the same.
    void drawingRewritesStopFlag_data()
    {
        QTest::addColumn<QString>("seq");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("flagAfter");
        QTest::newRow("end of the mRNA, no stop") << "AUGGCUGCUA" << 3 << false;
        QTest::newRow("stop codon") << "AUGGCUUAA" << 3 << true;
    }
    void drawingRewritesStopFlag()
    {
        QFETCH(QString, seq);
        QFETCH(int, n);
        QFETCH(bool, flagAfter);
        TradState flagged = etat(seq, n, Phase::Terminaison, true);
        TradState clear = etat(seq, n, Phase::Terminaison, false);
        const QStringList a = scene(flagged);
        QCOMPARE(flagged.CodonStopAtteint, flagAfter);
        QCOMPARE(scene(clear), a);
        QCOMPARE(clear.CodonStopAtteint, flagAfter);
    }

    void nucleotides_data()
    {
        QTest::addColumn<QString>("seq");
        QTest::addColumn<int>("pieces");
        QTest::addColumn<int>("circles");
        QTest::addColumn<QString>("last");
        QTest::newRow("33 nucleotides: the last inside the window")
            << QStringLiteral("AUG") + QString(30, u'G') << 33 << 11 << "BrushCopy(592,242,607,272<-48,0,63,30,clBlack)";
        QTest::newRow("10 nucleotides: the trailing one drawn, no circle")
            << "AUGGCUGCUC" << 10 << 3 << "BrushCopy(224,242,239,272<-32,0,47,30,clBlack)";
        QTest::newRow("11 nucleotides: two trailing ones")
            << "AUGGCUGCUCA" << 11 << 3 << "BrushCopy(240,242,255,272<-0,0,15,30,clBlack)";
    }
    void nucleotides()
    {
        QFETCH(QString, seq);
        QFETCH(int, pieces);
        QFETCH(int, circles);
        QFETCH(QString, last);
        TradState s = etat(seq, seq.size() / 3, Phase::Terminaison, true);
        const QStringList copies = scene(s, {"BrushCopy"});
        QCOMPARE(copies.size(), pieces);
        QCOMPARE(copies.last(), last);
        QCOMPARE(scene(s, {"Ellipse"}).size(), circles);
    }

    void clears()
    {
        ui::RecordingCanvas rec;
        Geometry g;
        Rafraichir(rec, g);
        QCOMPARE(rec.calls(), QStringList({"Brush.Color=clBlack", "FillRect(0,74,644,322)"}));
        rec.clear();
        EffacerHaut(rec, g);
        QCOMPARE(rec.calls(), QStringList({"Brush.Color=clBlack", "FillRect(0,74,644,222)"}));
        rec.clear();
        g.H = 462;
        EffacerSousSaisie(rec, g);
        QCOMPARE(rec.calls(), QStringList({"Brush.Color=clBlack", "FillRect(0,322,644,462)"}));
        QVERIFY(!RedessinPartielActif(etat(QStringLiteral("AUGGCUUAA"), 1, Phase::Initiation)));
        QVERIFY(RedessinPartielActif(etat(QStringLiteral("AUGGCUUAA"), 1, Phase::Elongation)));
        QVERIFY(RedessinPartielActif(etat(QStringLiteral("AUGGCUUAA"), 3, Phase::Relancer)));
    }

    // The scene painted for real: the labels are white on navy circles, the
    // nucleotides' black leaves the ribosome visible behind them.
    void paintedScene()
    {
        QImage img(644, 440, QImage::Format_RGB32);
        img.fill(Qt::black);
        ui::ImageCanvas canvas(&img);
        canvas.SetFontPixels(13, {true, false});
        canvas.SetFontColor(ui::clWhite);
        TradState s = etat(QStringLiteral("AUGGCUUAA"), 1, Phase::Elongation);
        ToutRedessiner(canvas, s, thePictures(), Geometry());
        canvas.flush();
        QCOMPARE(img.pixelColor(20, 176), ui::clNavy);
        QVERIFY(share(img, QRect(9, 156, 22, 11), [](QColor c) { return c.red() > 200 && c.blue() > 200; }) > 0.05);
        // Under the nucleotides' transparent black the small subunit shows.
        QVERIFY(share(img, QRect(80, 262, 46, 10), isWhite) > 0.2);
        // The letters of the nucleotides, in green.
        QVERIFY(share(img, QRect(80, 262, 160, 10), [](QColor c) { return c.green() > 100 && c.red() < 60; }) > 0.02);
        // The strand's ends: 5' over the small subunit, 3' after the ninth
        // nucleotide (x 208 to 222), white letters on black, legible at 1x.
        for (const QRect& label : {QRect(65, 250, 12, 15), QRect(227, 250, 12, 15)}) {
            const double white = share(img, label, [](QColor c) { return c.lightness() > 200; });
            const double black = share(img, label, isBlack);
            QVERIFY2(white > 0.07 && black > 0.4, qPrintable(QStringLiteral("%1 %2").arg(white).arg(black)));
        }
    }

    void pictures_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QSize>("size");
        QTest::newRow("ImageR") << imageR(2) << QSize(120, 124);
        QTest::newRow("ImageRiboDissoc") << imageRiboDissoc(2) << QSize(117, 226);
        QTest::newRow("ImageAUCG") << imageAUCG(2) << QSize(64, 30);
        QTest::newRow("legend ribosome") << imageRibosomeLegende(2) << QSize(60, 62);
        QTest::newRow("genetic code") << imageCodeGenetique(2) << QSize(400, 315);
        QTest::newRow("ImageR at the screen's ratio 3") << imageR(3) << QSize(120, 124);
    }
    void pictures()
    {
        QFETCH(QImage, picture);
        QFETCH(QSize, size);
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.deviceIndependentSize().toSize(), size);
        QVERIFY(picture.devicePixelRatio() >= 2);
    }

    void ribosomeLayout()
    {
        const QImage r = imageR(2);
        QVERIFY(share(r, QRect(30, 20, 70, 50), isGrey) > 0.8);      // large subunit above
        QVERIFY(share(r, QRect(20, 90, 80, 25), isWhite) > 0.8);     // small subunit below
        QCOMPARE(r.pixelColor(0, 0), ui::clBlack);
        QCOMPARE(r.pixelColor(r.width() - 1, r.height() - 1), ui::clBlack);

        const QImage d = imageRiboDissoc(2);
        QVERIFY(share(d, QRect(0, 0, 117, 1), isBlack) == 1.0);
        QVERIFY(share(d, QRect(20, 10, 80, 80), isGrey) > 0.8);
        QVERIFY(share(d, QRect(0, 96, 117, 52), isBlack) == 1.0);   // the gap the mRNA passes
        QVERIFY(share(d, QRect(20, 165, 80, 55), isWhite) > 0.8);
        QVERIFY(share(d, QRect(0, 225, 117, 1), isBlack) == 1.0);
    }

    void nucleotideCells()
    {
        const QImage a = imageAUCG(2);
        for (int cell = 0; cell < 4; ++cell) {
            // Base, ribose and phosphate above the letter, the letter in green.
            QVERIFY(share(a, QRect(16 * cell, 0, 15, 20), [](QColor c) { return !isBlack(c); }) > 0.2);
            QVERIFY(share(a, QRect(16 * cell, 20, 15, 10),
                          [](QColor c) { return c.green() > 60 && c.red() < 30 && c.blue() < 30; }) > 0.05);
        }
        // The four bases differ.
        QSet<QRgb> colours;
        for (int cell = 0; cell < 4; ++cell)
            colours << a.pixel((16 * cell + 8) * 2, 14);
        QCOMPARE(colours.size(), 4);
        // Read from 5' to 3', each nucleotide has its phosphate (orange) on
        // its left, 5' side: the strand's first phosphate is at its 5' end,
        // and nothing orange hangs past the last ribose at the 3' end.
        const auto orange = [](QColor c) { return c.red() > 200 && c.green() > 110 && c.blue() < 120; };
        for (int cell = 0; cell < 4; ++cell) {
            QVERIFY(share(a, QRect(16 * cell, 14, 5, 5), orange) > 0.3);
            QCOMPARE(share(a, QRect(16 * cell + 11, 12, 4, 8), orange), 0.0);
        }
    }

    void codeTableCells_data()
    {
        QTest::addColumn<QString>("codon");
        QTest::addColumn<QString>("text");
        QTest::newRow("UUU") << "UUU" << "PHE";
        QTest::newRow("UAA") << "UAA" << "STOP";
        QTest::newRow("UGA") << "UGA" << "STOP";
        QTest::newRow("UGG") << "UGG" << "TRP";
        QTest::newRow("AUG") << "AUG" << "MET";
        QTest::newRow("GGG") << "GGG" << "GLY";
    }
    void codeTableCells()
    {
        QFETCH(QString, codon);
        QFETCH(QString, text);
        QCOMPARE(texteCellule(codon), text);
    }

    void codeTableTexts()
    {
        // The standard code, written out for this test: for each first base
        // (UCAG), its rows (third base UCAG), each with the four second
        // bases (UCAG).
        const QStringList rows = {
            "PHE SER TYR CYS", "PHE SER TYR CYS", "LEU SER STOP STOP", "LEU SER STOP TRP",
            "LEU PRO HIS ARG", "LEU PRO HIS ARG", "LEU PRO GLN ARG", "LEU PRO GLN ARG",
            "ILE THR ASN SER", "ILE THR ASN SER", "ILE THR LYS ARG", "MET THR LYS ARG",
            "VAL ALA ASP GLY", "VAL ALA ASP GLY", "VAL ALA GLU GLY", "VAL ALA GLU GLY"};
        TextRecorder rec(QSize(400, 315));
        {
            QPainter p(&rec);
            drawCodeGenetique(p);
        }
        // The pieces of text whose baseline starts in a box of the table.
        auto textsIn = [&](const QRectF& box) {
            QStringList found;
            for (const auto& piece : rec.pieces)
                if (box.contains(piece.at))
                    found << piece.text;
            return found;
        };
        auto widthOf = [&](const QRectF& box) {
            for (const auto& piece : rec.pieces)
                if (box.contains(piece.at))
                    return QFontMetricsF(piece.font).horizontalAdvance(piece.text);
            return -1.0;
        };
        // The first position is the codon's 5' base, the third its 3' base.
        QCOMPARE(textsIn(QRectF(0, 0, 62, 21)), QStringList({"1", "ère", " (5\u2032)"}));
        QCOMPARE(textsIn(QRectF(318, 0, 82, 21)), QStringList({"3", "ème", " (3\u2032)"}));
        const QString bases = QStringLiteral("UCAG");
        const int columns[] = {62, 126, 190, 254, 318};
        for (int g = 0; g < 4; ++g) {
            const qreal groupTop = 43 + 68 * g + 4;
            QCOMPARE(textsIn(QRectF(0, groupTop, 62, 64)), QStringList{QString(bases[g])});
            for (int r = 0; r < 4; ++r) {
                const qreal top = groupTop + 16 * r;
                const QStringList expected = rows[4 * g + r].split(QLatin1Char(' '));
                for (int c = 0; c < 4; ++c) {
                    const QString codon = QString(bases[g]) + bases[c] + bases[r];
                    const QRectF cell(columns[c], top, columns[c + 1] - columns[c], 16);
                    QVERIFY2(textsIn(cell) == QStringList{expected[c]},
                             qPrintable(codon + QStringLiteral(": ") + textsIn(cell).join(QLatin1Char('|'))));
                    // The whole word fits in its cell.
                    QVERIFY2(widthOf(cell) > 0 && widthOf(cell) < cell.width() - 4, qPrintable(codon));
                }
                QCOMPARE(textsIn(QRectF(318, top, 82, 16)), QStringList{QString(bases[r])});
            }
        }
    }

    void codeTablePicture()
    {
        const QImage t = imageCodeGenetique(2);
        // Four grey bands, one before each group of 4 rows of 16 pixels.
        for (int g = 0; g < 4; ++g)
            QCOMPARE(t.pixelColor(2 * 200, qRound((43 + 68 * g + 2) * 2.0)), QColor(192, 192, 192));
        // Black rules on white, and text in every middle cell.
        QCOMPARE(t.pixelColor(0, 0), ui::clBlack);
        for (int g = 0; g < 4; ++g)
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c) {
                    const QRect cell(64 + 64 * c, 43 + 68 * g + 4 + 16 * r + 2, 60, 12);
                    QVERIFY(share(t, cell, [](QColor k) { return k.lightness() < 100; }) > 0.02);
                }
    }
};

QTEST_MAIN(TestTradLogic)
#include "tst_tradlogic.moc"
