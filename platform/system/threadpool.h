// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt paints a large antialiased shape or gradient in bands handed to its
// global thread pool, and the painting thread waits for every band.  The
// pool starts a thread for a band whenever its threads are busy; when the
// system refuses the thread (the user's process limit, ulimit -u, reached)
// the band is never painted and the program waits for ever.

namespace ui {

// Called once at start, before the application object exists.  Where the
// user's process limit leaves ample room, does nothing (a few system calls).
// Where it is tight, keeps the global pool to one thread of its own, made
// now and kept for the whole run, so that every band waits for that thread
// instead of asking for a new one.  Returns false when there is not even
// room for that thread beside Qt's own: the windows could not be drawn, and
// the program ends before it makes the application object.
bool keepPaintingThreads();

// The line printed, on standard error, when keepPaintingThreads() fails.
const char* noPaintingThreadMessage();

} // namespace ui
