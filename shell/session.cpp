// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/session.h"

#include "tt_version.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <cstdio>
#include <cstring>
#include <utility>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef TT_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace shell {

namespace {

const char* const Usage =
    "Utilisation : transcription-traduction [--help | --version]\n"
    "Acides nucléiques, complémentarité des bases, transcription et traduction :\n"
    "un logiciel de SVT en français, qui s'ouvre en plein écran.  Il se lance\n"
    "depuis une session graphique (menu des applications, rubrique Éducation).\n"
    "\n"
    "  --help     affiche cette aide et quitte\n"
    "  --version  affiche la version et quitte\n"
    "\n"
    "Tout autre argument est ignoré.\n";

#ifdef Q_OS_UNIX
// The value of a Qt option given as "-name value" or "--name value".
QByteArray option(int argc, char** argv, const char* name)
{
    // Stopping at i + 1 < argc keeps argv[i + 1] a real argument: an option left last on the line,
    // without its value, counts as not given. The first match wins.
    for (int i = 1; i + 1 < argc; ++i) {
        const char* a = argv[i];
        // Dropping one of two dashes lets a single comparison serve both spellings: "--platform"
        // becomes "-platform", and a + 1 is then "platform" either way.
        if (a[0] == '-' && a[1] == '-')
            ++a;
        if (std::strcmp(a + 1, name) == 0 && a[0] == '-')
            return argv[i + 1];
    }
    return {};
}

// True only for an existing socket owned by the user running the program. A plain file, another
// user's socket or an empty path gives false. The file is looked at, not connected to.
bool isOwnSocket(const QByteArray& path)
{
    struct stat st {};
    return !path.isEmpty() && stat(path.constData(), &st) == 0 && S_ISSOCK(st.st_mode)
           && st.st_uid == getuid();
}

bool waylandReachable()
{
    QByteArray name = qgetenv("WAYLAND_DISPLAY");
    // wayland-0 is the name Wayland clients fall back on when the variable is unset or empty.
    if (name.isEmpty())
        name = "wayland-0";
    // An absolute name is used as it is; a relative one is sought under XDG_RUNTIME_DIR, and
    // without that directory the answer is false.
    if (name.startsWith('/'))
        return isOwnSocket(name);
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && isOwnSocket(runtime + '/' + name);
}

#ifdef TT_HAVE_XCB
// Held from the display check until takeX11Connection hands it over; null before and after.
xcb_connection_t* checked = nullptr;
int checkedScreen = 0;
#endif

bool x11Reachable(const QByteArray& display)
{
    if (display.isEmpty())
        return false;
#ifdef TT_HAVE_XCB
    // The same connection as Qt's, kept for the screen's size.
    int screen = 0;
    xcb_connection_t* c = xcb_connect(display.constData(), &screen);
    const bool ok = c && !xcb_connection_has_error(c);
    // Only the first good connection is kept. Others are closed here, failed ones included, since
    // xcb_connect returns an object to release even on error.
    if (ok && !checked) {
        checked = c;
        checkedScreen = screen;
    } else if (c) {
        xcb_disconnect(c);
    }
    return ok;
#else
    return true;
#endif
}
#endif

} // namespace

xcb_connection_t* takeX11Connection(int* screen)
{
#ifdef TT_HAVE_XCB
    *screen = checkedScreen;
    // Clearing the pointer passes ownership to the caller, who must disconnect; a second call gets
    // null.
    return std::exchange(checked, nullptr);
#else
    *screen = 0;
    return nullptr;
#endif
}

int answerCommandLine(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Transcription et traduction %s\n", TT_VERSION);
            return 0;
        }
    }
    return -1;
}

const char* noDisplayMessage()
{
    return "transcription-traduction : aucun affichage graphique n'a été trouvé ; "
           "lancez le logiciel depuis une session graphique.\n";
}

bool displayReachable(int argc, char** argv)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // The platforms Qt will try, in its order: -platform, else
    // QT_QPA_PLATFORM (a list separated by ';'), else the session's.
    QByteArray platforms = option(argc, argv, "platform");
    if (platforms.isEmpty())
        platforms = qgetenv("QT_QPA_PLATFORM");
    QList<QByteArray> names;
    // Blank entries are dropped and what follows a colon is cut off: "wayland; xcb:x" gives
    // wayland, then xcb.
    for (const QByteArray& p : platforms.split(';'))
        if (!p.trimmed().isEmpty())
            names << p.trimmed().split(':').value(0);
    // In a Wayland session xcb stays as second choice, so an X server can still answer when the
    // compositor's socket is missing.
    if (names.isEmpty()) {
        if (qgetenv("XDG_SESSION_TYPE") == "wayland")
            names << "wayland";
        names << "xcb";
    }
    QByteArray display = option(argc, argv, "display");
    if (display.isEmpty())
        display = qgetenv("DISPLAY");
    // One usable platform is enough, so the order matters only for which checks run before the
    // first success.
    for (const QByteArray& name : names) {
        if (name == "xcb") {
            if (x11Reachable(display))
                return true;
        } else if (name.startsWith("wayland")) {
            if (waylandReachable())
                return true;
        } else {
            // offscreen, minimal, vnc, eglfs...: no display to look for.
            return true;
        }
    }
    return false;
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return true;
#endif
}

void keepSessionBusFromStarting()
{
#ifdef Q_OS_UNIX
    // A variable set to an empty value also counts as set and is left alone.
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isOwnSocket(runtime + "/bus"))
        return;
    // An address of no known transport: connecting fails at once, and no
    // bus is started.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
#endif
}

} // namespace shell
