// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time tool: renders the program icon, drawn by the same code as the
// window icon, into the files of the hicolor icon theme.
//   render_icon OUTDIR NAME
// writes OUTDIR/NxN/apps/NAME.png for each size of the theme and
// OUTDIR/scalable/apps/NAME.svg;
//   render_icon --ico FILE
// writes a Windows icon file holding the icon at 16, 20, 24, 32, 40, 48,
// 64 and 256 pixels (the sizes Windows picks from at 100 % to 200 %).
#include "common/icon.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>

namespace {

// The icon is drawn on a 32 x 32 square; every size scales that square.
constexpr int kDrawnSize = 32;

QImage iconImage(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.scale(qreal(size) / kDrawnSize, qreal(size) / kDrawnSize);
    common::paintProgramIcon(p);
    return img;
}

bool writePng(const QString& path, int size)
{
    return iconImage(size).save(path, "PNG");
}

void putLe(QByteArray& out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xff));
}

// An ICO file whose images are PNG streams (read by Windows Vista and
// later): a 6-byte header, one 16-byte entry per image, then the images.
bool writeIco(const QString& path)
{
    const int sizes[] = {16, 20, 24, 32, 40, 48, 64, 256};
    QList<QByteArray> pngs;
    for (int size : sizes) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!iconImage(size).save(&buffer, "PNG"))
            return false;
        pngs.append(png);
    }
    QByteArray out;
    putLe(out, 0, 2);  // reserved
    putLe(out, 1, 2);  // an icon, not a cursor
    putLe(out, quint32(pngs.size()), 2);
    quint32 offset = 6 + 16 * quint32(pngs.size());
    for (qsizetype i = 0; i < pngs.size(); ++i) {
        const int size = sizes[i];
        out.append(char(size >= 256 ? 0 : size)); // 0 stands for 256
        out.append(char(size >= 256 ? 0 : size));
        putLe(out, 0, 1);   // no palette
        putLe(out, 0, 1);   // reserved
        putLe(out, 1, 2);   // colour planes
        putLe(out, 32, 2);  // bits per pixel
        putLe(out, quint32(pngs[i].size()), 4);
        putLe(out, offset, 4);
        offset += quint32(pngs[i].size());
    }
    for (const QByteArray& png : pngs)
        out.append(png);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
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
        std::fprintf(stderr, "usage: %s OUTDIR NAME\n       %s --ico FILE\n", argv[0], argv[0]);
        return 2;
    }
    // No window is shown: the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (qstrcmp(argv[1], "--ico") == 0) {
        if (!writeIco(QString::fromLocal8Bit(argv[2]))) {
            std::fprintf(stderr, "cannot write the Windows icon\n");
            return 1;
        }
        return 0;
    }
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
