// SPDX-License-Identifier: GPL-3.0-or-later
// Not a test: writes the eight base pictures, and the window's layout with
// every base in place, as PNG files into the folder given as argument.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "complementarity/basepictures.h"
#include "complementarity/pairing.h"

using namespace appariement;

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    const qreal dpr = 2;
    QImage all(QSize(640, 460) * dpr, QImage::Format_RGB32);
    all.setDevicePixelRatio(dpr);
    all.fill(Qt::black);
    QPainter p(&all);
    for (int n = 1; n <= 4; ++n) {
        const QImage place = basePicture(Side::Place, n, dpr);
        const QImage partner = basePicture(Side::Partner, n, dpr);
        place.save(dir.filePath(QStringLiteral("IB%1.png").arg(n)));
        partner.save(dir.filePath(QStringLiteral("Image%1.png").arg(n)));
        p.drawImage(placeRect(n).topLeft(), place);
        p.drawImage(partnerRect(n).topLeft(), partner);
    }
    p.setPen(QColor(60, 60, 60));
    for (int n = 1; n <= 4; ++n) {
        p.drawRect(QRectF(placeRect(n)).adjusted(0, 0, -1, -1));
        p.drawRect(QRectF(partnerRect(n)).adjusted(0, 0, -1, -1));
    }
    p.end();
    all.save(dir.filePath(QStringLiteral("layout.png")));
    return 0;
}
