// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/fonts.h"

#ifdef TT_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace ui {

void useEmbeddedFontsOnly()
{
#ifdef TT_HAVE_FONTCONFIG
    static bool done = false;
    if (done)
        return;
    done = true;
    // An empty configuration knows no folder, so it has no system font; the
    // embedded fonts join its application set when Qt adds them.  With
    // Debian's rules the letters are drawn as before (the program's fonts
    // ask for no hinting, and the rules set no sub-pixel order); a machine's
    // own rules no longer change them.
    // The configuration stays current until the program ends (fontconfig
    // keeps it; older versions take no reference of their own, so ours is
    // never given back).
    if (FcConfig* empty = FcConfigCreate(); empty && !FcConfigSetCurrent(empty))
        FcConfigDestroy(empty);
#endif
}

} // namespace ui
