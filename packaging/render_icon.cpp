// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time tool: renders the program icon, drawn by the same code as the
// window icon, into the files of the hicolor icon theme.
//   render_icon OUTDIR NAME
// writes OUTDIR/NxN/apps/NAME.png for each size of the theme and
// OUTDIR/scalable/apps/NAME.svg.
#include "common/icon.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>

namespace {

// The icon is drawn on a 32 x 32 square; every size scales that square.
constexpr int kDrawnSize = 32;

bool writePng(const QString& path, int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.scale(qreal(size) / kDrawnSize, qreal(size) / kDrawnSize);
        common::paintProgramIcon(p);
    }
    return img.save(path, "PNG");
}

bool writeSvg(const QString& path)
{
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(kDrawnSize, kDrawnSize));
    svg.setViewBox(QRect(0, 0, kDrawnSize, kDrawnSize));
    svg.setTitle(QStringLiteral("Transcription et traduction"));
    QPainter p;
    if (!p.begin(&svg))
        return false;
    common::paintProgramIcon(p);
    return p.end();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTDIR NAME\n", argv[0]);
        return 2;
    }
    // No window is shown: the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString name = QString::fromLocal8Bit(argv[2]);

    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("%1x%1/apps").arg(size);
        if (!out.mkpath(dir) || !writePng(out.filePath(dir + '/' + name + ".png"), size)) {
            std::fprintf(stderr, "cannot write the %d px icon\n", size);
            return 1;
        }
    }
    if (!out.mkpath(QStringLiteral("scalable/apps"))
        || !writeSvg(out.filePath(QStringLiteral("scalable/apps/") + name + ".svg"))) {
        std::fprintf(stderr, "cannot write the scalable icon\n");
        return 1;
    }
    return 0;
}
