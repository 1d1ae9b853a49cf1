// SPDX-License-Identifier: GPL-3.0-or-later
// The pairing exercise done from the keyboard: the arrow keys move the loose
// base under the drag's rules (with Shift, from one row or column to the
// next), each move says where the base stands, Enter or the space bar let it
// go, and the drop is judged exactly as a mouse release at the same place.
#define QTEST_QPA_MOUSE_HANDLING
#include "complementarity/pairing.h"
#include "complementarity/ucompl.h"

#include "common/umessa.h"
#include "shell/startup.h"

#include "platform/accessibility/accessibility.h"
#include "platform/system/screen.h"
#include "support/keyboard.h"

#include <QtTest>

namespace {

QWidget* client() { return FormCompl->client(); }
// Waits for a window to be active: a key sent to nobody aborts the run.
QWidget* focused() { return keyTarget(); }

// What a drop leaves behind: the messages shown, the base being placed, the
// loose base's place and the bases shown in their places.
struct Outcome {
    QStringList messages;
    int base = 0;
    QPoint loose;
    bool looseShown = false;
    QList<bool> placed;
    bool operator==(const Outcome&) const = default;
};

QString show(const Outcome& o)
{
    QStringList placed;
    for (bool p : o.placed)
        placed << (p ? QStringLiteral("1") : QStringLiteral("0"));
    return QStringLiteral("base %1, loose %2 at (%3, %4), placed %5, messages [%6]")
        .arg(o.base)
        .arg(o.looseShown ? QStringLiteral("shown") : QStringLiteral("hidden"))
        .arg(o.loose.x())
        .arg(o.loose.y())
        .arg(placed.join(QString()), o.messages.join(QStringLiteral(" | ")));
}

// Notes each message window's text and closes it with Esc, as a pupil.
class Replies : public QObject {
public:
    QStringList texts;
    Replies()
    {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (QApplication::activeModalWidget() == FormMessage && FormMessage->isActiveWindow()) {
                texts << FormMessage->Label1->Caption();
                QTest::keyClick(keyTarget(FormMessage), Qt::Key_Escape);
            }
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

Outcome outcome(const Replies& r)
{
    return {r.texts, BaseCourante, FormCompl->IB->pos(), FormCompl->IB->isVisible(),
            {FormCompl->IB1->isVisible(), FormCompl->IB2->isVisible(), FormCompl->IB3->isVisible(),
             FormCompl->IB4->isVisible()}};
}

// Keys that move the loose base by (dx, dy), multiples of the small step:
// plain arrows, across first.
void moveByKeys(QPoint by)
{
    const int small = TFormCompl::KeyStep;
    for (auto [d, plus, minus] : {std::tuple{by.x(), Qt::Key_Right, Qt::Key_Left},
                                  std::tuple{by.y(), Qt::Key_Down, Qt::Key_Up}}) {
        const Qt::Key k = d >= 0 ? plus : minus;
        for (int i = 0; i < std::abs(d) / small; ++i)
            QTest::keyClick(focused(), k);
    }
}

// What the last key made the exercise say.
QString said() { return ui::lastAnnouncement(FormCompl->IB); }
const QString CanBeDropped = QStringLiteral("peut être déposée");

// A pupil's drag with the mouse, the base's corner landing on `to`.
void dragTo(QPoint to)
{
    const QPoint grab(10, 10);
    const QPoint start = FormCompl->IB->pos() + grab;
    const QPoint by = to - FormCompl->IB->pos();
    QTest::mousePress(client(), Qt::LeftButton, {}, start);
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(client(), start + by * i / 4);
    QTest::mouseRelease(client(), Qt::LeftButton, {}, start + by);
}

// Opens the exercise (which starts afresh) and runs `body` in it.
void inExercise(const std::function<void()>& body)
{
    QTimer::singleShot(0, FormCompl, [&] {
        // Offscreen, a window shown again while its platform window kept the
        // input focus is not told it is active: the widgets' side is set
        // here as a window manager would.
        if (QTest::qWaitForWindowActive(FormCompl) && !FormCompl->isActiveWindow())
            QApplication::setActiveWindow(FormCompl);
        if (FormCompl->isActiveWindow())
            body();
        else
            QTest::qFail("the exercise never became active", __FILE__, __LINE__);
        if (FormCompl->isVisible())
            FormCompl->Close();
    });
    FormCompl->ShowModal();
}

} // namespace

class TestKeyboardPairing : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ui::Screen::overrideSize(1024, 768);
        shell::CreateApplicationForms();
    }

