// SPDX-License-Identifier: GPL-3.0-or-later
// The workflow without a window: the order in which an accepted entry acts on
// the window, which the pictures and the pauses depend on.
#include "transcription/transcription.h"

#include <QtTest>

using namespace transcription;

namespace {

// A window that keeps its controls' values and logs every action, with the
// state of the flags at the moment of each redraw.
class LoggingWindow : public TransWindow {
public:
    // The window keeps a reference, so each redraw reads the state as it is at that moment. The
    // state must therefore outlive the window, and every test declares it first.
    explicit LoggingWindow(const EtatTrans& etat) : etat_(etat) {}
    QStringList log;
    int tag = 1;
    QString saisie, invite;
    bool bouton = false;

    int Mode() const override { return tag; }
    QString Saisie() const override { return saisie; }
    // The value is stored as well as logged, so a later Saisie() returns the rewritten text.
    void SetSaisie(const QString& t) override { saisie = t; log << "EditSeq=" + t; }
    void SetSaisieEnabled(bool on) override { log << QStringLiteral("EditSeq.Enabled=%1").arg(on); }
    void FocusSaisie() override { log << "EditSeq.SetFocus"; }
    bool BoutonSaisieEnabled() const override { return bouton; }
    void SetBoutonSaisieEnabled(bool on) override
    {
        bouton = on;
        log << QStringLiteral("ButSaisieTerminee.Enabled=%1").arg(on);
    }
    void SetMenuSaisieEnabled(bool on) override { log << QStringLiteral("Saisietermine1.Enabled=%1").arg(on); }
    QString Invite() const override { return invite; }
    // The log keeps two characters, enough for the step number ("2)"), while the whole prompt
    // stays in invite for Invite() and for exact comparison.
    void SetInvite(const QString& t) override { invite = t; log << "LabelTermine=" + t.left(2); }
    void SetInfo(const QString& t) override { log << "PanelInfo=" + t; }
    void SetCommentaire(const QString& t) override { log << "LabelComment=" + t.left(12); }
    void SetTransmis(const QString& t) override { log << "Edit1=" + t; }
    void SetPanneauSaisieVisible(bool on) override { log << QStringLiteral("PanelSaisie.Visible=%1").arg(on); }
    void Redessiner() override
    {
        // Each flag adds its own piece. Strands apart with an mRNA not yet detached give "redraw
        // apart, mRNA"; with no mRNA and strands joined, just "redraw together".
        log << QStringLiteral("redraw %1%2%3")
                   .arg(etat_.BrinsSepares ? "apart" : "together")
                   .arg(etat_.ARNm.isEmpty() ? "" : ", mRNA")
                   .arg(etat_.ARNmDetache ? " detached" : "");
    }
    void Pause() override { log << "pause"; }
    void Remarque(const QString& t) override { log << "remark " + t.left(9); }

private:
    const EtatTrans& etat_;
};

} // namespace

// QTest pairs each slot with the one of the same name ending in _data and runs it once per row, so
// every row starts from a fresh state and window.
class TestWorkflow : public QObject {
    Q_OBJECT

private slots:
    void acceptedEntries_data()
    {
        QTest::addColumn<int>("stage");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("actions");
        // The spaces in the entry are gone from the first logged action, and the button goes off
        // last, after the field has been emptied.
        QTest::newRow("stage 1") << 1 << "ATG GCT TAC GAA"
                                 << QStringList{"EditSeq=ATGGCTTACGAA", "LabelComment=", "EditSeq.SetFocus",
                                                "EditSeq=", "redraw together", "LabelTermine=2)",
                                                "ButSaisieTerminee.Enabled=0"};
        // The entry is the complement of ATGGCTTACGAA, base by base. The pause between the two
        // redraws keeps the joined strands on view before they part, and the button is on only
        // until the second pause ends.
        QTest::newRow("stage 2") << 2 << "TACCGAATGCTT"
                                 << QStringList{"EditSeq=TACCGAATGCTT", "LabelComment=", "redraw together", "pause",
                                                "redraw apart", "LabelComment=Les deux bri", "LabelTermine=3)",
                                                "ButSaisieTerminee.Enabled=1", "Saisietermine1.Enabled=1",
                                                "EditSeq.Enabled=1", "EditSeq=", "EditSeq.SetFocus", "pause",
                                                "ButSaisieTerminee.Enabled=0"};
        // The mRNA is the coding strand GCTTACGAAATG with U for T. Its AUG comes at the end, not
        // the start, which brings the remark before the first redraw. The mRNA detaches while the
        // strands are still apart; they close only after another pause. The entry panel stays
        // hidden through all three pauses.
        QTest::newRow("stage 3, not starting with AUG")
            << 3 << "GCUUACGAAAUG"
            << QStringList{"EditSeq=GCUUACGAAAUG", "LabelComment=", "Edit1=GCUUACGAAAUG", "remark Remarque ",
                           "LabelComment=L'ARN polymé", "redraw apart, mRNA", "PanelSaisie.Visible=0", "pause",
                           "LabelComment=L'ARNm se dé", "redraw apart, mRNA detached", "pause",
                           "LabelComment=Les 2 brins ", "redraw together, mRNA detached", "pause",
                           "LabelComment=La transcrip", "redraw together, mRNA detached", "LabelTermine=Sé",
                           "EditSeq.Enabled=0", "ButSaisieTerminee.Enabled=0", "PanelSaisie.Visible=1"};
    }
    void acceptedEntries()
    {
        QFETCH(int, stage);
        QFETCH(QString, entry);
        QFETCH(QStringList, actions);
        EtatTrans etat;
        LoggingWindow w(etat);
        const QString coding = stage == 3 ? QStringLiteral("GCTTACGAAATG") : QStringLiteral("ATGGCTTACGAA");
        // Stage 1 starts with no coding strand, since the accepted entry supplies it.
        if (stage >= 2)
            etat.BrinCodant = coding;
        if (stage == 3) {
            etat.BrinTranscrit = QStringLiteral("CGAATGCTTTAC");
            etat.BrinsSepares = true;
        }
        // Mode() stays at 1 in every row, so only this prompt and the strands set above tell the
        // stages apart.
        w.invite = QStringLiteral("%1) ...").arg(stage);
        w.bouton = true;
        w.saisie = entry;

        SaisieTerminee(etat, w);
        // The whole list is compared, so a missing, extra or reordered action fails the row.
        QCOMPARE(w.log, actions);
    }

