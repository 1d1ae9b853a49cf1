// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/scaling.h"

#include "platform/screen.h"

#include <QApplication>
#include <QScreen>
#include <QtMath>

#include <vector>

#ifdef TT_HAVE_XCB
#include <xcb/xcb.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace shell {

namespace {

// The platform Qt will use: the -platform argument, else QT_QPA_PLATFORM,
// else what a desktop session gives (X11 unless the session is Wayland).
QByteArray platformName(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0)
            return QByteArray(argv[i + 1]).split(':').value(0);
    const QByteArray env = qgetenv("QT_QPA_PLATFORM");
    if (!env.isEmpty())
        return env.split(':').value(0).split(';').value(0);
#ifdef Q_OS_WIN
    return "windows";
#endif
    if (qgetenv("XDG_SESSION_TYPE") == "wayland" && qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        return "wayland";
    return qEnvironmentVariableIsSet("DISPLAY") ? QByteArray("xcb") : QByteArray();
}

#ifdef TT_HAVE_XCB
// The X screen's size in device pixels and the desktop's own scale (Xft.dpi
// over 96, as Qt reads it), straight from the X server: a second Qt
// platform connection in one process is not reliable.  False when the
// display cannot be reached.
bool probeX11(QSize* native, qreal* ratio, xcb_connection_t** keep)
{
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        return false;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    bool found = false;
    if (it.rem) {
        const xcb_screen_t* screen = it.data;
        *native = QSize(screen->width_in_pixels, screen->height_in_pixels);
        *ratio = 1.0;
        const xcb_get_property_cookie_t cookie = xcb_get_property(
            c, 0, screen->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 16384);
        if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr)) {
            const QByteArray resources(static_cast<const char*>(xcb_get_property_value(reply)),
                                       xcb_get_property_value_length(reply));
            for (const QByteArray& line : resources.split('\n'))
                if (line.startsWith("Xft.dpi:")) {
                    bool ok = false;
                    const double dpi = line.mid(8).trimmed().toDouble(&ok);
                    if (ok && dpi > 0)
                        *ratio = dpi / 96.0;
                }
            free(reply);
        }
        found = true;
    }
    *keep = c;
    return found;
}
#endif

#ifdef Q_OS_WIN
// The primary monitor's size in device pixels and the desktop's own scale
// (its DPI over 96, as Qt reads it).  The display mode is in device pixels
// whatever the process's DPI awareness; the DPI is read as a DPI-aware
// thread sees it, since Qt makes the process DPI-aware when it starts.
bool probeWindows(QSize* native, qreal* ratio)
{
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    if (!EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode) || mode.dmPelsWidth == 0
        || mode.dmPelsHeight == 0)
        return false;
    *native = QSize(int(mode.dmPelsWidth), int(mode.dmPelsHeight));
    *ratio = 1.0;
    using SetContext = DPI_AWARENESS_CONTEXT(WINAPI*)(DPI_AWARENESS_CONTEXT);
    // Windows 10 and later; elsewhere the system DPI is read as it is.
    const auto setContext = reinterpret_cast<SetContext>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetThreadDpiAwarenessContext")));
    const DPI_AWARENESS_CONTEXT before =
        setContext ? setContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) : nullptr;
    if (HDC screen = GetDC(nullptr)) {
        const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
        if (dpi > 0)
            *ratio = dpi / 96.0;
        ReleaseDC(nullptr, screen);
    }
    if (setContext && before)
        setContext(before);
    return true;
}
#endif

} // namespace

qreal projectorFactor(QSize nativeSize)
{
    if (nativeSize.width() <= 0 || nativeSize.height() <= 0)
        return 1.0;
    const qreal f = qMin(qreal(nativeSize.width()) / DesignScreen.width(),
                         qreal(nativeSize.height()) / DesignScreen.height());
    return qMax<qreal>(1.0, f);
}

QString scaleFactorSetting(QSize nativeSize, qreal platformRatio)
{
    const qreal platform = platformRatio > 0 ? platformRatio : 1.0;
    const qreal extra = projectorFactor(nativeSize) / platform;
    // A factor within a thousandth of 1 changes no pixel of a 1024 x 768 layout.
    if (extra < 1.001)
        return {};
    return QString::number(extra, 'g', 6);
}

