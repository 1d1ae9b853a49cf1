// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the translation pictures as PNG files in the folder given as the
// first argument, for a look; not run by CTest.
#include "translation/codetable.h"
#include "translation/tradpictures.h"
#include "platform/canvas/vectorglyph.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    const qreal dpr = argc > 2 ? QString::fromLatin1(argv[2]).toDouble() : 2.0;
    // Each picture is also written enlarged 4 times so its pixels can be judged.
    auto save = [&](const QImage& img, const char* name) {
        img.save(out.filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
        img.scaled(img.size() * 4 / dpr, Qt::IgnoreAspectRatio, Qt::FastTransformation)
            .save(out.filePath(QString::fromLatin1(name) + QStringLiteral("_x4.png")));
    };
    save(trad::imageR(dpr), "ImageR");
    save(trad::imageRiboDissoc(dpr), "ImageRiboDissoc");
    save(trad::imageAUCG(dpr), "ImageAUCG");
    save(trad::imageRibosomeLegende(dpr), "legende");
    // The button glyphs, 4 times enlarged, side by side on the button face.
    const QStringList glyphs = QDir(QStringLiteral(":/glyphs")).entryList();
    QImage sheet(int(glyphs.size()) * 72, 64, QImage::Format_RGB32);
    sheet.fill(QColor(212, 208, 200));
    {
        QPainter p(&sheet);
        for (int i = 0; i < glyphs.size(); ++i) {
            ui::VectorGlyph::fromFile(QStringLiteral(":/glyphs/") + glyphs[i]).render(p, QRectF(72 * i, 0, 64, 64));
        }
    }
    sheet.save(out.filePath(QStringLiteral("glyphs.png")));
    trad::imageCodeGenetique(dpr).save(out.filePath(QStringLiteral("code.png")));
    return 0;
}
