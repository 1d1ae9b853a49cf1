// SPDX-License-Identifier: GPL-3.0-or-later
// The pairing exercise through its real window: mouse drags on the loose
// base delivered by the window (so the press grabs the mouse as for a
// pupil), the message window answered with a key, the structure viewer.
#define QTEST_QPA_MOUSE_HANDLING
#include "complementarity/basepictures.h"
#include "complementarity/pairing.h"
#include "complementarity/ucompl.h"

#include "shell/startup.h"
#include "common/umessa.h"
#include "structure/ustruct.h"

#include "platform/system/screen.h"
#include "support/keyboard.h"

#include <QMenuBar>
#include <QtTest>

using namespace appariement;

Q_DECLARE_METATYPE(appariement::Message)

namespace {

// Answers the modal windows the exercise opens: notes the message window's
// text and closes it with Esc; notes the structure viewer's page and whether
// the exercise was hidden meanwhile, and closes it.
class Answerer : public QObject {
public:
    QStringList messages;
    // For each message: the window, and the screen rectangles of the loose
    // base and of every fixed base, as they were while it was shown.
    struct Scene {
        QRect message, loose;
        QList<QRect> fixed;
    };
    QList<Scene> scenes;
    QList<int> viewerPages;
    bool exerciseHiddenUnderViewer = true;
    bool keyFailed = false;

    Answerer()
    {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start();
    }

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == FormMessage && FormMessage->isVisible()) {
            if (tries_++ == 0) {
                messages << FormMessage->Label1->Caption();
                const auto onScreen = [](QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
                scenes << Scene{FormMessage->frameGeometry(), onScreen(FormCompl->IB),
                                {onScreen(FormCompl->Image1), onScreen(FormCompl->Image2),
                                 onScreen(FormCompl->Image3), onScreen(FormCompl->Image4)}};
            } else if (tries_ > 30) {
                keyFailed = true;
                FormMessage->Close();
                return;
            }
            QTest::keyClick(keyTarget(FormMessage),
                            Qt::Key_Escape);
            // The exercise may show the window again before the next tick.
            if (!FormMessage->isVisible())
                tries_ = 0;
            return;
        }
        tries_ = 0;
        if (modal == FormStruct && FormStruct->isVisible()) {
            viewerPages << FormStruct->Tab->PageIndex();
            exerciseHiddenUnderViewer = exerciseHiddenUnderViewer && !FormCompl->isVisible();
            FormStruct->Close();
        }
    }
    QTimer timer_;
    int tries_ = 0;
};

// Opens the exercise as the main menu does and runs `body` inside it; the
// window is closed afterwards if the body left it open.
void inExercise(const std::function<void()>& body)
{
    QTimer::singleShot(0, FormCompl, [&] {
        body();
        if (FormCompl->isVisible())
            FormCompl->Close();
    });
    FormCompl->ShowModal();
}

QWidget* client() { return FormCompl->client(); }

// Whether a pixel in the colour of a nitrogen (blue) or an oxygen (red)
// lies within 2 pixels of `at` in the grabbed window.
bool elementShownNear(const QImage& shot, QPoint at, const QString& element)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint p = at + QPoint(dx, dy);
            if (!shot.rect().contains(p))
                continue;
            // Nitrogen a light blue (80, 130, 255), oxygen a red.
            const QColor c = shot.pixelColor(p);
            if (element == QLatin1String("N") ? c.blue() > 180 && c.red() < 120 && c.green() < 180
                                              : c.red() > 180 && c.green() < 80 && c.blue() < 80)
                return true;
        }
    return false;
}

// A pupil's drag: presses `button` on the loose base at `grab` (in the
// base's own coordinates), moves the mouse by `by` in a few steps and
// releases it there.
void drag(QPoint by, Qt::MouseButton button = Qt::LeftButton, QPoint grab = QPoint(10, 10))
{
    const QPoint start = FormCompl->IB->pos() + grab;
    QTest::mousePress(client(), button, {}, start);
    const int steps = 4;
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(client(), start + by * i / steps);
    QTest::mouseRelease(client(), button, {}, start + by);
}