QString scaleFactorSetting(const QScreen* screen)
{
    if (!screen)
        return {};
    const qreal ratio = screen->devicePixelRatio();
    return scaleFactorSetting((QSizeF(screen->geometry().size()) * ratio).toSize(), ratio);
}

bool userChoseScaling()
{
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR") || qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS"))
        return true;
    return qgetenv("QT_ENABLE_HIGHDPI_SCALING") == "0";
}

std::unique_ptr<QApplication> makeApplication(int& argc, char** argv)
{
    const bool chosen = userChoseScaling();
    // A fraction such as 1.40625 (1920 x 1080) is used as it is, not rounded
    // to a whole factor.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // The application object takes out of argv the arguments Qt knows
    // (-platform ...): a second one must see them too.
    static std::vector<QByteArray> copies;
    static std::vector<char*> args;
    static int copyCount = 0;
    copies.assign(argv, argv + argc);
    copyCount = argc;

    if (chosen)
        return std::make_unique<QApplication>(argc, argv);

    QSizeF native;
    std::unique_ptr<QApplication> app;
    const QByteArray platform = platformName(argc, argv);
    if (platform == "xcb") {
#ifdef TT_HAVE_XCB
        QSize size;
        qreal ratio = 1.0;
        xcb_connection_t* keep = nullptr;
        if (probeX11(&size, &ratio, &keep)) {
            const QString setting = scaleFactorSetting(size, ratio);
            if (!setting.isEmpty()) {
                qputenv("QT_SCALE_FACTOR", setting.toLatin1());
                native = QSizeF(size);
            }
        }
        app = std::make_unique<QApplication>(argc, argv);
        if (keep)
            xcb_disconnect(keep);
#else
        app = std::make_unique<QApplication>(argc, argv);
#endif
    } else if (platform == "windows") {
#ifdef Q_OS_WIN
        QSize size;
        qreal ratio = 1.0;
        if (probeWindows(&size, &ratio)) {
            const QString setting = scaleFactorSetting(size, ratio);
            if (!setting.isEmpty()) {
                qputenv("QT_SCALE_FACTOR", setting.toLatin1());
                native = QSizeF(size);
            }
        }
#endif
        app = std::make_unique<QApplication>(argc, argv);
    } else if (platform == "offscreen") {
        // Offscreen (tests, screenshots): the application object reads its
        // screen and, where needed, is made again scaled.
        app = std::make_unique<QApplication>(argc, argv);
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QString setting = scaleFactorSetting(screen);
        if (setting.isEmpty())
            return app;
        native = QSizeF(screen->geometry().size()) * screen->devicePixelRatio();
        app.reset();
        qputenv("QT_SCALE_FACTOR", setting.toLatin1());
        args.clear();
        for (QByteArray& a : copies)
            args.push_back(a.data());
        args.push_back(nullptr);
        app = std::make_unique<QApplication>(copyCount, args.data());
    } else {
        // Elsewhere (Wayland) the compositor scales the desktop itself;
        // QT_SCALE_FACTOR remains for the user.
        return std::make_unique<QApplication>(argc, argv);
    }
    if (native.isEmpty())
        return app;

    // Qt rounds the scaled screen's logical size to the nearest pixel (1365
    // for 1920 / 1.40625 = 1365.3): a full-screen window of it can leave the
    // last device column or row bare.  The program lays out on the size
    // rounded up, which covers every device pixel, where the primary screen
    // is the whole of what was measured (one monitor, or mirrored ones).
    if (const QScreen* scaled = QGuiApplication::primaryScreen()) {
        const QSizeF exact = native / scaled->devicePixelRatio();
        const QSize logical = scaled->geometry().size();
        if (qAbs(exact.width() - logical.width()) < 1 && qAbs(exact.height() - logical.height()) < 1)
            // A thousandth absorbs the rounding of the ratio itself.
            ui::Screen::overrideSize(qCeil(exact.width() - 0.001), qCeil(exact.height() - 0.001));
    }
    return app;
}

} // namespace shell
