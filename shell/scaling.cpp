// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/scaling.h"

#include "shell/session.h"

#include "platform/system/screen.h"

#include <QApplication>
#include <QScreen>
#include <QtMath>

#include <cmath>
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
    xcb_connection_t* c = takeX11Connection(&screenNumber);
    if (!c)
        c = xcb_connect(nullptr, &screenNumber);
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

// `r`, or the nearest multiple of 1/65536 if it lies in [low, high): Qt
// hands a widget its ratio in 65536ths (QPaintDevice::devicePixelRatioF),
// and pictures sized from that ratio then match the window's pixels.
qreal onGrid(qreal low, qreal high, qreal r)
{
    const qreal snapped = std::round(r * 65536.0) / 65536.0;
    return snapped >= low && snapped < high ? snapped : r;
}

} // namespace

qreal projectorFactor(QSize nativeSize)
{
    if (nativeSize.width() <= 0 || nativeSize.height() <= 0)
        return 1.0;
    const qreal f = qMin(qreal(nativeSize.width()) / DesignScreen.width(),
                         qreal(nativeSize.height()) / DesignScreen.height());
    return qMax<qreal>(1.0, f);
}

ScreenFit fitScreen(QSize nativeSize, qreal platformRatio)
{
    const qreal platform = platformRatio > 0 ? platformRatio : 1.0;
    ScreenFit fit;
    fit.ratio = platform;
    fit.logical = (QSizeF(nativeSize) / platform).toSize();
    const qreal wanted = projectorFactor(nativeSize);
    // A factor within a thousandth of the platform's changes no pixel of a
    // 1024 x 768 layout.
    if (wanted / platform < 1.001)
        return fit;
    // For a length of N device pixels, L logical pixels fill it exactly at
    // the ratios r with N <= L x r < N + 0.5: Qt then gives the window N
    // device pixels.  Better still, where the ratio is below 2, the main
    // menu's lines drawn along the logical edge (1 logical pixel wide, r
    // device pixels) fall outside the last pixel's centre, as they fall off
    // a 1024 x 768 screen: N + r / 2 - 0.5 < L x r.  Of the whole sizes near
    // N / wanted, no smaller than 1024 x 768, the ratio nearest the wanted
    // one that suits both lengths.
    const qreal w = nativeSize.width(), h = nativeSize.height();
    qreal best = -1, bestDistance = 0;
    QSize bestLogical;
    for (const qreal margin : {wanted / 2 - 0.5 + 0.01, 0.0}) {
        if (margin < 0 || best >= 0)
            continue;
        for (int lw = qFloor(w / wanted) - 2; lw <= qCeil(w / wanted) + 2; ++lw)
            for (int lh = qFloor(h / wanted) - 2; lh <= qCeil(h / wanted) + 2; ++lh) {
                if (lw < DesignScreen.width() || lh < DesignScreen.height())
                    continue;
                const qreal low = qMax((w + margin) / lw, (h + margin) / lh);
                const qreal high = qMin((w + 0.5) / lw, (h + 0.5) / lh);
                if (low >= high)
                    continue;
                const qreal r = onGrid(low, high, (wanted >= low && wanted < high) ? wanted : (low + high) / 2);
                const qreal distance = qAbs(r - wanted);
                if (best < 0 || distance < bestDistance) {
                    best = r;
                    bestDistance = distance;
                    bestLogical = QSize(lw, lh);
                }
            }
    }
    if (best < 0) {
        // No whole size fits (never met for real screens): the size rounded
        // up, which covers every pixel, one more at most.
        best = wanted;
        bestLogical = QSize(qCeil(w / wanted - 0.001), qCeil(h / wanted - 0.001));
    }
    fit.ratio = best;
    fit.logical = bestLogical;
    // Seventeen digits: Qt reads back the very same double.
    fit.setting = QString::number(best / platform, 'g', 17);
    return fit;
}

QString scaleFactorSetting(QSize nativeSize, qreal platformRatio)
{
    return fitScreen(nativeSize, platformRatio).setting;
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
#ifdef TT_HAVE_XCB
    // The display check's connection, where the screen is not read on it,
    // is closed once the application object has connected: on return.
    struct Leftover {
        ~Leftover()
        {
            int screen = 0;
            if (xcb_connection_t* c = takeX11Connection(&screen))
                xcb_disconnect(c);
        }
    } leftover;
#endif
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
    QSize logical;
    std::unique_ptr<QApplication> app;
    const QByteArray platform = platformName(argc, argv);
    if (platform == "xcb") {
#ifdef TT_HAVE_XCB
        QSize size;
        qreal ratio = 1.0;
        xcb_connection_t* keep = nullptr;
        if (probeX11(&size, &ratio, &keep)) {
            const ScreenFit fit = fitScreen(size, ratio);
            if (!fit.setting.isEmpty()) {
                qputenv("QT_SCALE_FACTOR", fit.setting.toLatin1());
                native = QSizeF(size);
                logical = fit.logical;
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
            const ScreenFit fit = fitScreen(size, ratio);
            if (!fit.setting.isEmpty()) {
                qputenv("QT_SCALE_FACTOR", fit.setting.toLatin1());
                native = QSizeF(size);
                logical = fit.logical;
            }
        }
#endif
        app = std::make_unique<QApplication>(argc, argv);
    } else if (platform == "offscreen") {
        // Offscreen (tests, screenshots): the application object reads its
        // screen and, where needed, is made again scaled.
        app = std::make_unique<QApplication>(argc, argv);
        const QScreen* screen = QGuiApplication::primaryScreen();
        const qreal ratio = screen->devicePixelRatio();
        const ScreenFit fit = fitScreen((QSizeF(screen->geometry().size()) * ratio).toSize(), ratio);
        if (fit.setting.isEmpty())
            return app;
        native = QSizeF(screen->geometry().size()) * ratio;
        logical = fit.logical;
        app.reset();
        qputenv("QT_SCALE_FACTOR", fit.setting.toLatin1());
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

    // Qt rounds the scaled screen's logical size to the nearest pixel; the
    // program lays out on the size fitted to the device pixels, where the
    // primary screen is the whole of what was measured (one monitor, or
    // mirrored ones).
    if (const QScreen* scaled = QGuiApplication::primaryScreen()) {
        const QSizeF exact = native / scaled->devicePixelRatio();
        const QSize qtLogical = scaled->geometry().size();
        if (qAbs(exact.width() - qtLogical.width()) < 1 && qAbs(exact.height() - qtLogical.height()) < 1)
            ui::Screen::overrideSize(logical.width(), logical.height());
    }
    return app;
}

} // namespace shell
