// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/windowmanager.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QThread>
#include <QWidget>
#include <QWindow>

#ifdef TT_HAVE_XCB
#include <QElapsedTimer>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#endif

namespace ui {

#ifdef TT_HAVE_XCB
namespace {

// xcb hands over each reply as a malloc'ed block that the caller must free, hence std::free as the
// deleter. A failed request gives a null reply, so each one is tested before use.
template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Waits for the server's answer. The 0 asks for the atom to be created if it is new, so getting
// one does not show that the window manager knows it; supported() checks that.
xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    Reply<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name), nullptr), &std::free);
    return r ? r->atom : XCB_ATOM_NONE;
}

// The four cardinals of _NET_FRAME_EXTENTS (left, right, top, bottom), if set.
bool readExtents(xcb_connection_t* c, xcb_window_t w, xcb_atom_t extents, QMargins* out)
{
    Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr),
        &std::free);
    // An unset property comes back with format 0. Four 32-bit values make 16 bytes, so a shorter
    // list is refused before v[3] is read.
    if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) != 16)
        return false;
    // The property's order is left, right, top, bottom, but QMargins takes left, top, right,
    // bottom: 1, 2, 24, 3 becomes QMargins(1, 24, 2, 3).
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
    *out = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    return true;
}

// Looks for `wanted` in the list on the root window, reading at most 4096 atoms; without a list
// the answer is no.
bool supported(xcb_connection_t* c, xcb_window_t root, xcb_atom_t wanted)
{
    const xcb_atom_t list = atom(c, "_NET_SUPPORTED");
    Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, list, XCB_ATOM_ATOM, 0, 4096), nullptr),
        &std::free);
    if (!r || r->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r.get()));
    // The length is in bytes and an atom takes four, so 240 bytes are 60 atoms.
    const int n = xcb_get_property_value_length(r.get()) / 4;
    return std::find(atoms, atoms + n, wanted) != atoms + n;
}

} // namespace
#endif

QMargins askFrameExtents(QWidget* window)
{
#ifdef TT_HAVE_XCB
    if (!window || window->windowFlags() & Qt::FramelessWindowHint)
        return {};
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return {};
    const auto w = xcb_window_t(window->winId());
    Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr),
                                             &std::free);
    if (!geometry)
        return {};
    const xcb_window_t root = geometry->root;
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    // Leaving here when the request is not listed spares the wait below, which would otherwise run
    // to its end unanswered.
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE || !supported(c, root, request))
        return {};

    QMargins m;
    // If the property is already there, it is used at once, with no request and no wait.
    if (!readExtents(c, w, extents, &m)) {
        // The window manager sets the property on the unmapped window, from
        // the decorations the window asks for.
        xcb_client_message_event_t ev{};
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = w;
        ev.type = request;
        // The event goes to the root window, with the two masks that a window manager selects
        // there, and names our window in its window field.
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&ev));
        xcb_flush(c);
        QElapsedTimer waited;
        waited.start();
        bool answered = false;
        // The property is read before the time is tested, so it is tried at least once; the sleep
        // keeps the loop from flooding the server.
        while (!(answered = readExtents(c, w, extents, &m)) && waited.elapsed() < 250)
            QThread::msleep(1);
        if (!answered)
            return {};
    }
    // The window manager counts device pixels.
    const qreal dpr = window->windowHandle() ? window->windowHandle()->devicePixelRatio() : 1.0;
    // At a ratio of 1.5, a title bar of 36 device pixels becomes 24 logical ones.
    if (dpr > 1.0)
        m = QMargins(qRound(m.left() / dpr), qRound(m.top() / dpr), qRound(m.right() / dpr),
                     qRound(m.bottom() / dpr));
    return m;
#else
    Q_UNUSED(window);
    return {};
#endif
}

void keepOffTaskBar(QWidget* window)
{
#ifdef TT_HAVE_XCB
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    // A window already on screen is left as it is: its state property is written here only before
    // it is shown.
    if (!c || !window || window->isVisible())
        return;
    // Set on the unmapped window: Qt keeps the states it finds there when it
    // adds its own, and the window manager drops them all when the window
    // is hidden, so this is done before each showing.
    const auto w = xcb_window_t(window->winId());
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    const xcb_atom_t skip = atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, state, XCB_ATOM_ATOM, 0, 1024), nullptr), &std::free);
    if (r && r->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r.get()));
        const int n = xcb_get_property_value_length(r.get()) / 4;
        // A second call before the same showing finds the atom and adds no duplicate.
        if (std::find(atoms, atoms + n, skip) != atoms + n)
            return;
    }
    // Appending keeps the states already in the list, and creates the property when there is none.
    xcb_change_property(c, XCB_PROP_MODE_APPEND, w, state, XCB_ATOM_ATOM, 32, 1, &skip);
    xcb_flush(c);
#else
    Q_UNUSED(window);
#endif
}

} // namespace ui
