// SPDX-License-Identifier: GPL-3.0-or-later
// The scale the program chooses for its screen, read from the application
// object as main makes it: a screen larger than 1024 x 768 is filled as a
// 1024 x 768 one would be, a scale set by the user wins, and the main menu
// still covers the whole screen.  Each CTest run gives the offscreen screen
// its size (TT_SCREEN_CASE names the case for the checks).
#include "shell/Noir.h"
#include "shell/scaling.h"
#include "shell/startup.h"

#include "platform/application.h"
#include "platform/screen.h"

#include <QApplication>
#include <QScreen>
#include <QtTest>

class TestProjector : public QObject {
    Q_OBJECT

private slots:
    void settingForAScreen_data()
    {
        QTest::addColumn<QSize>("native");
        QTest::addColumn<qreal>("platformRatio");
        QTest::addColumn<QString>("setting");
        QTest::newRow("1920 x 1080: the height rules") << QSize(1920, 1080) << 1.0 << "1.40625";
        QTest::newRow("2048 x 1536: twice") << QSize(2048, 1536) << 1.0 << "2";
        QTest::newRow("1280 x 1024: the width rules") << QSize(1280, 1024) << 1.0 << "1.25";
        QTest::newRow("1024 x 768: nothing") << QSize(1024, 768) << 1.0 << "";
        QTest::newRow("800 x 600: never shrunk") << QSize(800, 600) << 1.0 << "";
        QTest::newRow("1366 x 768: nothing") << QSize(1366, 768) << 1.0 << "";
        QTest::newRow("3840 x 2160 on a desktop at 2: the rest of 2.8125") << QSize(3840, 2160) << 2.0 << "1.40625";
        QTest::newRow("1920 x 1080 on a desktop at 2: nothing more") << QSize(1920, 1080) << 2.0 << "";
    }
    void settingForAScreen()
    {
        QFETCH(QSize, native);
        QFETCH(qreal, platformRatio);
        QFETCH(QString, setting);
        QCOMPARE(shell::scaleFactorSetting(native, platformRatio), setting);
    }

    // The application object main made, on the screen of this run.
    void applicationAsMainMadeIt()
    {
        const QString which = qEnvironmentVariable("TT_SCREEN_CASE");
        // The screen's device pixels, the ratio expected, and the logical
        // size the program lays its main window out on.
        struct Case {
            QSize native;
            qreal ratio;
            QSize logical;
        };
        const QHash<QString, Case> cases = {
            {QStringLiteral("1920x1080"), {QSize(1920, 1080), 1.40625, QSize(1366, 768)}},
            {QStringLiteral("2560x1440"), {QSize(2560, 1440), 1.875, QSize(1366, 768)}},
            {QStringLiteral("2048x1536"), {QSize(2048, 1536), 2.0, QSize(1024, 768)}},
            {QStringLiteral("1024x768"), {QSize(1024, 768), 1.0, QSize(1024, 768)}},
            {QStringLiteral("1920x1080, QT_SCALE_FACTOR=1 set by the user"),
             {QSize(1920, 1080), 1.0, QSize(1920, 1080)}},
            {QStringLiteral("3840x2160, desktop at 2"), {QSize(3840, 2160), 2.8125, QSize(1366, 768)}},
        };
        if (!cases.contains(which))
            QSKIP("run by CTest with a screen of its own");
        const Case expected = cases.value(which);
        QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(qAbs(screen->devicePixelRatio() - expected.ratio) < 1e-6);
        QCOMPARE(QSize(ui::Screen::Width(), ui::Screen::Height()), expected.logical);

        // The main menu: full screen at (0, 0) in logical pixels, its
        // panel centred, and every device pixel of the screen covered.
        shell::CreateApplicationForms();
        FormNoir->show();
        QVERIFY(QTest::qWaitForWindowExposed(FormNoir));
        QCOMPARE(FormNoir->pos(), QPoint(0, 0));
        QCOMPARE(QSize(FormNoir->ClientWidth(), FormNoir->ClientHeight()), expected.logical);
        QCOMPARE(FormNoir->Panel1->pos(), QPoint((expected.logical.width() - 377) / 2,
                                                (expected.logical.height() - 393) / 2));
        const QSize native = expected.native;
        const QSize covered = (QSizeF(FormNoir->size()) * FormNoir->devicePixelRatioF()).toSize();
        QVERIFY2(covered.width() >= native.width() && covered.height() >= native.height(),
                 qPrintable(QStringLiteral("%1 x %2 of %3 x %4")
                                .arg(covered.width())
                                .arg(covered.height())
                                .arg(native.width())
                                .arg(native.height())));
        // The background picture is kept at the device's pixels.
        FormNoir->FormActivate();
        QVERIFY(FormNoir->Image3->Picture().devicePixelRatio() >= expected.ratio - 1e-6);
        FormNoir->hide();
    }

    void cleanupTestCase() { ui::Application::destroyForms(); }
};

int main(int argc, char** argv)
{
    const auto app = shell::makeApplication(argc, argv);
    TestProjector test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_projector.moc"
