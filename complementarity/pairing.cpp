// SPDX-License-Identifier: GPL-3.0-or-later
#include "complementarity/pairing.h"

#include <QRegion>

#include <cstdlib>

namespace appariement {

namespace {

// IB1 to IB4, then Image1 to Image4: (left, top, width, height).
constexpr int Places[4][4] = {
    {232, 2, 177, 105},    // thymine, next to adenine
    {240, 122, 204, 80},   // adenine, next to thymine
    {232, 226, 180, 97},   // cytosine, next to guanine
    {232, 336, 210, 98},   // guanine, next to cytosine
};
constexpr int Partners[4][4] = {
    {424, 8, 201, 80},     // adenine
    {456, 104, 173, 104},  // thymine
    {424, 224, 206, 98},   // guanine
    {456, 336, 180, 97},   // cytosine
};

QRect rectOf(const int (&r)[4]) { return QRect(r[0], r[1], r[2], r[3]); }

// Rows are base n's place rows; columns the row q it was dropped over.  On
// the diagonal the base faces its own partner: right base, wrong place.
// Thymine and cytosine are pyrimidines (one ring), adenine and guanine
// purines (two rings).
constexpr Message Table[4][4] = {
    // q = 1 (A)    2 (T)        3 (G)        4 (C)
    {Message::M5, Message::M2, Message::M4, Message::M6},  // 1 thymine
    {Message::M2, Message::M5, Message::M3, Message::M1},  // 2 adenine
    {Message::M1, Message::M6, Message::M5, Message::M2},  // 3 cytosine
    {Message::M3, Message::M4, Message::M2, Message::M5},  // 4 guanine
};

bool inRows(int q) { return q >= 1 && q <= 4; }

// The stops of a Shift move: the first one at least Tolerance beyond
// `from` in `direction` (+1 or -1), or a plain step.
template <size_t N>
int nextStop(const int (&stops)[N], int from, int direction, int step)
{
    if (direction > 0) {
        for (int s : stops)
            if (qint64(s) >= qint64(from) + Tolerance)
                return s;
        return from + step;
    }
    for (size_t i = N; i-- > 0;)
        if (qint64(stops[i]) <= qint64(from) - Tolerance)
            return stops[i];
    return from - step;
}

}  // namespace

QRect placeRect(int n) { return n >= 1 && n <= 4 ? rectOf(Places[n - 1]) : QRect(); }
QRect partnerRect(int n) { return n >= 1 && n <= 4 ? rectOf(Partners[n - 1]) : QRect(); }

int targetTop(int n) { return n >= 1 && n <= 4 ? Places[n - 1][1] : -1; }

int rowUnder(int t)
{
    // The rows split the height from the top of the first place to the
    // bottom of the last into four; a base belongs to the row of a point
    // half the first place's height below its top.  C++ division truncates
    // toward zero, so tops far above the first row give 0 or less.  Worked
    // out in 64 bits: any top a widget can have fits, and so does the row.
    const QRect first = placeRect(1), last = placeRect(4);
    const qint64 span = last.top() + last.height() - first.top();
    return int((qint64(t) + first.height() / 2 - first.top()) * 4 / span + 1);
}

int alignedTop(int n, int q)
{
    const QRect place = placeRect(q), loose = placeRect(n);
    return place.top() + (place.height() - loose.height()) / 2;
}

Height heightIn(int n, int t)
{
    const int q = rowUnder(t);
    if (!inRows(q) || !inRows(n))
        return Height::NoRow;
    const qint64 off = qint64(t) - alignedTop(n, q);
    if (std::abs(off) < Tolerance)
        return Height::Aligned;
    return off < 0 ? Height::TooHigh : Height::TooLow;
}

bool readyToDrop(int n, int left, int top) { return isDrop(left) && heightIn(n, top) == Height::Aligned; }

int nextStopAcross(int n, int left, int direction, int step)
{
    const int stops[2] = {StartLeft, placeRect(n).left()};
    return nextStop(stops, left, direction, step);
}

int nextStopDown(int n, int top, int direction, int step)
{
    const int stops[4] = {alignedTop(n, 1), alignedTop(n, 2), alignedTop(n, 3), alignedTop(n, 4)};
    return nextStop(stops, top, direction, step);
}

Message messageFor(int n, int q)
{
    if (!inRows(q))
        return Message::M7;
    if (!inRows(n))
        return Message::M1;
    return Table[n - 1][q - 1];
}

Verdict check(int n, int t)
{
    const qint64 target = targetTop(n);
    if (std::abs(qint64(t) - target) < Tolerance)
        return {true, Message::None};
    return {false, messageFor(n, rowUnder(t))};
}

QString messageText(Message m)
{
    switch (m) {
    case Message::None:
        break;
    case Message::M1:
        return QStringLiteral("Mauvaise réponse !\r\rAucune liaison hydrogène ne peut s'établir\r"
                              "entre ces 2 bases.");
    case Message::M2:
        return QStringLiteral("Mauvaise réponse !\r\rUne base ne peut pas être complémentaire à "
                              "elle-même !");
    case Message::M3:
        return QStringLiteral("Mauvaise réponse !\r\rPour des raisons d'encombrement spatial,\r"
                              "une base purique (à 2 cycles) ne peut s'apparier\r"
                              "qu'avec une base pyrimidique (à 1 cycle).");
    case Message::M4:
        // Thymine's O4 faces guanine's O6, neither with a hydrogen (and, in
        // the middle, N3-H faces N1-H).
        return QStringLiteral("Mauvaise réponse !\r\rLes 2 atomes d'oxygène (en rouge) qui se font face\r"
                              "ne portent aucun atome d'hydrogène à partager :\r"
                              "aucune liaison hydrogène ne peut les unir.");
    case Message::M5:
        return QStringLiteral("Bonne base, mais mal placée !\r\rC'est bien la base complémentaire :\r"
                              "elle doit être placée exactement\ren face de sa partenaire.");
    case Message::M6:
        // With their sugars where the helix holds them, the nearest nitrogen
        // and oxygen of two pyrimidines are 4 angstroms apart or more (2.9
        // across a pair), too far for a hydrogen bond.
        return QStringLiteral("Mauvaise réponse !\r\r2 bases pyrimidiques (à 1 cycle) sont trop courtes :\r"
                              "face à face, elles restent trop éloignées\r"
                              "pour établir des liaisons hydrogène.");
    case Message::M7:
        return QStringLiteral("Aucune base en face !\r\rLa base doit être déposée en face\r"
                              "de celle qui lui est complémentaire.");
    }
    return {};
}

QString bravoText()
{
    return QStringLiteral("Bravo, vous avez terminé !\r\rVous pouvez à présent consulter le "
                          "schéma de synthèse,\rrecommencer, ou revenir au menu principal "
                          "(quitter).");
}

bool withinReach(const QRect& base, const QRect& area, const QRect& cover)
{
    const QRegion shown = QRegion(base & area).subtracted(QRegion(cover));
    for (const QRect& r : shown)
        if (r.width() >= MinReach && r.height() >= MinReach)
            return true;
    return false;
}

int limitedX(int left, int width, int x, int grabX)
{
    if (left > partnerRect(2).left() - width && x > grabX)
        return grabX;
    return x;
}

}  // namespace appariement
