// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QIcon>

#include <functional>

namespace ui {

// An icon made the first time it is drawn or measured, by `make`.  For
// pictures that are asked for early but seldom shown, such as the arrow of a
// menu bar too narrow for its titles, read from files only if it is ever
// drawn.
QIcon lazyIcon(std::function<QIcon()> make);

} // namespace ui