    // The checks count characters, not UTF-16 units: an emoji is one.  The
    // length check comes first, and the button follows the same count.
    void charactersCounted_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("button"); // after a key released in the entry
        QTest::addColumn<QString>("message");
        const QString fewer = QStringLiteral("Au moins 9 nucléotides !");
        const QString dna = QStringLiteral("Seuls les nucléotides A, T, C et G sont acceptés");
        // Seven letters and an emoji make 8 characters but 9 UTF-16 units. A count in units would
        // reach 9 and give the other message.
        QTest::newRow("eight characters, one an emoji") << QStringLiteral("ATGGCTT\U0001F600") << false << fewer;
        // The key release counts the space, 9 in all, and enables the button; the submitted entry
        // is counted without it, 8, and is refused.
        QTest::newRow("with a space, eight once it is gone")
            << QStringLiteral("ATG GCTT\U0001F600") << true << fewer;
        QTest::newRow("nine characters, one an emoji") << QStringLiteral("ATGGCTTA\U0001F600") << true << dna;
    }
    void charactersCounted()
    {
        QFETCH(QString, entry);
        QFETCH(bool, button);
        QFETCH(QString, message);
        EtatTrans etat;
        LoggingWindow w(etat);
        w.invite = QStringLiteral("1) ...");
        w.saisie = entry;
        ToucheRelachee(w, false);
        QCOMPARE(w.bouton, button);
        // The first row has just left the button off. Setting the field directly submits both
        // kinds of row with it on, without logging anything.
        w.bouton = true;
        w.log.clear();
        SaisieTerminee(etat, w);
        QCOMPARE(w.log.filter(QStringLiteral("PanelInfo=")), QStringList{"PanelInfo=" + message});
    }

    // Every kind of space goes, as a space does, and the cleaned text is
    // written back before the checks.
    void everySpaceRemoved()
    {
        EtatTrans etat;
        LoggingWindow w(etat);
        w.invite = QStringLiteral("1) ...");
        w.bouton = true;
        w.saisie = QStringLiteral("ATG\tGCT\r\nTAC\u00A0G\u2009A\u202FA\u200B\u3000");
        SaisieTerminee(etat, w);
        QCOMPARE(w.log.first(), QStringLiteral("EditSeq=ATGGCTTACGAA"));
        QCOMPARE(etat.BrinCodant.str(), QStringLiteral("ATGGCTTACGAA"));
    }

    // A new sequence, on opening and from any stage, leaves the hand-off to
    // the opening alone.
    void activationAndNewSequence()
    {
        EtatTrans etat;
        etat.BrinCodant = QStringLiteral("ATGGCTTACGAA");
        etat.BrinTranscrit = QStringLiteral("TACCGAATGCTT");
        etat.ARNm = QStringLiteral("AUGGCUUACGAA");
        // Every field starts filled, so the checks below can't pass merely on default values.
        etat.BrinsSepares = etat.ARNmDetache = true;
        LoggingWindow w(etat);
        w.tag = 0;
        // The midpoint of 73 and 304 is 188.5; the expected 188 drops the half.
        Activation(etat, w, MilieuEntre(24 + 49, 304));
        QCOMPARE(etat.MilieuY, 188);
        QVERIFY(etat.BrinCodant.isEmpty() && etat.BrinTranscrit.isEmpty() && etat.ARNm.isEmpty());
        QVERIFY(!etat.BrinsSepares && !etat.ARNmDetache);
        QCOMPARE(w.log, QStringList({"Edit1=", "EditSeq=", "LabelComment=", "redraw together",
                                     "ButSaisieTerminee.Enabled=0", "Saisietermine1.Enabled=1", "EditSeq.Enabled=1",
                                     "EditSeq.SetFocus", "PanelInfo=Veuillez saisir la séquence", "LabelTermine=1)"}));
        QCOMPARE(w.invite, QStringLiteral("1) Saisir la séquence du brin transcrit de l'ADN :"));

        // Activation has logged "Edit1=" itself, so the log must be emptied before checking that
        // NouvelleSequence leaves that field alone.
        w.log.clear();
        NouvelleSequence(etat, w);
        QVERIFY(!w.log.join(',').contains(QLatin1String("Edit1")));
    }
};

// No GUI application is needed, because LoggingWindow is a plain object and not a widget.
QTEST_GUILESS_MAIN(TestWorkflow)
#include "tst_workflow.moc"