    // The loose base has the focus from the start, and after each new base.
    void focusOnTheLooseBase()
    {
        inExercise([] {
            QCOMPARE(focused(), static_cast<QWidget*>(FormCompl->IB));
            moveByKeys(QPoint(220, 20)); // thymine to (228, 28): its place
            QTest::keyClick(focused(), Qt::Key_Return);
            QCOMPARE(BaseCourante, 2);
            QCOMPARE(focused(), static_cast<QWidget*>(FormCompl->IB));
        });
    }

    // Where the keys take base 1, and what Enter or space then does.
    void keys_data()
    {
        QTest::addColumn<QPoint>("by");
        QTest::addColumn<int>("dropKey");
        QTest::addColumn<QPoint>("landed");
        QTest::addColumn<int>("baseAfter");
        QTest::addColumn<QString>("message");
        const QString none;
        const QString m5 = appariement::messageText(appariement::Message::M5);
        const QString m4 = appariement::messageText(appariement::Message::M4);
        QTest::newRow("in place (top 28, 26 from its place), Enter") << QPoint(200, 20) << int(Qt::Key_Return)
                                                                    << QPoint(208, 28) << 2 << none;
        QTest::newRow("in place, the space bar") << QPoint(200, 20) << int(Qt::Key_Space) << QPoint(208, 28) << 2
                                                 << none;
        QTest::newRow("in place, keypad Enter") << QPoint(200, 20) << int(Qt::Key_Enter) << QPoint(208, 28) << 2
                                                << none;
        QTest::newRow("top 32, 30 from its place: the right base, back to the start")
            << QPoint(200, 24) << int(Qt::Key_Return) << QPoint(8, 8) << 1 << m5;
        QTest::newRow("in front of guanine (top 200): M4") << QPoint(200, 192) << int(Qt::Key_Return) << QPoint(8, 8)
                                                         << 1 << m4;
        QTest::newRow("left edge at 200: no drop, the base stays")
            << QPoint(192, 0) << int(Qt::Key_Return) << QPoint(200, 8) << 1 << none;
        QTest::newRow("right-hand limit: past 279 no further right")
            << QPoint(400, 0) << 0 << QPoint(280, 8) << 1 << none;
        QTest::newRow("the window's edge stops the base") << QPoint(-40, -40) << 0 << QPoint(0, 0) << 1 << none;
    }
    void keys()
    {
        QFETCH(QPoint, by);
        QFETCH(int, dropKey);
        QFETCH(QPoint, landed);
        QFETCH(int, baseAfter);
        QFETCH(QString, message);
        Replies replies;
        inExercise([&] {
            moveByKeys(by);
            if (dropKey)
                QTest::keyClick(focused(), Qt::Key(dropKey));
            if (baseAfter == 1)
                QCOMPARE(FormCompl->IB->pos(), landed);
            QCOMPARE(BaseCourante, baseAfter);
            QCOMPARE(FormCompl->IB1->isVisible(), baseAfter == 2);
        });
        QCOMPARE(replies.texts, message.isEmpty() ? QStringList() : QStringList{message});
    }

