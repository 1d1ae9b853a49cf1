// SPDX-License-Identifier: GPL-3.0-or-later
#include "transcription/dessin.h"

namespace transcription {

namespace {

// Letter k (from 1) of a strand, or nothing past its end.
QString lettre(const QString& brin, int k) { return k <= brin.size() ? QString(brin[k - 1]) : QString(); }

} // namespace

// Paints from back to front: black ground, polymerase disc, letters, then captions, so later calls
// cover earlier ones. The order of the calls therefore matters as much as their coordinates.
void DessinerTranscription(ui::Canvas& c, const EtatTrans& etat, const GeometrieTrans& g)
{
    const int C = g.basCommentaire;
    const int M = etat.MilieuY;
    const QString& codant = etat.BrinCodant;
    const QString& transcrit = etat.BrinTranscrit;
    const QString& arn = etat.ARNm;
    const int Lc = int(codant.size());
    const int Lt = int(transcrit.size());

    c.SetBrushColor(ui::clBlack);
    // Erases the previous picture before the empty-strand return, so a new sequence leaves a black
    // area.
    c.FillRect({1, C + 1, g.largeur - 2, g.hautSaisie - 2});
    if (codant.isEmpty() && transcrit.isEmpty())
        return;

    c.SetPenColor(ui::clYellow);
    c.SetBrushColor(ui::clMaroon);
    c.SetBrushStyle(ui::BrushStyle::Solid);
    // The disc is 138 pixels wide and high and follows the strand's right end: with 9 letters it
    // spans x 42 to 180, while the last letter starts at x 106.
    if (etat.BrinsSepares)
        c.Ellipse(10 * Lt - 48, M - 64, 10 * Lt + 90, M + 74);

    // The clear style whitens the brush, the colour makes it solid again:
    // every text below sits on black cells.
    c.SetBrushStyle(ui::BrushStyle::Clear);
    c.SetBrushColor(ui::clBlack);
    c.SetFontSize(10);
    c.SetFontStyle({true, false});

    const int n = transcrit.isEmpty() ? Lc : Lt;
    // The rows move apart by one pixel per column towards the left.
    auto ecart = [&](int k) { return etat.BrinsSepares ? Lc - k + 10 : 0; };
    const bool arnLe = !arn.isEmpty() && !etat.ARNmDetache;
    // Rejoined strands hide the detached mRNA, although ARNm still holds its text.
    const bool arnDetache = !arn.isEmpty() && etat.ARNmDetache && etat.BrinsSepares;

    for (int k = 1; k <= n; ++k) {
        const int x = 10 * k + 16;
        // With 9 letters and the strands apart, d falls from 18 in column 1 to 10 in column 9;
        // paired strands have d 0.
        const int d = ecart(k);
        c.SetFontColor(ui::clWhite);
        if (!codant.isEmpty())
            c.TextOut(x, M - d - 10, lettre(codant, k));
        if (!transcrit.isEmpty())
            c.TextOut(x, M + d + 10, lettre(transcrit, k));
        c.SetFontColor(ui::clRed);
        if (arnLe)
            c.TextOut(x, M + d - 6, lettre(arn, k));
        // Uses a fixed row and starts at x 146, to the right of the caption written at x 60.
        if (arnDetache)
            c.TextOut(10 * k + 136, C + 2, lettre(arn, k));
    }

    c.SetFontSize(8);
    c.SetFontColor(ui::clYellow);
    c.SetFontStyle({});
    const int x = 10 * n + 32;
    const int d = ecart(n);
    if (!codant.isEmpty())
        c.TextOut(x, M - d - 10, QStringLiteral("brin non transcrit (codant)"));
    if (!transcrit.isEmpty())
        c.TextOut(x, M + d + 10, QStringLiteral("brin transcrit (non codant)"));
    c.SetFontColor(ui::clRed);
    if (arnLe)
        c.TextOut(x, M + d - 6, QStringLiteral("ARN messager"));
    if (arnDetache)
        c.TextOut(60, C + 2, QStringLiteral("ARN messager"));
}

} // namespace transcription
