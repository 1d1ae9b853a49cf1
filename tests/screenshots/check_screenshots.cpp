// SPDX-License-Identifier: GPL-3.0-or-later
// Checks pictures made by tt-screenshots:
//   check_screenshots DIR SCALE NAME...
// each DIR/NAME.png must exist, cover the 1024 x 768 screen at SCALE, show
// at least 16 colours, and differ from every other picture of the list (a
// step that changed nothing leaves two equal pictures).
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QSet>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s DIR SCALE NAME...\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const int scale = QByteArray(argv[2]).toInt();
    const QSize expected(1024 * scale, 768 * scale);
    QHash<QByteArray, QString> seen; // pixels -> name
    int failures = 0;
    for (int i = 3; i < argc; ++i) {
        const QString name = QString::fromLocal8Bit(argv[i]);
        auto bad = [&](const QString& why) {
            std::fprintf(stderr, "%s (x%d): %s\n", qPrintable(name), scale, qPrintable(why));
            ++failures;
        };
        QImage img(dir + '/' + name + ".png");
        if (img.isNull()) {
            bad("missing or unreadable");
            continue;
        }
        if (img.size() != expected) {
            bad(QStringLiteral("%1 x %2 pixels").arg(img.width()).arg(img.height()));
            continue;
        }
        img = img.convertToFormat(QImage::Format_RGB32);
        QSet<QRgb> colours;
        for (int y = 0; y < img.height() && colours.size() < 16; y += 2) {
            const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < img.width(); ++x)
                colours.insert(line[x]);
        }
        if (colours.size() < 16)
            bad(QStringLiteral("only %1 colours").arg(colours.size()));
        const QByteArray pixels(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes());
        if (seen.contains(pixels))
            bad("the same picture as " + seen.value(pixels));
        seen.insert(pixels, name);
    }
    std::printf("%d pictures at scale %d: %d failure(s)\n", argc - 3, scale, failures);
    return failures == 0 ? 0 : 1;
}
