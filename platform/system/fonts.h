// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ui {

// Every letter the program draws is in its embedded Liberation Sans.  Where
// Qt finds fonts through fontconfig (Linux), fontconfig is handed an empty
// configuration before Qt first asks it for fonts: no system font, no rule
// file read.  Reading the machine's configuration (some thirty XML files)
// and matching against every installed font was most of the program's
// start-up.  Call before the first font is used; later calls do nothing.
void useEmbeddedFontsOnly();

} // namespace ui
