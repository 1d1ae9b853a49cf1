// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the transcription window shows, in words, for screen readers: the
// stage and the strands as the drawing (dessin.h) shows them.
#include "transcription/transcription.h"

#include <QString>

namespace transcription {

// `etape` is the stage read from the prompt (Etape): 1 to 3, or 0 once the
// transcription is finished.
QString DescriptionScene(const EtatTrans& etat, int etape);

} // namespace transcription
