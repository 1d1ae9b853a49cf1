// SPDX-License-Identifier: GPL-3.0-or-later
#include "translation/tradscene.h"
#include "translation/codegenetique.h"

#include <cmath>

namespace trad {

namespace {
constexpr int r = 15;          // circle radius
constexpr int pointSize = 8;   // label font size, in points
// One nucleotide's cell in ImageAUCG (64 x 30: four cells A, U, C, G).
constexpr int largeurAUCG = 16;
constexpr int hauteurAUCG = 30;
// Left of the 5' label: it ends a few pixels before the first nucleotide
// (x = 80).
constexpr int g5Prime = 65;

// Codon k is counted from the first AUG (Codon).
QString abreviation(const QString& seq, int k) { return AcideAmineDuCodon(Codon(seq, k)); }
} // namespace

QPoint PasChaine(int k)
{
    const double a = 0.8 * std::sin(k / 2.0);
    // nearbyint follows the default rounding mode: to nearest, halves to even.
    const int dx = int(std::nearbyint(2 * r * std::cos(a / 2)));
    const int dy = int(std::nearbyint(2 * r * std::sin(a / 2)));
    return QPoint(-dx, dy);
}

bool RedessinPartielActif(const TradState& s)
{
    return s.phase == Phase::Elongation || s.phase == Phase::Terminaison || s.phase == Phase::Relancer;
}

void ToutRedessiner(ui::Canvas& c, TradState& s, const Pictures& pics, const Geometry& g)
{
    const int n = s.CodonCourant;
    // The phase buttons ButInit, Butelong and ButTerm are enabled exactly in
    // the phases of the same name.
    const bool butInit = s.phase == Phase::Initiation;
    const bool butElong = s.phase == Phase::Elongation;
    const bool butTerm = s.phase == Phase::Terminaison;
    if (n == 0)
        return;
    if (!butInit && !butElong && !butTerm) {
        // Released one codon past the stop codon; without a stop codon the
        // ribosome stays stalled on the last codon with its chain.
        if (EstStop(s.SeqARNm, n))
            DrawRibo(c, s, pics, g, n + 1, false);
        else
            DrawRibo(c, s, pics, g, n, true);
    } else if (s.CodonStopAtteint)
        DrawRibo(c, s, pics, g, n, true);
    else if (butInit)
        DrawRibo(c, s, pics, g, n - 1, false);
    else
        DrawRibo(c, s, pics, g, n, true);
}

void DrawRibo(ui::Canvas& c, TradState& s, const Pictures& pics, const Geometry& g, int p,
              bool assembled)
{
    const QString seq = s.SeqARNm;
    s.CodonStopAtteint = abreviation(seq, s.CodonCourant) == QLatin1String("NS");

    const int bandTop = g.commentHeight + g.infoHeight;
    c.SetBrushStyle(ui::BrushStyle::Solid);
    c.SetBrushColor(ui::clBlack);
    c.FillRect({0, bandTop, g.W, g.H - bandTop});

    // The ribosome reads from the first AUG: codon p starts 16 pixels per
    // letter further right than it would at the sequence's first letter.
    const int decalage = 16 * qMax(0, PremierAUG(seq));
    const int X = 48 * p - 42 + decalage;
    if (assembled) {
        const int top = g.T - 164;
        c.CopyRect({X, top, X + 120, top + 124}, pics.R, {0, 0, 120, 124});
    } else {
        const int top = g.T - 190;
        c.CopyRect({X, top, X + 117, top + 226}, pics.RiboDissoc, {0, 0, 117, 226});
    }

    if (assembled || s.CodonCourant > 1) {
        // The released polypeptide is drawn 4r further left.
        const int d = assembled ? 0 : 4 * r;
        int x = 48 * p - 28 + decalage;
        int y = g.T - 156;
        int k = 0;
        for (int i = p; i >= 1; --i) {
            c.SetPenColor(ui::clRed);
            c.SetBrushStyle(ui::BrushStyle::Solid);
            c.SetBrushColor(ui::clNavy);
            c.SetFontSize(pointSize);
            const QString aa = abreviation(seq, i);
            if (aa != QLatin1String("???") && aa != QLatin1String("NS") && (assembled || i != p)) {
                c.Ellipse(x - r - d, y - r, x + r - d, y + r);
                c.TextOut(x - r - d + pointSize / 2, y - 10, aa);
                const QPoint step = PasChaine(k);
                x += step.x();
                y += step.y();
            }
            ++k;
        }
    }

    if (!seq.isEmpty()) {
        const int y = g.T - 80;
        for (int i = 1; i <= seq.size(); ++i) {
            const int x = 16 * i + 64;
            const int cell = int(QStringLiteral("AUCG").indexOf(seq[i - 1]));
            c.SetBrushStyle(ui::BrushStyle::Clear);
            if (cell < 0)
                continue;
            // Pieces are one column narrower than a cell, leaving a column of
            // background between neighbours.
            c.BrushCopy({x, y, x + 15, y + hauteurAUCG}, pics.AUCG,
                        {largeurAUCG * cell, 0, largeurAUCG * cell + 15, hauteurAUCG}, ui::clBlack);
        }
        // The strand's ends, on black so they read over the ribosome too.
        c.SetBrushColor(ui::clBlack);
        c.SetFontPixels(13, ui::FontStyle{true, false});
        c.SetFontColor(ui::clWhite);
        c.TextOut(g5Prime, y + 8, QStringLiteral("5\u2032"));
        c.TextOut(16 * int(seq.size()) + 64 + 15 + 4, y + 8, QStringLiteral("3\u2032"));
    }
    c.Refresh();
}

void Rafraichir(ui::Canvas& c, const Geometry& g)
{
    c.SetBrushColor(ui::clBlack);
    c.FillRect({0, g.commentTop + g.commentHeight + 1, g.W, g.T});
}

void EffacerSousSaisie(ui::Canvas& c, const Geometry& g)
{
    c.SetBrushColor(ui::clBlack);
    c.FillRect({0, g.T, g.W, g.H});
}

void EffacerHaut(ui::Canvas& c, const Geometry& g)
{
    c.SetBrushColor(ui::clBlack);
    c.FillRect({0, g.commentTop + g.commentHeight + 1, g.W, g.T - 100});
}

} // namespace trad