    // A keyboard drop and a mouse release at the same place give the same
    // verdict, message and state, for each base in turn.
    void keyboardDropIsAMouseRelease_data()
    {
        QTest::addColumn<QList<QPoint>>("drops");
        QTest::newRow("the four bases in their places")
            << QList<QPoint>{{228, 8}, {244, 124}, {228, 228}, {228, 336}};
        QTest::newRow("each base in front of every wrong row")
            << QList<QPoint>{{228, 124}, {228, 228}, {228, 336}, {228, 8}, {244, 8}, {244, 228}, {244, 336},
                             {244, 124}, {228, 8}, {228, 124}, {228, 336}, {228, 228}, {228, 8},
                             {228, 124}, {228, 228}, {228, 336}};
        QTest::newRow("no drop at left 200, then a drop from there")
            << QList<QPoint>{{200, 8}, {208, 8}};
        QTest::newRow("too low and too high") << QList<QPoint>{{208, 40}, {248, 0}, {208, 32}, {208, 28}};
    }
    void keyboardDropIsAMouseRelease()
    {
        QFETCH(QList<QPoint>, drops);
        const auto run = [&](bool keyboard) {
            QList<Outcome> out;
            Replies replies;
            inExercise([&] {
                for (const QPoint& to : drops) {
                    if (!FormCompl->IB->isVisible())
                        break;
                    if (keyboard) {
                        // After a message, the keys go to the exercise once
                        // it is active again.
                        QTRY_VERIFY(FormCompl->isActiveWindow() && focused() == FormCompl->IB);
                        moveByKeys(to - FormCompl->IB->pos());
                        QCOMPARE(FormCompl->IB->pos(), to);
                        QTest::keyClick(focused(), Qt::Key_Return);
                    } else {
                        dragTo(to);
                    }
                    out << outcome(replies);
                }
            });
            return out;
        };
        const QList<Outcome> byKeys = run(true);
        const QList<Outcome> byMouse = run(false);
        QCOMPARE(byKeys.size(), drops.size());
        QCOMPARE(byMouse.size(), byKeys.size());
        for (int i = 0; i < byKeys.size(); ++i)
            QVERIFY2(byKeys[i] == byMouse[i],
                     qPrintable(QStringLiteral("drop %1: keys %2; mouse %3").arg(i).arg(show(byKeys[i]), show(byMouse[i]))));
    }

    // Shift and the arrows go from stop to stop: one press to the drop
    // column, one per row down; there each base stands exactly in front of
    // the row's fixed base, is said to be ready, and is judged on the pair
    // alone: the right one placed, any other told why it cannot pair.
    void shiftGoesFromRowToRow_data()
    {
        QTest::addColumn<int>("row");
        for (int q = 1; q <= 4; ++q)
            QTest::addRow("row %d", q) << q;
    }
    void shiftGoesFromRowToRow()
    {
        QFETCH(int, row);
        Replies replies;
        inExercise([&] {
            for (int n = 1; n <= 4; ++n) {
                QTRY_VERIFY(FormCompl->isActiveWindow() && focused() == FormCompl->IB);
                QCOMPARE(BaseCourante, n);
                QTest::keyClick(focused(), Qt::Key_Right, Qt::ShiftModifier);
                QCOMPARE(FormCompl->IB->x(), appariement::placeRect(n).left());
                // Down to the last row and back up to this one: 3 + (4 - row)
                // presses at most.
                for (int i = 0; i < 3; ++i)
                    QTest::keyClick(focused(), Qt::Key_Down, Qt::ShiftModifier);
                QCOMPARE(FormCompl->IB->y(), appariement::alignedTop(n, 4));
                for (int q = 4; q > row; --q)
                    QTest::keyClick(focused(), Qt::Key_Up, Qt::ShiftModifier);
                QCOMPARE(FormCompl->IB->y(), appariement::alignedTop(n, row));
                QVERIFY2(said().contains(CanBeDropped), qPrintable(said()));
                const int messages = replies.texts.size();
                QTest::keyClick(focused(), Qt::Key_Return);
                if (n == row) {
                    QVERIFY(FormCompl->placeImage(n)->isVisible());
                    // No explanation (only the end's Bravo after the last).
                    QCOMPARE(replies.texts.mid(messages), n == 4 ? QStringList{appariement::bravoText()} : QStringList());
                    // The rest of the exercise: each base straight to its place.
                    for (int next = n + 1; next <= 4; ++next) {
                        QTRY_VERIFY(FormCompl->isActiveWindow() && focused() == FormCompl->IB);
                        QTest::keyClick(focused(), Qt::Key_Right, Qt::ShiftModifier);
                        for (int q = 1; q < next; ++q)
                            QTest::keyClick(focused(), Qt::Key_Down, Qt::ShiftModifier);
                        QVERIFY2(said().contains(CanBeDropped), qPrintable(said()));
                        QTest::keyClick(focused(), Qt::Key_Return);
                        QVERIFY(FormCompl->placeImage(next)->isVisible());
                    }
                    break;
                }
                QCOMPARE(replies.texts.size(), messages + 1);
                const QString why = replies.texts.last();
                QCOMPARE(why, appariement::messageText(appariement::messageFor(n, row)));
                QVERIFY(why.startsWith(QStringLiteral("Mauvaise réponse !")));
                QCOMPARE(BaseCourante, n);
                // The base is back at its start: placed now, on to the next.
                QTRY_VERIFY(FormCompl->isActiveWindow() && focused() == FormCompl->IB);
                QTest::keyClick(focused(), Qt::Key_Right, Qt::ShiftModifier);
                for (int q = 1; q < n; ++q)
                    QTest::keyClick(focused(), Qt::Key_Down, Qt::ShiftModifier);
                QTest::keyClick(focused(), Qt::Key_Return);
                QVERIFY(FormCompl->placeImage(n)->isVisible());
            }
            QVERIFY(!FormCompl->IB->isVisible());
        });
        QCOMPARE(replies.texts.last(), appariement::bravoText());
    }

