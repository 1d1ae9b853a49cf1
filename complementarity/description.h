// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the pairing exercise shows, in words, for screen readers: the fixed
// bases, the bases already placed, and the loose base with the row it stands
// in front of and whether it is in a place to be dropped.
#include <QPoint>
#include <QString>

#include <array>

namespace appariement {

// `n` is the base being placed (1 to 4); `loose` the top-left corner of the
// loose base, shown or not; `placed[i]` whether base i + 1 is in its place.
QString DescriptionScene(int n, QPoint loose, bool looseShown, const std::array<bool, 4>& placed);

// Where the loose base `n` stands: its name, the row it is in front of and
// that row's fixed base, whether it stands exactly in front, and whether it
// can be dropped there or which way it has to go first.
QString DescriptionPosition(int n, QPoint loose);
// The same without the base's name, which a move does not change: what is
// said at each move.
QString DescriptionMove(int n, QPoint loose);

// What a right drop of base `n` says: the pair made, then the next base
// (`next`, 0 when the exercise is finished).
QString DescriptionPoseJuste(int n, int next);

} // namespace appariement
