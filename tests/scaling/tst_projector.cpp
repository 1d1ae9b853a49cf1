// SPDX-License-Identifier: GPL-3.0-or-later
// The scale the program chooses for its screen, read from the application
// object as main makes it: a screen larger than 1024 x 768 is filled as a
// 1024 x 768 one would be, a scale set by the user wins, and the main menu
// is exactly the screen: every device pixel and no more.  Each CTest run gives the offscreen screen
// its size (TT_SCREEN_CASE names the case for the checks).
#include "shell/Noir.h"
#include "shell/scaling.h"
#include "shell/startup.h"

#include "platform/widgets/application.h"
#include "platform/system/screen.h"

#include <QApplication>
#include <QScreen>
#include <QtTest>

#ifdef TT_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

#ifdef TT_HAVE_XCB
namespace {

xcb_connection_t* connection()
{
    return qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t rootWindow()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

constexpr uint32_t Magenta = 0xff00ff;

// Paints the X screen's root magenta, a colour the main menu never shows.
void paintRootMagenta()
{
    const uint32_t value = Magenta;
    xcb_change_window_attributes(connection(), rootWindow(), XCB_CW_BACK_PIXEL, &value);
    xcb_clear_area(connection(), 0, rootWindow(), 0, 0, 0, 0);
    xcb_flush(connection());
}

// The pixels of the screen, as the X server shows them, in a rectangle.
QList<uint32_t> screenPixels(int x, int y, int width, int height)
{
    QList<uint32_t> pixels;
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        connection(),
        xcb_get_image(connection(), XCB_IMAGE_FORMAT_Z_PIXMAP, rootWindow(), int16_t(x), int16_t(y),
                      uint16_t(width), uint16_t(height), ~0u),
        nullptr);
    if (!reply)
        return pixels;
    const auto* data = reinterpret_cast<const uint32_t*>(xcb_get_image_data(reply));
    const int count = xcb_get_image_data_length(reply) / 4;
    for (int i = 0; i < count; ++i)
        pixels << (data[i] & 0xffffff);
    free(reply);
    return pixels;
}

// The main window as the X server has it: its size in device pixels, and
// no pixel of the root left bare along the screen's last column and row.
void checkOnTheXServer(QSize native)
{
    xcb_get_geometry_reply_t* g =
        xcb_get_geometry_reply(connection(), xcb_get_geometry(connection(), xcb_window_t(FormNoir->winId())), nullptr);
    QVERIFY(g);
    const QSize onServer(g->width, g->height);
    free(g);
    QCOMPARE(onServer, native);
    // The window is drawn: its pixels, not the root's, fill the screen up
    // to the last column and row.
    QTRY_VERIFY_WITH_TIMEOUT(!screenPixels(0, native.height() / 2, 1, 1).contains(Magenta), 5000);
    QTest::qWait(200);
    const QList<uint32_t> column = screenPixels(native.width() - 1, 0, 1, native.height());
    const QList<uint32_t> row = screenPixels(0, native.height() - 1, native.width(), 1);
    QCOMPARE(column.size(), native.height());
    QCOMPARE(row.size(), native.width());
    QCOMPARE(column.count(Magenta), 0);
    QCOMPARE(row.count(Magenta), 0);
}

} // namespace
#endif

class TestProjector : public QObject {
    Q_OBJECT

private slots:
    void settingForAScreen_data()
    {
        QTest::addColumn<QSize>("native");
        QTest::addColumn<qreal>("platformRatio");
        QTest::addColumn<QString>("setting");
        // 1.40625 moved to where 1365 x 768 logical pixels are exactly
        // 1920 x 1080 device pixels (1366 x 1.40625 = 1920.9 made 1921),
        // in 65536ths.
        QTest::newRow("1920 x 1080: the height rules, fitted") << QSize(1920, 1080) << 1.0 << "1.406829833984375";
        QTest::newRow("2048 x 1536: twice") << QSize(2048, 1536) << 1.0 << "2";
        QTest::newRow("1280 x 1024: the width rules, fitted") << QSize(1280, 1024) << 1.0 << "1.2504730224609375";
        QTest::newRow("1024 x 768: nothing") << QSize(1024, 768) << 1.0 << "";
        QTest::newRow("800 x 600: never shrunk") << QSize(800, 600) << 1.0 << "";
        QTest::newRow("1366 x 768: nothing") << QSize(1366, 768) << 1.0 << "";
        QTest::newRow("3840 x 2160 on a desktop at 2: the rest of 2.8125, fitted")
            << QSize(3840, 2160) << 2.0 << "1.4046249389648438";
        QTest::newRow("1920 x 1080 on a desktop at 2: nothing more") << QSize(1920, 1080) << 2.0 << "";
    }
    void settingForAScreen()
    {
        QFETCH(QSize, native);
        QFETCH(qreal, platformRatio);
        QFETCH(QString, setting);
        QCOMPARE(shell::scaleFactorSetting(native, platformRatio), setting);
    }

