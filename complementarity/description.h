// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the pairing exercise shows, in words, for screen readers: the fixed
// bases, the bases already placed, and the loose base with the row it stands
// in front of and whether it is far enough right to be dropped.
#include <QPoint>
#include <QString>

#include <array>

namespace appariement {

// `n` is the base being placed (1 to 4); `loose` the top-left corner of the
// loose base, shown or not; `placed[i]` whether base i + 1 is in its place.
QString DescriptionScene(int n, QPoint loose, bool looseShown, const std::array<bool, 4>& placed);

} // namespace appariement
