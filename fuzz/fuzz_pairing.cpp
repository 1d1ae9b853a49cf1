// SPDX-License-Identifier: GPL-3.0-or-later
// The pairing check: a drop is correct exactly when base n lands less than
// 30 pixels above or below its place (the top -1 for an n outside 1 to 4),
// whatever the horizontal position; a wrong drop always gets an explanation,
// over its own row the one that says the base is right but not in place; the
// row under a base never goes up as the base goes down; the reach and the
// horizontal limit of a drag hold for any place and size.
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

    // A drag: the left edge and width of the loose base, the mouse and the
    // grab point, all in window pixels.
    const int left = in.integer(), width = in.integer() % 4096, x = in.integer(), grab = in.integer();
    const int lx = limitedX(left, width, x, grab);
    FUZZ_CHECK(lx == x || (lx == grab && x > grab), "limitedX(%d, %d, %d, %d) = %d", left, width, x, grab, lx);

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