    // On every screen the program scales for, the main window's logical
    // size is, at the chosen ratio, exactly the screen's device pixels as Qt
    // rounds a window's size, its logical edge at or just past the last
    // pixel, and the ratio within half a percent of the projector factor.
    void mainMenuIsTheScreen_data()
    {
        QTest::addColumn<QSize>("native");
        QTest::addColumn<qreal>("platformRatio");
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 1.0;
        QTest::newRow("3840 x 2160") << QSize(3840, 2160) << 1.0;
        QTest::newRow("3840 x 2160 on a desktop at 2") << QSize(3840, 2160) << 2.0;
        QTest::newRow("2560 x 1440") << QSize(2560, 1440) << 1.0;
        QTest::newRow("2560 x 1600") << QSize(2560, 1600) << 1.0;
        QTest::newRow("3440 x 1440, ultra-wide") << QSize(3440, 1440) << 1.0;
        QTest::newRow("1600 x 900") << QSize(1600, 900) << 1.0;
        QTest::newRow("1680 x 1050") << QSize(1680, 1050) << 1.0;
        QTest::newRow("1440 x 900") << QSize(1440, 900) << 1.0;
        QTest::newRow("1280 x 1024") << QSize(1280, 1024) << 1.0;
        QTest::newRow("2048 x 1536") << QSize(2048, 1536) << 1.0;
        QTest::newRow("2880 x 1800 on a desktop at 1.5") << QSize(2880, 1800) << 1.5;
    }
    void mainMenuIsTheScreen()
    {
        QFETCH(QSize, native);
        QFETCH(qreal, platformRatio);
        const shell::ScreenFit fit = shell::fitScreen(native, platformRatio);
        QVERIFY(!fit.setting.isEmpty());
        // What Qt will use: the platform's ratio times the text it reads.
        const qreal ratio = platformRatio * fit.setting.toDouble();
        const qreal wanted = shell::projectorFactor(native);
        QVERIFY2(qAbs(ratio / wanted - 1) < 0.005, qPrintable(QString::number(ratio, 'g', 10)));
        QVERIFY(fit.logical.width() >= shell::DesignScreen.width());
        QVERIFY(fit.logical.height() >= shell::DesignScreen.height());
        for (const auto& [logical, device] : {std::pair{fit.logical.width(), native.width()},
                                              std::pair{fit.logical.height(), native.height()}}) {
            const qreal edge = logical * ratio;
            QVERIFY2(qRound(edge) == device && edge >= device,
                     qPrintable(QStringLiteral("%1 logical pixels at %2: %3 for %4 device pixels")
                                    .arg(logical)
                                    .arg(ratio, 0, 'g', 10)
                                    .arg(edge, 0, 'f', 3)
                                    .arg(device)));
        }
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
            {QStringLiteral("1920x1080"), {QSize(1920, 1080), 1.406829833984375, QSize(1365, 768)}},
            {QStringLiteral("3840x2160"), {QSize(3840, 2160), 2.8092498779296875, QSize(1367, 769)}},
            {QStringLiteral("2560x1440"), {QSize(2560, 1440), 1.87554931640625, QSize(1365, 768)}},
            {QStringLiteral("2048x1536"), {QSize(2048, 1536), 2.0, QSize(1024, 768)}},
            {QStringLiteral("1024x768"), {QSize(1024, 768), 1.0, QSize(1024, 768)}},
            {QStringLiteral("1920x1080, QT_SCALE_FACTOR=1 set by the user"),
             {QSize(1920, 1080), 1.0, QSize(1920, 1080)}},
            {QStringLiteral("3840x2160, desktop at 2"), {QSize(3840, 2160), 2.8092498779296875, QSize(1367, 769)}},
        };
        if (!cases.contains(which))
            QSKIP("run by CTest with a screen of its own");
        const Case expected = cases.value(which);
        QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(qAbs(screen->devicePixelRatio() - expected.ratio) < 1e-6);
        QCOMPARE(QSize(ui::Screen::Width(), ui::Screen::Height()), expected.logical);

        // The main menu: full screen at (0, 0) in logical pixels, its
        // panel centred, and every device pixel of the screen covered.
#ifdef TT_HAVE_XCB
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            paintRootMagenta();
#endif
        shell::CreateApplicationForms();
        FormNoir->show();
        QVERIFY(QTest::qWaitForWindowExposed(FormNoir));
        QCOMPARE(FormNoir->pos(), QPoint(0, 0));
        QCOMPARE(QSize(FormNoir->ClientWidth(), FormNoir->ClientHeight()), expected.logical);
        QCOMPARE(FormNoir->Panel1->pos(), QPoint((expected.logical.width() - 377) / 2,
                                                (expected.logical.height() - 393) / 2));
        // Every device pixel and no more, as Qt sizes the window.
        const QSize native = expected.native;
        const QSize covered = (QSizeF(FormNoir->size()) * FormNoir->devicePixelRatioF()).toSize();
        QCOMPARE(covered, native);
#ifdef TT_HAVE_XCB
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            checkOnTheXServer(native);
#endif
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
