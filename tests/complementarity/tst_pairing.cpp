// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the pairing exercise (where a drop counts, which explanation
// a wrong one gets) and the eight base pictures (sizes, and bases that face
// their partners atom for atom).
#include "complementarity/basepictures.h"
#include "complementarity/description.h"
#include "complementarity/pairing.h"

#include "support/contrast.h"

#include "platform/widgets/application.h"
#include "platform/canvas/canvas.h"

#include <QtTest>

#include <limits>

using namespace appariement;

Q_DECLARE_METATYPE(appariement::Message)

namespace appariement {
char* toString(const Verdict& v)
{
    return QTest::toString(QStringLiteral("%1, M%2")
                               .arg(v.correct ? "correct" : "wrong")
                               .arg(int(v.message)));
}
}  // namespace appariement

namespace {

enum Kind { Adenine, Thymine, Cytosine, Guanine };
// The loose base n and the fixed base of row q.
constexpr Kind LooseBase[5] = {Adenine, Thymine, Adenine, Cytosine, Guanine};
constexpr Kind RowPartner[5] = {Adenine, Adenine, Thymine, Guanine, Cytosine};
const char* const KindName[4] = {"adenine", "thymine", "cytosine", "guanine"};

bool isPurine(Kind k) { return k == Adenine || k == Guanine; }

// Why two bases cannot pair, worked out from what they are rather than read
// from the exercise's table.
Message expectedMismatch(Kind a, Kind b)
{
    if (a == b)
        return Message::M2;
    if (isPurine(a) && isPurine(b))
        return Message::M3;
    if (!isPurine(a) && !isPurine(b))
        return Message::M6;
    if ((a == Thymine && b == Guanine) || (a == Guanine && b == Thymine))
        return Message::M4;
    return Message::M1;
}

QColor colourAt(const QImage& img, QPointF logical)
{
    const QPoint px = (logical * img.devicePixelRatio()).toPoint();
    return img.pixelColor(px);
}

// Nitrogen a light blue, oxygen a red.
bool looksLike(const QColor& c, const QString& element)
{
    if (element == QLatin1String("N"))
        return c.blue() > 200 && c.red() < 120 && c.green() < 180 && c.green() > c.red();
    if (element == QLatin1String("O"))
        return c.red() > 200 && c.green() < 90 && c.blue() < 90;
    return false;
}

// Whether a pixel of the element's colour lies within `radius` logical
// pixels of the point (a double bond to oxygen is two lines on either side
// of the atom's centre).
bool elementDrawnNear(const QImage& img, QPointF at, const QString& element, qreal radius = 2.5)
{
    const qreal dpr = img.devicePixelRatio();
    const int r = qCeil(radius * dpr);
    const QPoint c = (at * dpr).toPoint();
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const QPoint p = c + QPoint(dx, dy);
            if (img.rect().contains(p) && looksLike(img.pixelColor(p), element))
                return true;
        }
    return false;
}

DrawnAtom atomNamed(Side side, int n, const QString& name)
{
    for (const DrawnAtom& a : drawnAtoms(side, n))
        if (a.name == name)
            return a;
    return {};
}

}  // namespace