// Drags the loose base so that its top-left corner lands on `to`.
void dragTo(QPoint to, Qt::MouseButton button = Qt::LeftButton)
{
    drag(to - FormCompl->IB->pos(), button);
}

void placeCurrentBase() { dragTo(placeRect(BaseCourante).topLeft()); }

}  // namespace

class TestComplWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ui::Screen::overrideSize(1024, 768);
        shell::CreateApplicationForms();
        // The pictures cost milliseconds each: none is drawn at start-up.
        QVERIFY(!FormCompl->picturesLoaded());
        QVERIFY(FormCompl->Image1->Picture().isNull());
    }

    void windowLayout()
    {
        QCOMPARE(FormCompl->ClientWidth(), 640);
        QCOMPARE(FormCompl->ClientHeight(), 460);
        QVERIFY(FormCompl->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(FormCompl->client()->colour(), ui::clBlack);
        QCOMPARE(FormCompl->Bevel1->geometry(), QRect(2, 2, 223, 119));
        QCOMPARE(FormCompl->Panel1->geometry(), QRect(16, 248, 185, 185));
        QCOMPARE(FormCompl->Label1->geometry(), QRect(8, 8, 169, 52));
        QCOMPARE(FormCompl->Label1->text(),
                 QStringLiteral("Consigne : faire glisser la base en face de celle qui lui est "
                                "complémentaire."));
        QVERIFY(FormCompl->Label1->wordWrap());
        QCOMPARE(FormCompl->Label1->font().pixelSize(), 13);

        struct B {
            ui::Button* button;
            QRect geometry;
            const char* text;
            const char* hint;
            bool enabled;
        };
        const B buttons[] = {
            {FormCompl->ButSchema, {16, 80, 153, 22}, "Schéma de synthèse",
             "Etudier le schéma de synthèse", false},
            {FormCompl->ButRetry, {16, 112, 153, 22}, "Recommencer", "Recommencer l'exercice",
             false},
            {FormCompl->ButQuit, {16, 152, 153, 22}, "Quitter", "Revenir au menu principal", true},
        };
        for (const B& b : buttons) {
            QCOMPARE(b.button->parentWidget(), FormCompl->Panel1);
            QCOMPARE(b.button->geometry(), b.geometry);
            QCOMPARE(b.button->text(), QString::fromUtf8(b.text));
            QCOMPARE(b.button->toolTip(), QString::fromUtf8(b.hint));
            QCOMPARE(b.button->isEnabled(), b.enabled);
            QVERIFY(!b.button->icon().isNull());
        }

        // One title in the bar; the four operations in a menu never shown.
        QList<QAction*> shown;
        for (QAction* a : FormCompl->menuBar()->actions())
            if (a->isVisible())
                shown << a;
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0]->text(), QStringLiteral("&Quitter"));
        QCOMPARE(FormCompl->Quitter1->ShortCut(), QKeySequence(Qt::Key_Escape));
        // The title shows its small icon and, beside it, its text.
        QVERIFY(!shown[0]->icon().isNull());
        const QFontMetrics fm(FormCompl->menuBar()->font());
        QVERIFY(FormCompl->menuBar()->actionGeometry(shown[0]).width()
                > 16 + fm.horizontalAdvance(QStringLiteral("Quitter")));
        QVERIFY(!FormCompl->menuBar()->actions().contains(FormCompl->Ranger1->displayAction()));
        QStringList ranger;
        for (ui::MenuItem* m : FormCompl->Ranger1->items())
            ranger << m->Caption();
        QCOMPARE(ranger, (QStringList{"Depart", "Suivant", "Verifier", "Figer"}));

        // Stacking, bottom to top: the pictures, the loose base, the panel.
        const QObjectList order = client()->children();
        const auto level = [&](QObject* o) { return order.indexOf(o); };
        const QList<QWidget*> below = {FormCompl->Bevel1, FormCompl->Image1, FormCompl->Image4,
                                       FormCompl->IB1, FormCompl->IB4};
        for (QWidget* w : below)
            QVERIFY(level(w) < level(FormCompl->IB));
        QVERIFY(level(FormCompl->IB) < level(FormCompl->Panel1));
        QCOMPARE(FormCompl->IB->cursor().shape(), Qt::PointingHandCursor);
        for (int n = 1; n <= 4; ++n) {
            QCOMPARE(FormCompl->placeImage(n)->geometry(), placeRect(n));
        }
        QCOMPARE(FormCompl->Image1->geometry(), partnerRect(1));
        QCOMPARE(FormCompl->Image2->geometry(), partnerRect(2));
        QCOMPARE(FormCompl->Image3->geometry(), partnerRect(3));
        QCOMPARE(FormCompl->Image4->geometry(), partnerRect(4));
    }

    void openingStartsWithBaseOne()
    {
        QPoint where;
        inExercise([&] {
            where = FormCompl->pos();
            QVERIFY(FormCompl->picturesLoaded());
            QCOMPARE(BaseCourante, 1);
            QVERIFY(!GlissementEnCours);
            QCOMPARE(FormCompl->IB->geometry(), QRect(8, 8, 177, 105));
            QVERIFY(FormCompl->IB->isVisible());
            QCOMPARE(FormCompl->IB->Picture(), FormCompl->IB1->Picture());
            QCOMPARE(FormCompl->IB1->Picture().devicePixelRatio(), 2.0);
            for (int n = 1; n <= 4; ++n)
                QVERIFY(!FormCompl->placeImage(n)->isVisible());
            for (ui::Image* img : {FormCompl->Image1, FormCompl->Image2, FormCompl->Image3,
                                    FormCompl->Image4}) {
                QVERIFY(img->isVisible());
                QCOMPARE(img->Picture().deviceIndependentSize().toSize(), img->size());
            }
        });
        QCOMPARE(where, QPoint((1024 - FormCompl->Width()) / 2, (768 - FormCompl->Height()) / 2));
    }

    // A release with the left edge at 200 is no drop; at 201 it is judged.
    void releaseThreshold_data()
    {
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<bool>("judged");
        QTest::addColumn<bool>("placed");
        QTest::newRow("left 200, at the right height: not judged") << QPoint(200, 2) << false << false;
        QTest::newRow("left 200, far off: not judged") << QPoint(200, 300) << false << false;
        QTest::newRow("left 201, 29 px low: placed") << QPoint(201, 31) << true << true;
        QTest::newRow("left 201, 30 px low: wrong") << QPoint(201, 32) << true << false;
    }
    void releaseThreshold()
    {
        QFETCH(QPoint, to);
        QFETCH(bool, judged);
        QFETCH(bool, placed);
        Answerer answers;
        inExercise([&] {
            // A mouse moving over the base with no button pressed moves nothing.
            QTest::mouseMove(client(), FormCompl->IB->pos() + QPoint(30, 30));
            QCOMPARE(FormCompl->IB->pos(), QPoint(8, 8));
            dragTo(to);
            QVERIFY(!GlissementEnCours);
            if (!judged) {
                QCOMPARE(FormCompl->IB->pos(), to);
                QVERIFY(answers.messages.isEmpty());
                QCOMPARE(BaseCourante, 1);
                // It can be picked up again from there.
                dragTo(QPoint(232, 2));
                QCOMPARE(BaseCourante, 2);
            } else if (placed) {
                QVERIFY(answers.messages.isEmpty());
                QVERIFY(FormCompl->IB1->isVisible());
                QCOMPARE(BaseCourante, 2);
                QCOMPARE(FormCompl->IB->geometry(), QRect(QPoint(4, 4), placeRect(2).size()));
                QCOMPARE(FormCompl->IB->Picture(), FormCompl->IB2->Picture());
            } else {
                // In front of adenine, its partner, only too low.
                QCOMPARE(answers.messages, QStringList{messageText(Message::M5)});
                QCOMPARE(FormCompl->IB->pos(), QPoint(8, 8));
                QCOMPARE(BaseCourante, 1);
                QVERIFY(!FormCompl->IB1->isVisible());
            }
        });
        QVERIFY(!answers.keyFailed);
    }

    // A wrong drop explains itself: in front of its own partner but 30 px or
    // more off, the base is said to be the right one, to be put exactly in
    // place; elsewhere the bases' chemistry is the reason.  Either way the
    // base goes back to its start and waits to be placed again.
    void wrongDropExplained_data()
    {
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<Message>("message");
        QTest::newRow("thymine 45 px low, in front of adenine") << QPoint(232, 47) << Message::M5;
        QTest::newRow("thymine 30 px low, far right") << QPoint(279, 32) << Message::M5;
        QTest::newRow("thymine in front of thymine") << QPoint(232, 122) << Message::M2;
        QTest::newRow("thymine in front of guanine") << QPoint(232, 226) << Message::M4;
        QTest::newRow("thymine in front of cytosine") << QPoint(232, 336) << Message::M6;
        QTest::newRow("thymine below the rows") << QPoint(232, 390) << Message::M7;
    }
    void wrongDropExplained()
    {
        QFETCH(QPoint, to);
        QFETCH(Message, message);
        Answerer answers;
        inExercise([&] {
            dragTo(to);
            QCOMPARE(answers.messages, QStringList{messageText(message)});
            QCOMPARE(FormCompl->IB->pos(), QPoint(8, 8));
            QVERIFY(FormCompl->IB->isVisible());
            QCOMPARE(FormCompl->IB->Picture(), FormCompl->IB1->Picture());
            QCOMPARE(BaseCourante, 1);
            QVERIFY(!FormCompl->IB1->isVisible());
            QVERIFY(!FormCompl->ButRetry->isEnabled());
            // Put exactly in place, the same base is then accepted.
            placeCurrentBase();
            QCOMPARE(BaseCourante, 2);
            QVERIFY(FormCompl->IB1->isVisible());
            QCOMPARE(answers.messages.size(), 1);
        });
        QVERIFY(!answers.keyFailed);
    }

    // Each base dropped in front of each row, exactly and a little low, and
    // below every row: the explanation never covers the base dropped nor
    // the fixed base it faces, on a small screen and a large one.
    void messageLeavesBothBasesInSight_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1024 x 768") << QSize(1024, 768);
        QTest::newRow("1920 x 1080") << QSize(1920, 1080);
        QTest::newRow("1280 x 720") << QSize(1280, 720);
    }
    void messageLeavesBothBasesInSight()
    {
        QFETCH(QSize, screen);
        ui::Screen::overrideSize(screen.width(), screen.height());
        Answerer answers;
        QList<int> faced;  // the row each message speaks of, 0 for none
        inExercise([&] {
            for (int n = 1; n <= 4; ++n) {
                for (int q = 1; q <= 5; ++q) {
                    const QList<int> tops = q > 4 ? QList<int>{390}
                                                  : QList<int>{alignedTop(n, q), alignedTop(n, q) + Tolerance + 5};
                    for (int top : tops) {
                        if (q == n && top == alignedTop(n, q))
                            continue;
                        dragTo(QPoint(placeRect(n).left(), top));
                        faced << (q > 4 ? 0 : q);
                        QCOMPARE(BaseCourante, n);
                    }
                }
                placeCurrentBase();
            }
        });
        ui::Screen::overrideSize(1024, 768);
        QVERIFY(!answers.keyFailed);
        QCOMPARE(answers.scenes.size(), faced.size() + 1);  // and the Bravo
        for (int i = 0; i < faced.size(); ++i) {
            const Answerer::Scene& s = answers.scenes[i];
            const auto text = [](const QRect& r) {
                return QStringLiteral("(%1, %2) %3 x %4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
            };
            const QString what = QStringLiteral("%1: message at %2, loose base at %3")
                                     .arg(answers.messages[i].section(QLatin1Char('\r'), 2), text(s.message),
                                          text(s.loose));
            QVERIFY2(QRect(QPoint(0, 0), screen).contains(s.message), qPrintable(what));
            QVERIFY2(!s.message.intersects(s.loose), qPrintable(what));
            if (faced[i])
                QVERIFY2(!s.message.intersects(s.fixed[faced[i] - 1]), qPrintable(what));
        }
    }

    // Let go under the panel, where it could not be grabbed again, the base
    // goes back to its start without a verdict.
    void baseLostUnderThePanelComesBack()
    {
        Answerer answers;
        inExercise([&] {
            dragTo(QPoint(20, 260));
            QCOMPARE(FormCompl->IB->pos(), QPoint(8, 8));
            QVERIFY(answers.messages.isEmpty());
            QCOMPARE(BaseCourante, 1);
            dragTo(QPoint(150, 200));
            QCOMPARE(FormCompl->IB->pos(), QPoint(150, 200));
        });
    }

    void anyButtonDrags_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("left") << int(Qt::LeftButton);
        QTest::newRow("right") << int(Qt::RightButton);
        QTest::newRow("middle") << int(Qt::MiddleButton);
    }
    void anyButtonDrags()
    {
        QFETCH(int, button);
        inExercise([&] {
            dragTo(QPoint(150, 60), Qt::MouseButton(button));
            QCOMPARE(FormCompl->IB->pos(), QPoint(150, 60));
            dragTo(placeRect(1).topLeft(), Qt::MouseButton(button));
            QCOMPARE(BaseCourante, 2);
            QVERIFY(FormCompl->IB1->isVisible());
        });
    }

    // Once the base's right edge has passed x = 456, it goes no further
    // right; up, down and left still work.
    void rightHandLimit()
    {
        inExercise([&] {
            const QPoint grab(10, 10);
            QPoint cursor = FormCompl->IB->pos() + grab;
            QTest::mousePress(client(), Qt::LeftButton, {}, cursor);
            auto moveBy = [&](QPoint d) {
                cursor += d;
                QTest::mouseMove(client(), cursor);
            };
            moveBy(QPoint(271, 0));
            QCOMPARE(FormCompl->IB->pos(), QPoint(279, 8));
            moveBy(QPoint(5, 0));  // the step that crosses the limit is taken whole
            QCOMPARE(FormCompl->IB->pos(), QPoint(284, 8));
            moveBy(QPoint(6, 7));
            QCOMPARE(FormCompl->IB->pos(), QPoint(284, 15));
            moveBy(QPoint(40, -3));
            QCOMPARE(FormCompl->IB->pos(), QPoint(284, 12));
            // Back left of the grab point, the base follows again.
            moveBy(QPoint(-60, 0));
            QCOMPARE(FormCompl->IB->pos(), QPoint(270, 12));
            QTest::mouseRelease(client(), Qt::LeftButton, {}, cursor);
            QCOMPARE(BaseCourante, 2);
        });
    }

    void wrongDropOfTheThirdBase()
    {
        Answerer answers;
        inExercise([&] {
            placeCurrentBase();
            placeCurrentBase();
            QCOMPARE(BaseCourante, 3);
            QCOMPARE(FormCompl->IB->pos(), QPoint(4, 4));
            // Cytosine in front of the fixed cytosine.
            dragTo(QPoint(232, placeRect(4).top()));
            QCOMPARE(answers.messages, QStringList{messageText(Message::M2)});
            QCOMPARE(BaseCourante, 3);
            QCOMPARE(FormCompl->IB->pos(), QPoint(8, 8));
            QVERIFY(FormCompl->IB->isVisible());
            QCOMPARE(FormCompl->IB->Picture(), FormCompl->IB3->Picture());
            QVERIFY(FormCompl->IB1->isVisible());
            QVERIFY(FormCompl->IB2->isVisible());
            QVERIFY(!FormCompl->IB3->isVisible());
            // Thymine's row: two pyrimidines.
            dragTo(QPoint(240, 110));
            QCOMPARE(answers.messages.last(), messageText(Message::M6));
        });
        QVERIFY(!answers.keyFailed);
    }

    void wholeExercise()
    {
        Answerer answers;
        inExercise([&] {
            for (int n = 1; n <= 4; ++n) {
                QCOMPARE(BaseCourante, n);
                QCOMPARE(FormCompl->IB->Picture(), FormCompl->placeImage(n)->Picture());
                placeCurrentBase();
                QVERIFY(FormCompl->placeImage(n)->isVisible());
            }
            QCOMPARE(answers.messages, QStringList{bravoText()});
            QVERIFY(!FormCompl->IB->isVisible());
            // Every nitrogen and oxygen of the eight bases shows in the
            // window where its picture puts it.
            const QImage shot = client()->grab().toImage();
            QCOMPARE(shot.size(), QSize(640, 460));
            for (int n = 1; n <= 4; ++n)
                for (Side side : {Side::Place, Side::Partner})
                    for (const DrawnAtom& a : drawnAtoms(side, n)) {
                        if (a.element != QLatin1String("N") && a.element != QLatin1String("O"))
                            continue;
                        const QRect r = side == Side::Place ? placeRect(n) : partnerRect(n);
                        QVERIFY2(elementShownNear(shot, (a.at + r.topLeft()).toPoint(), a.element),
                                 qPrintable(QStringLiteral("%1 of %2").arg(a.name, moleculeName(side, n))));
                    }
            QVERIFY(FormCompl->ButRetry->isEnabled());
            QVERIFY(FormCompl->ButSchema->isEnabled());

            // The summary diagram, and back to the finished exercise.
            QTest::mouseClick(FormCompl->ButSchema, Qt::LeftButton);
            QCOMPARE(answers.viewerPages, QList<int>{2});
            QVERIFY(answers.exerciseHiddenUnderViewer);
            QVERIFY(FormCompl->isVisible());
            QVERIFY(FormCompl->isActiveWindow());
            QVERIFY(!FormCompl->IB->isVisible());
            for (int n = 1; n <= 4; ++n)
                QVERIFY(FormCompl->placeImage(n)->isVisible());
            QVERIFY(FormCompl->ButRetry->isEnabled());

            QTest::mouseClick(FormCompl->ButRetry, Qt::LeftButton);
            QCOMPARE(BaseCourante, 1);
            QCOMPARE(FormCompl->IB->pos(), QPoint(8, 8));
            QVERIFY(FormCompl->IB->isVisible());
            QVERIFY(!FormCompl->ButRetry->isEnabled());
            QVERIFY(!FormCompl->ButSchema->isEnabled());
            for (int n = 1; n <= 4; ++n)
                QVERIFY(!FormCompl->placeImage(n)->isVisible());
        });
        QCOMPARE(answers.messages.size(), 1);
        QVERIFY(!answers.keyFailed);
    }

    void escQuitsAndReopeningStartsAgain()
    {
        inExercise([&] {
            placeCurrentBase();
            placeCurrentBase();
            QCOMPARE(BaseCourante, 3);
            QTest::keyClick(whenActive(FormCompl), Qt::Key_Escape);
            QVERIFY(!FormCompl->isVisible());
        });
        inExercise([&] {
            QCOMPARE(BaseCourante, 1);
            QCOMPARE(FormCompl->IB->pos(), QPoint(8, 8));
            QCOMPARE(FormCompl->IB->Picture(), FormCompl->IB1->Picture());
            QVERIFY(!FormCompl->IB1->isVisible());
            QVERIFY(!FormCompl->IB2->isVisible());
            QTest::mouseClick(FormCompl->ButQuit, Qt::LeftButton);
            QVERIFY(!FormCompl->isVisible());
        });
    }
};

QTEST_MAIN(TestComplWindow)
#include "tst_complwindow.moc"
