// SPDX-License-Identifier: GPL-3.0-or-later
// The pairing check: a drop is correct exactly when base n lands less than
// 30 pixels above or below its place (the top -1 for an n outside 1 to 4),
// whatever the horizontal position; a wrong drop always gets an explanation,
// over its own row the one that says the base is right but not in place,
// outside the four rows the one that says no base is there; a base is ready
// to drop in front of its own row exactly where a drop is accepted, and a
// drop where it is ready is never told it is misplaced; the row under a base
// never goes up as the base goes down; a Shift move goes the way it was
// asked; the reach and the horizontal limit of a drag hold for any place and
// size.
#include "complementarity/pairing.h"
#include "fuzzinput.h"

#include <cstdlib>

using namespace appariement;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const int n = in.integer();
    const int t = in.integer();

    const Verdict v = check(n, t);
    const bool inRange = n >= 1 && n <= 4;
    const long long distance = std::llabs(static_cast<long long>(t) - targetTop(n));
    FUZZ_CHECK(targetTop(n) == (inRange ? placeRect(n).top() : -1), "base %d's place", n);
    FUZZ_CHECK(v.correct == (distance < Tolerance), "base %d at top %d: %d", n, t, v.correct);
    FUZZ_CHECK(v.correct == (v.message == Message::None), "base %d at top %d", n, t);
    if (!v.correct)
        FUZZ_CHECK(!messageText(v.message).isEmpty(), "base %d at top %d has no explanation", n, t);
    if (t < 2147483647)
        FUZZ_CHECK(rowUnder(t) <= rowUnder(t + 1), "row under %d above row under %d", t, t + 1);
    if (inRange)
        FUZZ_CHECK(rowUnder(targetTop(n)) == n, "base %d's place is not in row %d", n, n);

    const int q = in.integer();
    const Message m = messageFor(n, q);
    FUZZ_CHECK(m != Message::None, "base %d over row %d", n, q);
    if (inRange)
        FUZZ_CHECK((m == Message::M5) == (q == n), "base %d over row %d", n, q);
    if (!v.correct && inRange)
        FUZZ_CHECK((v.message == Message::M5) == (rowUnder(t) == n), "base %d at top %d", n, t);
    FUZZ_CHECK((m == Message::M7) == (q < 1 || q > 4), "base %d over row %d", n, q);

    const int x = in.integer();
    if (inRange) {
        const bool ready = readyToDrop(n, x, t);
        FUZZ_CHECK(!ready || isDrop(x), "base %d ready at left %d", n, x);
        if (rowUnder(t) == n)
            FUZZ_CHECK(ready == (isDrop(x) && v.correct), "base %d at (%d, %d): ready %d", n, x, t, ready);
        if (ready)
            FUZZ_CHECK(v.correct || (v.message != Message::M5 && v.message != Message::M7), "base %d at (%d, %d)",
                       n, x, t);
        // Shift moves, from any place the keys can leave the base at.
        const int from = x % 100000, step = 20;
        const int right = nextStopAcross(n, from, 1, step), left = nextStopAcross(n, from, -1, step);
        const int down = nextStopDown(n, from, 1, step), up = nextStopDown(n, from, -1, step);
        FUZZ_CHECK(right > from && left < from && down > from && up < from, "Shift moves from %d", from);
        // Down lands on the first row at least Tolerance below, or steps.
        bool onRow = false;
        for (int r = 1; r <= 4; ++r) {
            const int s = alignedTop(n, r);
            onRow = onRow || s == down;
            FUZZ_CHECK(s < from + Tolerance || s >= down, "Shift down from %d passes row %d", from, r);
        }
        FUZZ_CHECK(onRow || down == from + step, "Shift down from %d to %d", from, down);
    }

    // A drag: the left edge and width of the loose base, the mouse and the
    // grab point, all in window pixels.
    const int left = in.integer(), width = in.integer() % 4096, mx = in.integer(), grab = in.integer();
    const int lx = limitedX(left, width, mx, grab);
    FUZZ_CHECK(lx == mx || (lx == grab && mx > grab), "limitedX(%d, %d, %d, %d) = %d", left, width, mx, grab, lx);

    const auto rect = [&in] {
        const int l = in.integer() % 100000, tp = in.integer() % 100000;
        const int w = std::abs(in.integer() % 5000), h = std::abs(in.integer() % 5000);
        return QRect(l, tp, w, h);
    };
    const QRect base = rect(), area = rect(), cover = rect();
    if (withinReach(base, area, cover)) {
        const QRect shown = base & area;
        FUZZ_CHECK(shown.width() >= MinReach && shown.height() >= MinReach, "a base out of reach counted in reach");
        FUZZ_CHECK(!cover.contains(shown), "a base under the panel counted in reach");
    }
    return 0;
}
