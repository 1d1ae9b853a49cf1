// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

namespace common {

// The author credit shown by the main menu, the about panels and the
// author items of the menus: one text, so every window says the same.
inline QString AuthorCredit() { return QStringLiteral("Logiciel de SVT pour la classe"); }

} // namespace common
