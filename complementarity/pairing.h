// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules of the base-pairing exercise: where each base belongs, when a
// dropped base counts as placed, and which explanation a wrong drop gets.
// Pure functions of the dragged picture's position and the fixed layout;
// no widget is needed.
#include <QRect>
#include <QString>

namespace appariement {

// Window client coordinates of the eight base pictures.  Row n (1 to 4)
// holds base n's place on the left and its partner on the right.
//   place n:   the loose base n at its exact place (IB1 to IB4)
//   partner n: the fixed base of row n (Image1 to Image4)
QRect placeRect(int n);
QRect partnerRect(int n);

// The loose base starts at (8, 8) for base 1 and after a wrong drop, at
// (4, 4) for the next bases.
inline constexpr int StartLeft = 8, StartTop = 8;
inline constexpr int NextLeft = 4, NextTop = 4;

// A release counts as a drop only when the loose base's left edge is
// strictly right of this.
inline constexpr int DropLeft = 200;
inline bool isDrop(int left) { return left > DropLeft; }

// A drop is correct when its top is less than this far from its place.
inline constexpr int Tolerance = 30;

// The top of base n's place, or -1 for an n outside 1 to 4.
int targetTop(int n);

// The row under a loose base whose top is t: 1 to 4 over the four rows,
// 5 and more below them, 0 and less far above.
int rowUnder(int t);

// The top at which loose base n stands exactly in front of the fixed base
// of row q: its middle level with the middle of row q's place.  For q = n it
// is base n's own place.  n and q from 1 to 4.
int alignedTop(int n, int q);

// Where loose base n whose top is t stands against the row it is in front
// of: exactly in front (less than Tolerance from alignedTop, the rule a
// right drop is judged by), too high, too low, or in front of no row.
enum class Height { Aligned, TooHigh, TooLow, NoRow };
Height heightIn(int n, int t);

// Whether loose base n at (left, top) is in a place to be dropped: far
// enough right and exactly in front of a row.  For base n in front of its
// own row this is exactly when a drop there is accepted.
bool readyToDrop(int n, int left, int top);

// The moves of Shift and an arrow key: from one stop to the next in that
// direction.  Across, the stops are the start column and base n's place
// column; down, the four rows, exactly in front of each.  A stop nearer
// than Tolerance (the row the base is already in front of) is passed over;
// past the last stop, the move is a plain step of `step` pixels.
int nextStopAcross(int n, int left, int direction, int step);
int nextStopDown(int n, int top, int direction, int step);

enum class Message {
    None,  // correct: nothing to say
    M1,    // adenine and cytosine: no hydrogen bond possible
    M2,    // a base against its own kind
    M3,    // two purines: too bulky
    M4,    // thymine against guanine: two oxygens face to face, no hydrogen
    M5,    // the right partner, but not close enough to its place
    M6,    // two pyrimidines: too short to meet across the helix
    M7,    // in front of no base at all
};

// The explanation for base n dropped over row q (when not at its place):
// over its own row the base is the right one, only too far from its place;
// outside the four rows it faces nothing.
Message messageFor(int n, int q);

struct Verdict {
    bool correct = false;
    Message message = Message::None;
    bool operator==(const Verdict&) const = default;
};

// The check of a drop of base n whose top is t; the horizontal position
// plays no part.
Verdict check(int n, int t);

// The texts of the message window; "\r" breaks a line.
QString messageText(Message m);
QString bravoText();

// Whether a loose base let go at `base` can be picked up again: some of it,
// at least MinReach pixels each way, shows inside the window's client area
// `area` and outside the panel `cover` that lies above it.
inline constexpr int MinReach = 8;
bool withinReach(const QRect& base, const QRect& area, const QRect& cover);

// During a drag, the mouse abscissa x (in the loose base's own coordinates)
// as the move uses it: once the base's right edge has passed the left edge
// of the second partner picture, a move to the right of the grab point is
// held back to the grab point, so the base can go left, up or down only.
int limitedX(int left, int width, int x, int grabX);

}  // namespace appariement