class TestPairing : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::Application::initialise(); }

    void rowUnderATop_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("row");
        QTest::newRow("far above: -158") << -158 << 0;
        QTest::newRow("just inside row 1: -157") << -157 << 1;
        QTest::newRow("row 1 ends at 57") << 57 << 1;
        QTest::newRow("row 2 starts at 58") << 58 << 2;
        QTest::newRow("row 2 ends at 165") << 165 << 2;
        QTest::newRow("row 3 starts at 166") << 166 << 3;
        QTest::newRow("row 3 ends at 273") << 273 << 3;
        QTest::newRow("row 4 starts at 274") << 274 << 4;
        QTest::newRow("row 4 ends at 381") << 381 << 4;
        QTest::newRow("below: 382") << 382 << 5;
        // Any top a widget can have: the row is worked out without overflow.
        QTest::newRow("the lowest top of all") << std::numeric_limits<int>::max() << 19884109;
        QTest::newRow("the highest top of all") << std::numeric_limits<int>::min() << -19884106;
    }
    void rowUnderATop()
    {
        QFETCH(int, top);
        QFETCH(int, row);
        QCOMPARE(rowUnder(top), row);
    }

    void checkOfADrop_data()
    {
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("top");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<Message>("message");
        QTest::newRow("thymine 29 px below its place") << 1 << 31 << true << Message::None;
        QTest::newRow("thymine 30 px below its place: own row, M5") << 1 << 32 << false << Message::M5;
        QTest::newRow("thymine 29 px above its place") << 1 << -27 << true << Message::None;
        QTest::newRow("thymine 30 px above its place") << 1 << -28 << false << Message::M5;
        QTest::newRow("thymine 45 px low, in front of adenine") << 1 << 47 << false << Message::M5;
        QTest::newRow("thymine at 57, the last top of its row") << 1 << 57 << false << Message::M5;
        QTest::newRow("thymine at 58, in front of thymine") << 1 << 58 << false << Message::M2;
        QTest::newRow("adenine 29 px above its place") << 2 << 93 << true << Message::None;
        QTest::newRow("adenine at 60: own row, 62 px off") << 2 << 60 << false << Message::M5;
        QTest::newRow("adenine 29 px below its place") << 2 << 151 << true << Message::None;
        QTest::newRow("adenine 30 px below its place") << 2 << 152 << false << Message::M5;
        QTest::newRow("cytosine 30 px above its place") << 3 << 196 << false << Message::M5;
        QTest::newRow("cytosine 47 px below its place, still its row") << 3 << 273 << false << Message::M5;
        QTest::newRow("cytosine exactly at its place") << 3 << 226 << true << Message::None;
        QTest::newRow("guanine 30 px above its place") << 4 << 306 << false << Message::M5;
        QTest::newRow("guanine 45 px below its place, still its row") << 4 << 381 << false << Message::M5;
        QTest::newRow("guanine 29 px above its place") << 4 << 307 << true << Message::None;
        QTest::newRow("guanine 29 px below its place") << 4 << 365 << true << Message::None;
        QTest::newRow("thymine in row 3 (guanine): M4") << 1 << 200 << false << Message::M4;
        QTest::newRow("adenine in row 3 (guanine): M3") << 2 << 200 << false << Message::M3;
        QTest::newRow("cytosine in row 4 (cytosine): M2") << 3 << 300 << false << Message::M2;
        QTest::newRow("guanine in row 2 (thymine): M4") << 4 << 140 << false << Message::M4;
        QTest::newRow("thymine below the rows: no base") << 1 << 382 << false << Message::M7;
        QTest::newRow("guanine just below the rows: no base") << 4 << 382 << false << Message::M7;
        QTest::newRow("thymine far above the rows: no base") << 1 << -158 << false << Message::M7;
        QTest::newRow("cytosine in row 1 (adenine): M1") << 3 << 20 << false << Message::M1;
        QTest::newRow("adenine in row 4 (cytosine): M1") << 2 << 340 << false << Message::M1;
        QTest::newRow("guanine far above the rows: no base") << 4 << -200 << false << Message::M7;
        QTest::newRow("cytosine on the row boundary 165|166") << 3 << 165 << false << Message::M6;
        QTest::newRow("cytosine on the row boundary 273|274") << 3 << 274 << false << Message::M2;
        QTest::newRow("thymine at the lowest top of all") << 1 << std::numeric_limits<int>::max() << false
                                                          << Message::M7;
        QTest::newRow("guanine at the highest top of all") << 4 << std::numeric_limits<int>::min() << false
                                                           << Message::M7;
    }
    void checkOfADrop()
    {
        QFETCH(int, base);
        QFETCH(int, top);
        QFETCH(bool, correct);
        QFETCH(Message, message);
        QCOMPARE(check(base, top), (Verdict{correct, message}));
    }

    // Each of the 16 pairs of a loose base and a fixed one, and a base in
    // front of none: dropped exactly in front, and dropped in the same row
    // but too low.  The expected messages are written out, and checked once
    // more against what the two bases are.
    void everyCombination_data()
    {
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("row");
        QTest::addColumn<Message>("inFront");  // dropped exactly in front
        const Message none = Message::None;
        QTest::newRow("thymine, adenine: the pair") << 1 << 1 << none;
        QTest::newRow("thymine, thymine: same base") << 1 << 2 << Message::M2;
        QTest::newRow("thymine, guanine: two oxygens") << 1 << 3 << Message::M4;
        QTest::newRow("thymine, cytosine: two pyrimidines") << 1 << 4 << Message::M6;
        QTest::newRow("adenine, adenine: same base") << 2 << 1 << Message::M2;
        QTest::newRow("adenine, thymine: the pair") << 2 << 2 << none;
        QTest::newRow("adenine, guanine: two purines") << 2 << 3 << Message::M3;
        QTest::newRow("adenine, cytosine: no hydrogen bond") << 2 << 4 << Message::M1;
        QTest::newRow("cytosine, adenine: no hydrogen bond") << 3 << 1 << Message::M1;
        QTest::newRow("cytosine, thymine: two pyrimidines") << 3 << 2 << Message::M6;
        QTest::newRow("cytosine, guanine: the pair") << 3 << 3 << none;
        QTest::newRow("cytosine, cytosine: same base") << 3 << 4 << Message::M2;
        QTest::newRow("guanine, adenine: two purines") << 4 << 1 << Message::M3;
        QTest::newRow("guanine, thymine: two oxygens") << 4 << 2 << Message::M4;
        QTest::newRow("guanine, guanine: same base") << 4 << 3 << Message::M2;
        QTest::newRow("guanine, cytosine: the pair") << 4 << 4 << none;
        // Below every row: row 5, whatever the base.
        for (int n = 1; n <= 4; ++n)
            QTest::addRow("%s below every row: no base", KindName[LooseBase[n]]) << n << 5 << Message::M7;
    }
    void everyCombination()
    {
        QFETCH(int, base);
        QFETCH(int, row);
        QFETCH(Message, inFront);
        if (row > 4) {
            for (int top : {382, 400, 460})
                QCOMPARE(check(base, top), (Verdict{false, inFront}));
            QVERIFY(messageText(inFront).startsWith(QStringLiteral("Aucune base en face !\r\r")));
            return;
        }
        const Kind loose = LooseBase[base], fixed = RowPartner[row];
        QCOMPARE(inFront == Message::None, row == base);
        if (row != base)
            QCOMPARE(inFront, expectedMismatch(loose, fixed));
        const int top = alignedTop(base, row);
        QCOMPARE(rowUnder(top), row);
        QCOMPARE(check(base, top), (Verdict{inFront == Message::None, inFront}));
        // Too low to be exactly in front, still over the row: the right base
        // is told it is the right one; the others get the same reason.
        const int low = top + Tolerance;
        QCOMPARE(rowUnder(low), row);
        QCOMPARE(check(base, low), (Verdict{false, row == base ? Message::M5 : inFront}));
        if (inFront != Message::None)
            QVERIFY(messageText(inFront).startsWith(QStringLiteral("Mauvaise réponse !\r\r")));
    }

    // What the pupil reads is true of the two bases: bulk and purines only
    // where two purines meet, two pyrimidines only where they do, oxygens
    // only where thymine meets guanine, and "these 2 bases" only where there
    // are two.
    void explanationsFitTheBases()
    {
        for (int n = 1; n <= 4; ++n)
            for (int q = 0; q <= 5; ++q) {
                const Message m = messageFor(n, q);
                const QString text = messageText(m);
                const bool inRows = q >= 1 && q <= 4;
                const Kind a = LooseBase[n], b = inRows ? RowPartner[q] : a;
                const QString what = QStringLiteral("%1 over row %2: %3").arg(KindName[a]).arg(q).arg(text);
                const bool purines = inRows && a != b && isPurine(a) && isPurine(b);
                const bool pyrimidines = inRows && a != b && !isPurine(a) && !isPurine(b);
                QVERIFY2(text.contains(QLatin1String("encombrement")) == purines, qPrintable(what));
                QVERIFY2(!text.contains(QLatin1String("purique")) || purines, qPrintable(what));
                QVERIFY2(text.contains(QLatin1String("pyrimidiques")) == pyrimidines, qPrintable(what));
                QVERIFY2(text.contains(QStringLiteral("oxygène"))
                             == (inRows && ((a == Thymine && b == Guanine) || (a == Guanine && b == Thymine))),
                         qPrintable(what));
                QVERIFY2(!text.contains(QLatin1String("ces 2 bases")) || inRows, qPrintable(what));
                QVERIFY2(!text.contains(QLatin1String("elle même")), qPrintable(what));
            }
    }

    // The words the pupil reads, line by line ("\r" breaks a line).
    void messageTexts_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no hydrogen bond")
            << messageText(Message::M1)
            << QStringLiteral("Mauvaise réponse !\r\rAucune liaison hydrogène ne peut s'établir\r"
                              "entre ces 2 bases.");
        QTest::newRow("a base against its own kind")
            << messageText(Message::M2)
            << QStringLiteral("Mauvaise réponse !\r\rUne base ne peut pas être complémentaire à "
                              "elle-même !");
        QTest::newRow("two purines")
            << messageText(Message::M3)
            << QStringLiteral("Mauvaise réponse !\r\rPour des raisons d'encombrement spatial,\r"
                              "une base purique (à 2 cycles) ne peut s'apparier\r"
                              "qu'avec une base pyrimidique (à 1 cycle).");
        QTest::newRow("two oxygens face to face, no hydrogen")
            << messageText(Message::M4)
            << QStringLiteral("Mauvaise réponse !\r\rLes 2 atomes d'oxygène (en rouge) qui se font face\r"
                              "ne portent aucun atome d'hydrogène à partager :\r"
                              "aucune liaison hydrogène ne peut les unir.");
        QTest::newRow("two pyrimidines")
            << messageText(Message::M6)
            << QStringLiteral("Mauvaise réponse !\r\r2 bases pyrimidiques (à 1 cycle) sont trop courtes :\r"
                              "face à face, elles restent trop éloignées\r"
                              "pour établir des liaisons hydrogène.");
        QTest::newRow("in front of no base")
            << messageText(Message::M7)
            << QStringLiteral("Aucune base en face !\r\rLa base doit être déposée en face\r"
                              "de celle qui lui est complémentaire.");
        QTest::newRow("the right base, not close enough")
            << messageText(Message::M5)
            << QStringLiteral("Bonne base, mais mal placée !\r\rC'est bien la base complémentaire :\r"
                              "elle doit être placée exactement\ren face de sa partenaire.");
        QTest::newRow("the exercise is finished")
            << bravoText()
            << QStringLiteral("Bravo, vous avez terminé !\r\rVous pouvez à présent consulter le "
                              "schéma de synthèse,\rrecommencer, ou revenir au menu principal "
                              "(quitter).");
        QTest::newRow("a correct drop says nothing") << messageText(Message::None) << QString();
    }
    void messageTexts()
    {
        QFETCH(QString, shown);
        QFETCH(QString, expected);
        QCOMPARE(shown, expected);
    }

    // Each message fits the message window's label (457 x 121, Arial bold
    // 16 px) as written: no line wraps, no line is cut off at the bottom.
    void messagesFitTheirWindow()
    {
        const QFontMetricsF fm(ui::makeFont(16, true));
        QStringList texts = {bravoText()};
        for (Message m : {Message::M1, Message::M2, Message::M3, Message::M4, Message::M5, Message::M6,
                          Message::M7})
            texts << messageText(m);
        for (const QString& text : texts) {
            const QStringList lines = text.split(QLatin1Char('\r'));
            QVERIFY2(lines.size() * fm.lineSpacing() <= 121, qPrintable(text));
            for (const QString& line : lines)
                QVERIFY2(fm.horizontalAdvance(line) <= 457, qPrintable(line));
        }
    }

    // "peut être déposée" is said exactly where the base is ready to be
    // dropped, which for the right row is exactly where the drop is
    // accepted; a drop where it is said is never told it is misplaced or in
    // front of nothing.  Elsewhere in a row the words say which way to go.
    // Every top from far above the rows to below the window, on both sides
    // of the drop line.
    void canBeDroppedIsTrue()
    {
        const QString ready = QStringLiteral("peut être déposée");
        for (int n = 1; n <= 4; ++n)
            for (int left : {DropLeft, DropLeft + 1, 250})
                for (int top = -200; top <= 500; ++top) {
                    const QPoint at(left, top);
                    const QString said = DescriptionPosition(n, at);
                    const QString where = QStringLiteral("base %1 at (%2, %3): %4").arg(n).arg(left).arg(top).arg(said);
                    QCOMPARE(said.contains(ready), readyToDrop(n, left, top));
                    QCOMPARE(DescriptionMove(n, at).contains(ready), readyToDrop(n, left, top));
                    QVERIFY2(said.endsWith(DescriptionMove(n, at).mid(1)), qPrintable(where));
                    const Verdict v = check(n, top);
                    if (rowUnder(top) == n)
                        QVERIFY2(readyToDrop(n, left, top) == (isDrop(left) && v.correct), qPrintable(where));
                    if (readyToDrop(n, left, top))
                        QVERIFY2(v.correct || (v.message != Message::M5 && v.message != Message::M7),
                                 qPrintable(where));
                    const Height h = heightIn(n, top);
                    if (isDrop(left) && h == Height::TooHigh)
                        QVERIFY2(said.contains(QStringLiteral("trop haute ; à descendre")), qPrintable(where));
                    if (isDrop(left) && h == Height::TooLow)
                        QVERIFY2(said.contains(QStringLiteral("trop basse ; à monter")), qPrintable(where));
                    if (!isDrop(left) && h != Height::NoRow)
                        QVERIFY2(said.contains(QStringLiteral("à pousser plus à droite")), qPrintable(where));
                }
    }

    void rightHandLimit_data()
    {
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("lastFreeLeft");
        QTest::newRow("thymine, 177 wide") << 1 << 279;
        QTest::newRow("adenine, 204 wide") << 2 << 252;
        QTest::newRow("cytosine, 180 wide") << 3 << 276;
        QTest::newRow("guanine, 210 wide") << 4 << 246;
    }
    void rightHandLimit()
    {
        QFETCH(int, base);
        QFETCH(int, lastFreeLeft);
        const int width = placeRect(base).width();
        const int grab = 20;
        QCOMPARE(limitedX(lastFreeLeft, width, grab + 7, grab), grab + 7);
        QCOMPARE(limitedX(lastFreeLeft + 1, width, grab + 7, grab), grab);
        // Past the limit, left is still free.
        QCOMPARE(limitedX(lastFreeLeft + 1, width, grab - 7, grab), grab - 7);
    }

    // A base let go where no part of it can be grabbed is out of reach.
    void reachOfALooseBase_data()
    {
        QTest::addColumn<QPoint>("topLeft");
        QTest::addColumn<bool>("reachable");
        QTest::newRow("at its start") << QPoint(8, 8) << true;
        QTest::newRow("wholly under the panel") << QPoint(20, 260) << false;
        QTest::newRow("under the panel but for 8 px on the left") << QPoint(8, 260) << true;
        QTest::newRow("under the panel but for 7 px on the left") << QPoint(9, 260) << false;
        QTest::newRow("under the panel, its top showing above it") << QPoint(20, 200) << true;
        QTest::newRow("8 px showing at the bottom of the window") << QPoint(8, 452) << true;
        QTest::newRow("7 px showing at the bottom of the window") << QPoint(8, 453) << false;
        QTest::newRow("below the window") << QPoint(8, 500) << false;
        QTest::newRow("left of the window") << QPoint(-177, 8) << false;
        QTest::newRow("above the window") << QPoint(100, -110) << false;
    }
    void reachOfALooseBase()
    {
        QFETCH(QPoint, topLeft);
        QFETCH(bool, reachable);
        const QRect thymine(topLeft, placeRect(1).size());
        QCOMPARE(withinReach(thymine, QRect(0, 0, 640, 460), QRect(16, 248, 185, 185)), reachable);
    }

    void pictureSizes()
    {
        for (int n = 1; n <= 4; ++n) {
            for (Side side : {Side::Place, Side::Partner}) {
                const QRect r = side == Side::Place ? placeRect(n) : partnerRect(n);
                const QImage img = basePicture(side, n, 2.0);
                QCOMPARE(img.size(), r.size() * 2);
                QCOMPARE(img.deviceIndependentSize().toSize(), r.size());
                // Black ground: the corners, at least, are background.
                QCOMPARE(img.pixelColor(0, 0), QColor(Qt::black));
                QCOMPARE(img.pixelColor(img.width() - 1, img.height() - 1), QColor(Qt::black));
                QCOMPARE(basePicture(side, n, 1.0).size(), r.size());
            }
        }
    }

    // The model stays inside its picture and clear of the name; the name is
    // white, on the far side from the pairing edge.
    void modelAndNameInsideThePicture()
    {
        const QStringList french = {QStringLiteral("Adénine"), QStringLiteral("Thymine"),
                                    QStringLiteral("Cytosine"), QStringLiteral("Guanine")};
        for (int n = 1; n <= 4; ++n) {
            for (Side side : {Side::Place, Side::Partner}) {
                const QRect r = side == Side::Place ? placeRect(n) : partnerRect(n);
                const QRectF inside = QRectF(QPointF(0, 0), r.size()).adjusted(2, 2, -2, -2);
                QRectF model;
                for (const DrawnAtom& a : drawnAtoms(side, n)) {
                    QVERIFY2(inside.contains(a.at), qPrintable(a.name));
                    model |= QRectF(a.at, QSizeF(0.01, 0.01));
                }
                const QRect name = nameRect(side, n);
                QVERIFY(QRect(QPoint(0, 0), r.size()).contains(name));
                QVERIFY(!name.intersects(model.toAlignedRect()));
                if (side == Side::Place)
                    QVERIFY(name.right() < model.left());
                else
                    QVERIFY(name.left() > model.right());
                const int kind = side == Side::Place ? LooseBase[n] : RowPartner[n];
                QCOMPARE(moleculeName(side, n), QString::fromLatin1(KindName[kind]));
                QCOMPARE(frenchName(side, n), french[kind]);
                // Some white letter pixels inside the name's box.
                const QImage img = basePicture(side, n, 2.0);
                int white = 0;
                for (int y = name.top(); y <= name.bottom(); ++y)
                    for (int x = name.left(); x <= name.right(); ++x)
                        white += colourAt(img, QPointF(x + 0.25, y + 0.25)) == Qt::white;
                QVERIFY2(white > 20, qPrintable(frenchName(side, n)));
            }
        }
    }

    // A base at its place faces its partner: each hydrogen bond of the
    // Watson-Crick pair joins two atoms on the same row of the window, across
    // the gap, each drawn in its element's colour.
    void placedBaseFacesItsPartner_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("placeAtoms");
        QTest::addColumn<QStringList>("partnerAtoms");
        QTest::newRow("thymine | adenine") << 1 << QStringList{"N3", "O4"} << QStringList{"N1", "N6"};
        QTest::newRow("adenine | thymine") << 2 << QStringList{"N1", "N6"} << QStringList{"N3", "O4"};
        QTest::newRow("cytosine | guanine") << 3 << QStringList{"N4", "N3", "O2"}
                                            << QStringList{"O6", "N1", "N2"};
        QTest::newRow("guanine | cytosine") << 4 << QStringList{"O6", "N1", "N2"}
                                            << QStringList{"N4", "N3", "O2"};
    }
    void placedBaseFacesItsPartner()
    {
        QFETCH(int, row);
        QFETCH(QStringList, placeAtoms);
        QFETCH(QStringList, partnerAtoms);
        const QRect pr = placeRect(row), qr = partnerRect(row);
        const int gap = qr.left() - (pr.left() + pr.width());
        QVERIFY(gap >= 12 && gap <= 15);
        const QImage placeImg = basePicture(Side::Place, row, 2.0);
        const QImage partnerImg = basePicture(Side::Partner, row, 2.0);
        for (int i = 0; i < placeAtoms.size(); ++i) {
            const DrawnAtom a = atomNamed(Side::Place, row, placeAtoms[i]);
            const DrawnAtom b = atomNamed(Side::Partner, row, partnerAtoms[i]);
            QVERIFY(!a.name.isEmpty() && !b.name.isEmpty());
            const QPointF wa = a.at + pr.topLeft(), wb = b.at + qr.topLeft();
            QVERIFY2(qAbs(wa.y() - wb.y()) <= 1.5,
                     qPrintable(QStringLiteral("%1 at %2, %3 at %4")
                                    .arg(a.name).arg(wa.y()).arg(b.name).arg(wb.y())));
            // Each on its own side of the gap, no farther apart than the gap
            // and a few bond lengths.
            QVERIFY(wa.x() < pr.left() + pr.width() && wb.x() > qr.left());
            QVERIFY(wb.x() - wa.x() < gap + 4 * PictureScale);
            QVERIFY2(elementDrawnNear(placeImg, a.at, a.element), qPrintable(a.name));
            QVERIFY2(elementDrawnNear(partnerImg, b.at, b.element), qPrintable(b.name));
        }
    }

    // On the black pictures every atom, whatever its element, and every
    // name stand out at 4.5:1 or more (pure blue nitrogen had 2.4:1): the
    // most contrasting pixel of each atom's stick, and the name's white.
    void coloursReadOnBlack()
    {
        QMap<QString, double> weakest;
        for (int n = 1; n <= 4; ++n)
            for (Side side : {Side::Place, Side::Partner}) {
                const QImage img = basePicture(side, n, 1.0);
                for (const DrawnAtom& a : drawnAtoms(side, n)) {
                    const double c = strongestContrastNear(img, a.at, Qt::black, 1.0);
                    weakest[a.element] = std::min(weakest.value(a.element, 21.0), c);
                    QVERIFY2(c >= 4.5, qPrintable(QStringLiteral("%1 of %2: %3:1")
                                                      .arg(a.name, moleculeName(side, n))
                                                      .arg(c)));
                }
                double name = 1;
                const QRect r = nameRect(side, n);
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x = r.left(); x <= r.right(); ++x)
                        name = std::max(name, contrastRatio(img.pixelColor(x, y), Qt::black));
                QVERIFY2(name >= 4.5, qPrintable(frenchName(side, n)));
            }
        QCOMPARE(weakest.keys(), (QStringList{"C", "H", "N", "O"}));
    }

    // The two names of a row stand on one line of the window.
    void namesOfARowAreLevel()
    {
        for (int n = 1; n <= 4; ++n) {
            const QRect place = nameRect(Side::Place, n).translated(placeRect(n).topLeft());
            const QRect partner = nameRect(Side::Partner, n).translated(partnerRect(n).topLeft());
            QCOMPARE(place.top(), partner.top());
            QCOMPARE(place.height(), partner.height());
        }
    }

    // Held against a thymine, a guanine puts an oxygen in front of an
    // oxygen: the topmost atoms of both pairing edges are O6 and O4, level
    // when the two N-H of the middle face each other.
    void guanineAgainstThymineShowsTwoOxygens_data()
    {
        QTest::addColumn<int>("looseBase");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("looseOxygen");
        QTest::addColumn<QString>("looseMiddle");
        QTest::addColumn<QString>("fixedOxygen");
        QTest::addColumn<QString>("fixedMiddle");
        QTest::newRow("loose guanine, fixed thymine") << 4 << 2 << "O6" << "N1" << "O4" << "N3";
        QTest::newRow("loose thymine, fixed guanine") << 1 << 3 << "O4" << "N3" << "O6" << "N1";
    }
    void guanineAgainstThymineShowsTwoOxygens()
    {
        QFETCH(int, looseBase);
        QFETCH(int, row);
        QFETCH(QString, looseOxygen);
        QFETCH(QString, looseMiddle);
        QFETCH(QString, fixedOxygen);
        QFETCH(QString, fixedMiddle);
        const DrawnAtom lo = atomNamed(Side::Place, looseBase, looseOxygen);
        const DrawnAtom lm = atomNamed(Side::Place, looseBase, looseMiddle);
        const DrawnAtom fo = atomNamed(Side::Partner, row, fixedOxygen);
        const DrawnAtom fm = atomNamed(Side::Partner, row, fixedMiddle);
        QCOMPARE(lo.element, QStringLiteral("O"));
        QCOMPARE(fo.element, QStringLiteral("O"));
        QVERIFY(lo.at.y() < lm.at.y() && fo.at.y() < fm.at.y());
        // The middles aligned: the oxygens are level too.
        const qreal shift = fm.at.y() - lm.at.y();
        QVERIFY(qAbs(lo.at.y() + shift - fo.at.y()) <= 3.0);
        // Nothing of either edge lies above the two oxygens.
        for (const DrawnAtom& a : drawnAtoms(Side::Place, looseBase))
            if (a.element != QLatin1String("H") && a.at.x() > lm.at.x())
                QVERIFY2(a.at.y() >= lo.at.y() - 0.5, qPrintable(a.name));
        for (const DrawnAtom& a : drawnAtoms(Side::Partner, row))
            if (a.element != QLatin1String("H") && a.at.x() < fm.at.x())
                QVERIFY2(a.at.y() >= fo.at.y() - 0.5, qPrintable(a.name));
    }
};

QTEST_MAIN(TestPairing)
#include "tst_pairing.moc"
