// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the nine windows, their order, their properties, and the end of
// the program when the main window closes.
#include "shell/Noir.h"
#include "common/icon.h"
#include "shell/startup.h"
#include "common/uespace.h"
#include "common/umessa.h"

#include "complementarity/ucompl.h"
#include "structure/ustruct.h"
#include "transcription/Utrans.h"
#include "translation/Uquest.h"
#include "translation/Utrad.h"
#include "translation/ucode.h"

#include "platform/widgets/application.h"
#include "platform/system/screen.h"
#include "support/modalhelper.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

using namespace ui;

// Creates the program's windows once and checks them first as they were made, then as they are
// shown, and last as the program ends. The order of the slots matters: visibility, placement and
// the empty hand-off are read before any test moves or opens a window. The tables of windows hold
// pointers to the global forms, which is possible because Qt Test calls a _data function only
// after initTestCase. The closing test runs the real event loop to its end and so stands last.
class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Comes before the creation, since the positions checked later are worked out from a
        // screen of 1024 by 768.
        Screen::overrideSize(1024, 768);
        shell::CreateApplicationForms();
    }

    void nineWindowsInTheirOrder()
    {
        const QList<Form*> expected = {FormNoir, FormTrad, FormTrans, FormQuestion, FormStruct,
                                       FormCompl, FormMessage, FormEspace, FormCode};
        // Comparing the lists checks number, identity and order at once: a window added, missing
        // or created out of turn fails here.
        QCOMPARE(Application::forms(), expected);
        QCOMPARE(Form::mainForm(), FormNoir);
        QCOMPARE(Application::Title(), QStringLiteral("Transcription et traduction"));
        for (Form* f : expected)
            QVERIFY2(!f->isVisible(), qPrintable(f->Caption()));
    }

    // Two patterns run through the rows: the framed windows, FormQuestion and FormCode, are also
    // the ones that stay on top, and the font is either 13 pixels bold or 11 pixels regular. The
    // casts to Form* are needed because a streamed value must have exactly the type of its column.
    void windowProperties_data()
    {
        QTest::addColumn<Form*>("form");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("frameless");
        QTest::addColumn<bool>("onTop");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("fontPixels");
        QTest::addColumn<bool>("bold");
        QTest::newRow("FormNoir") << static_cast<Form*>(FormNoir) << QSize(1024, 768) << clNavy << true << false
                                  << "FormNoir" << 13 << true;
        QTest::newRow("FormTrad") << static_cast<Form*>(FormTrad) << QSize(644, 440) << clBlack << true << false
                                  << "Traduction de l'ARNm" << 13 << true;
        QTest::newRow("FormTrans") << static_cast<Form*>(FormTrans) << QSize(632, 406) << clBlack << true << false
                                   << "Transcription de l'ADN en ARNm" << 13 << true;
        QTest::newRow("FormQuestion") << static_cast<Form*>(FormQuestion) << QSize(553, 162) << clTeal << false
                                      << true << "Veuillez répondre à cette question S.V.P." << 13 << true;
        QTest::newRow("FormStruct") << static_cast<Form*>(FormStruct) << QSize(625, 465) << clWhite << true << false
                                    << "Structure des acides nucléiques" << 11 << false;
        QTest::newRow("FormCompl") << static_cast<Form*>(FormCompl) << QSize(640, 460) << clBlack << true << false
                                   << "Complémentarité des bases" << 11 << false;
        QTest::newRow("FormMessage") << static_cast<Form*>(FormMessage) << QSize(469, 180) << clTeal << true << false
                                     << "" << 11 << false;
        QTest::newRow("FormEspace") << static_cast<Form*>(FormEspace) << QSize(600, 43) << clTeal << true << false
                                    << "FormEspace" << 11 << false;
        QTest::newRow("FormCode") << static_cast<Form*>(FormCode) << QSize(400, 349) << clWhite << false << true
                                  << "Code génétique : correspondance codon <-> acide aminé" << 11 << false;
    }
    void windowProperties()
    {
        QFETCH(Form*, form);
        QFETCH(QSize, client);
        QFETCH(QColor, colour);
        QFETCH(bool, frameless);
        QFETCH(bool, onTop);
        QFETCH(QString, caption);
        QFETCH(int, fontPixels);
        QFETCH(bool, bold);
        // The client area leaves out the frame and title bar, so framed and frameless windows can
        // share one column.
        QCOMPARE(QSize(form->ClientWidth(), form->ClientHeight()), client);
        QCOMPARE(form->client()->colour(), colour);
        // The & gives a flags object; bool() turns it into the type of the column, as QCOMPARE
        // wants both sides alike.
        QCOMPARE(bool(form->windowFlags() & Qt::FramelessWindowHint), frameless);
        QCOMPARE(bool(form->windowFlags() & Qt::WindowStaysOnTopHint), onTop);
        QCOMPARE(form->Caption(), caption);
        // pixelSize() is -1 for a font set in points, so this also checks that the size was given
        // in pixels.
        QCOMPARE(form->font().pixelSize(), fontPixels);
        QCOMPARE(form->font().bold(), bold);
        // Liberation Sans is embedded: the font is really there.
        QCOMPARE(QFontInfo(form->font()).family(), QStringLiteral("Liberation Sans"));
    }

    void placementAtCreation()
    {
        QCOMPARE(QPoint(FormNoir->Left(), FormNoir->Top()), QPoint(0, 0));
        // With a width of 644 and a height of 440, for example, the corner is at (380 / 2, 328 /
        // 2) = (190, 164).
        QCOMPARE(FormTrad->Left(), (1024 - FormTrad->Width()) / 2);
        QCOMPARE(FormTrad->Top(), (768 - FormTrad->Height()) / 2);
        QCOMPARE(FormTrans->Left(), (1024 - FormTrans->Width()) / 2);
        QCOMPARE(FormTrans->Top(), (768 - FormTrans->Height()) / 2);
        // Not centred, unlike the two above: a window of 600 by 43 would then stand at (212, 362).
        QCOMPARE(QPoint(FormEspace->Left(), FormEspace->Top()), QPoint(134, 425));
        // Holds only while no transcription has been opened, as the menu's buttons set the tag and
        // a transcription can fill the hand-off.
        QCOMPARE(FormTrans->Tag, 0);
        QVERIFY(ARNmTransmis.isEmpty());
    }

    void accentsAreDrawnWithTheEmbeddedFont()
    {
        // "é" has glyphs of its own in the embedded font, not a fallback box.
        const QFontMetrics fm(makeFont(13, true));
        QVERIFY(fm.inFont(QChar(0x00E9)));
        QVERIFY(fm.inFont(QChar(0x00E8)));
        QVERIFY(fm.inFont(QChar(0x00EE)));
        // The accent must not widen the letter; a substitute glyph would be likely to have another
        // width.
        QVERIFY(fm.horizontalAdvance(QStringLiteral("é")) == fm.horizontalAdvance(QStringLiteral("e")));
    }

    void onlyTheEmbeddedFontIsKnown()
    {
        // The machine's fonts are never read: no host's copy of Liberation
        // Sans (an older version draws bold italic differently) can stand in
        // for the embedded one, and start-up reads no font configuration.
        // Whatever family is asked for (Qt's generic names included), the
        // letters come from the embedded font.
        for (const QString& family : QFontDatabase::families())
            QCOMPARE(QFontInfo(QFont(family)).family(), QStringLiteral("Liberation Sans"));
        // Looked up by name, so the four faces must be there as such; a bold or italic that Qt
        // makes up from the regular face is not what is wanted here.
        const QStringList styles = QFontDatabase::styles(QStringLiteral("Liberation Sans"));
        for (const char* style : {"Regular", "Bold", "Italic", "Bold Italic"})
            QVERIFY2(styles.contains(QLatin1String(style)), style);
    }

    void programIcon()
    {
        // Drawn, not scaled up: at twice the size it has twice the pixels,
        // and it holds the colours of its strands and arrow.
        const QImage icon = common::programIconImage(2.0);
        // 32 logical pixels at scale 2.0 make 64 real ones; the device pixel ratio brings the size
        // back to 32.
        QCOMPARE(icon.size(), QSize(64, 64));
        QCOMPARE(icon.deviceIndependentSize().toSize(), QSize(32, 32));
        QCOMPARE(icon.pixelColor(0, 0).alpha(), 0);
        // Stops at the first pixel that passes. Only opaque pixels count, so the half-transparent
        // edges of a smoothed line cannot supply a colour. The parameter is auto because each
        // lambda passed in has a type of its own.
        auto has = [&](auto test) {
            for (int y = 0; y < icon.height(); ++y)
                for (int x = 0; x < icon.width(); ++x)
                    if (icon.pixelColor(x, y).alpha() == 255 && test(icon.pixelColor(x, y)))
                        return true;
            return false;
        };
        // The bounds are loose, to allow for shades: (0, 128, 0) passes as green, while white
        // fails for its red and blue.
        QVERIFY(has([](QColor c) { return c.green() > 100 && c.red() < 60 && c.blue() < 60; }));
        QVERIFY(has([](QColor c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; }));
        QVERIFY(has([](QColor c) { return c.red() > 200 && c.blue() > 200 && c.green() < 60; }));
        QVERIFY(has([](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }));
        // Lightness is the mean of the largest and smallest component, so pure blue has 127 and
        // does not pass for black.
        QVERIFY(has([](QColor c) { return c.lightness() < 30; }));
        // Every window carries it.
        QVERIFY(!QApplication::windowIcon().isNull());
        QVERIFY(!FormTrad->windowIcon().isNull());
    }

    // FormNoir and FormEspace are left out: the first fills the screen from (0, 0), and the second
    // has a fixed place away from the centre.
    void centredAtEachShowing_data()
    {
        QTest::addColumn<Form*>("form");
        QTest::newRow("FormMessage") << static_cast<Form*>(FormMessage);
        QTest::newRow("FormStruct") << static_cast<Form*>(FormStruct);
        QTest::newRow("FormCode") << static_cast<Form*>(FormCode);
        QTest::newRow("FormQuestion") << static_cast<Form*>(FormQuestion);
        QTest::newRow("FormCompl") << static_cast<Form*>(FormCompl);
        QTest::newRow("FormTrad") << static_cast<Form*>(FormTrad);
        QTest::newRow("FormTrans") << static_cast<Form*>(FormTrans);
    }
    void centredAtEachShowing()
    {
        QFETCH(Form*, form);
        // One place near the top left corner and one far to the lower right, so each window is
        // also shown a second time, after it has already been centred once.
        for (const QPoint away : {QPoint(3, 5), QPoint(700, 600)}) {
            // Wherever the window was left, each showing centres it.
            form->move(away);
            // Made anew in each round: if the callback never ran, the empty rectangle would fail
            // the size check and not pass with the values of the round before.
            QRect shown;
            ModalDriver driver;
            driver.then([&](QWidget* w) {
                if (w != form)
                    return false;
                // Taken while the window is open, because the position under test is the one given
                // at the showing.
                shown = form->frameGeometry();
                form->Close();
                return true;
            });
            form->ShowModal();
            QVERIFY(driver.pending() == 0);
            QCOMPARE(shown.size(), QSize(form->Width(), form->Height()));
            // Halves are cut off: a window of 625 by 465 stands at (399 / 2, 303 / 2) = (199,
            // 151).
            QCOMPARE(shown.topLeft(), QPoint((1024 - shown.width()) / 2, (768 - shown.height()) / 2));
        }
    }

    void closingTheMainWindowEndsTheProgram()
    {
        // Queued before Run(), which blocks; the click is then carried out by the loop that it has
        // to end.
        QTimer::singleShot(0, FormNoir, [] { FormNoir->ButtonQClick(); });
        QCOMPARE(Application::Run(), 0);
        QVERIFY(!FormNoir->isVisible());
        // No window was destroyed by the end of the run: only the end of the
        // program destroys them.
        QCOMPARE(Application::forms().size(), 9);
    }
};

// Builds main() around a QApplication, without which no window or font could be made.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
