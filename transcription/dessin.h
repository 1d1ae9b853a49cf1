// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture of the transcription: the two DNA strands as rows of letters,
// the RNA polymerase as a maroon disc once they are apart, and the mRNA in
// red, along the transcribed strand and then detached under the comment line.
#include "platform/canvas/canvas.h"
#include "transcription/transcription.h"

namespace transcription {

// The window's fixed layout, in client pixels.
struct GeometrieTrans {
    int largeur = 632;          // W, the window's width
    int basCommentaire = 73;    // C, bottom of the comment line (24 + 49)
    int hautSaisie = 304;       // T, top of the entry panel
};

// Draws the picture of `etat` on `canvas`: a fixed sequence of canvas calls
// that depends on nothing else.
void DessinerTranscription(ui::Canvas& canvas, const EtatTrans& etat, const GeometrieTrans& g = {});

} // namespace transcription