    // A pupil who listens: small steps down (or up) until the base is said
    // to be ready, then Enter; every base, on its row, from above and from
    // below.  Each step says where the base stands, never more; one step
    // before it is said, the base is not yet where a drop is accepted.
    void droppedWhenToldOnEveryRow_data()
    {
        QTest::addColumn<bool>("fromBelow");
        QTest::newRow("coming down to each row") << false;
        QTest::newRow("coming up to each row") << true;
    }
    void droppedWhenToldOnEveryRow()
    {
        QFETCH(bool, fromBelow);
        Replies replies;
        inExercise([&] {
            for (int n = 1; n <= 4; ++n) {
                QTRY_VERIFY(FormCompl->isActiveWindow() && focused() == FormCompl->IB);
                QCOMPARE(BaseCourante, n);
                while (!appariement::isDrop(FormCompl->IB->x())) {
                    QTest::keyClick(focused(), Qt::Key_Right);
                    QVERIFY2(!said().contains(QStringLiteral("Consigne")) && !said().contains(QStringLiteral("Flèches")),
                             qPrintable(said()));
                }
                if (fromBelow) // to the bottom of the window first
                    for (int i = 0; i < 120; ++i)
                        QTest::keyClick(focused(), Qt::Key_Down);
                const Qt::Key toward = fromBelow ? Qt::Key_Up : Qt::Key_Down;
                // Ready in front of its own row (rows on the way are passed).
                const QString row = QStringLiteral("ligne %1 ").arg(n);
                const auto ready = [&] { return said().contains(CanBeDropped) && said().contains(row); };
                int presses = 0;
                QString before;
                while (!ready() && presses++ < 120) {
                    before = said();
                    QTest::keyClick(focused(), toward);
                }
                QVERIFY2(ready(), qPrintable(said()));
                // One step back, the drop would not have been accepted, and
                // the base was said to need moving that way.  (Thymine
                // starts in front of its row: nothing to come down to.)
                if (presses > 0) {
                    const int top = FormCompl->IB->y();
                    QVERIFY(!appariement::check(n, top + (fromBelow ? 1 : -1) * TFormCompl::KeyStep).correct);
                    QVERIFY2(before.contains(fromBelow ? QStringLiteral("à monter") : QStringLiteral("à descendre")),
                             qPrintable(before));
                }
                QTest::keyClick(focused(), Qt::Key_Return);
                QVERIFY2(FormCompl->placeImage(n)->isVisible(), qPrintable(replies.texts.join(QLatin1Char('|'))));
            }
        });
        QCOMPARE(replies.texts, QStringList{appariement::bravoText()});
    }

    // Keys do nothing while the mouse holds the base, and Esc still closes
    // the window.
    void mouseHoldsTheBase()
    {
        inExercise([] {
            const QPoint start = FormCompl->IB->pos() + QPoint(10, 10);
            QTest::mousePress(client(), Qt::LeftButton, {}, start);
            QTest::keyClick(focused(), Qt::Key_Right, Qt::ShiftModifier);
            QTest::keyClick(focused(), Qt::Key_Return);
            QCOMPARE(FormCompl->IB->pos(), QPoint(8, 8));
            QTest::mouseRelease(client(), Qt::LeftButton, {}, start);
            QTest::keyClick(focused(), Qt::Key_Escape);
            QVERIFY(!FormCompl->isVisible());
        });
    }
};

QTEST_MAIN(TestKeyboardPairing)
#include "tst_keyboardpairing.moc"
