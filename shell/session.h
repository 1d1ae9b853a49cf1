// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What is settled before the application object exists: the answers to
// --help and --version, whether there is a display to show the windows on,
// and the desktop session bus.

struct xcb_connection_t;

namespace shell {

// Answers --help and --version (the first of them on the command line) on
// standard output and returns 0; returns -1, to go on, for any other command
// line, whose arguments are ignored.
int answerCommandLine(int argc, char** argv);

// Whether Qt will find a display to open: false on X11 when the X server
// named by DISPLAY (or -display) cannot be reached or none is named, and on
// Wayland when the compositor's socket is missing.  Platforms that need no
// display (offscreen, for the tests) always have one.
bool displayReachable(int argc, char** argv);

// The X server connection the display check made, handed over once (with
// the number of the screen DISPLAY names) so that the screen can be read on
// it before Qt connects: the program then connects twice, not three times,
// and a server that resets when its last client leaves does not reset in
// between.  Null when the check made none or it was taken already.
xcb_connection_t* takeX11Connection(int* screen);

// The line printed, on standard error, when there is no display.
const char* noDisplayMessage();

// Keeps libdbus and GDBus from starting a session bus of their own (which
// writes ~/.dbus/session-bus/ and leaves dbus-launch and dbus-daemon running
// until the X server stops) when the desktop gives none.  A session's bus,
// named by DBUS_SESSION_BUS_ADDRESS or at $XDG_RUNTIME_DIR/bus, is left to
// be found: the screen readers' bridge uses it.
void keepSessionBusFromStarting();

} // namespace shell
