// SPDX-License-Identifier: GPL-3.0-or-later
// Not a test: writes the molecular drawings as PNG files into the folder
// given as argument, to look at them.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "common/molrender.h"
#include "structure/pictures.h"

using namespace mol;

namespace {

// The size is in logical pixels and the image holds size * dpr real ones: 280 x 135 at dpr 2 is
// stored as 560 x 270, while paint still draws in a 280 x 135 rectangle.
void save(const QString& dir, const QString& name, const QSize& size, qreal dpr,
          const std::function<void(QPainter&, const QRectF&)>& paint)
{
    QImage img(size * dpr, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter is created, which takes its scale from the image.
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::white);
    QPainter p(&img);
    paint(p, QRectF(QPointF(0, 0), QSizeF(size)));
    // Painting has to be over before the image is written.
    p.end();
    img.save(QDir(dir).filePath(name + ".png"));
}

}  // namespace

int main(int argc, char** argv)
{
    // Drawing text on an image needs the application object, because the fonts come with it.
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // Twelve pictures, turn000 to turn330; the padding with zeros keeps them in order of angle
    // when sorted by name.
    for (int deg = 0; deg < 360; deg += 30)
        save(dir, QStringLiteral("turn%1").arg(deg, 3, 10, QLatin1Char('0')), {280, 135}, 2,
             [deg](QPainter& p, const QRectF& r) { drawTurningPair(p, r, deg, Style()); });
    for (const char* name : {"pair_AT", "pair_GC", "pair_AT_nt", "pair_GC_nt"})
        save(dir, name, {400, 260}, 1, [name](QPainter& p, const QRectF& r) {
            Scene s;
            s.add(pair(name), Scene::Coordinates::Flat, QMatrix4x4(), Hydrogens::Polar);
            Style st;
            st.letters = true;
            st.letterFont.setPixelSize(11);
            draw(p, s, QMatrix4x4(), fitInto(s.bounds(), r.adjusted(10, 10, -10, -10), 40), st);
        });
    for (const char* name : {"dAMP", "TMP", "adenine", "guanine"})
        save(dir, name, {400, 300}, 1, [name](QPainter& p, const QRectF& r) {
            Scene s;
            s.add(molecule(name), Scene::Coordinates::Flat, QMatrix4x4(), Hydrogens::All);
            draw(p, s, QMatrix4x4(), fitInto(s.bounds(), r.adjusted(10, 10, -10, -10), 40), Style());
        });
    using structpics::Picture;
    // Each picture is written twice, at scale 1 and at scale 2; Qt takes the @2x name for the
    // high-resolution version of the file beside it.
    for (auto [which, name] : {std::pair{Picture::Nucleotide, "Image1"}, std::pair{Picture::Helix, "Image2"},
                               std::pair{Picture::Pairs, "Image3"}, std::pair{Picture::Table, "Image4"}}) {
        structpics::renderPicture(which, 1).save(QDir(dir).filePath(QString::fromLatin1(name) + ".png"));
        structpics::renderPicture(which, 2).save(QDir(dir).filePath(QString::fromLatin1(name) + "@2x.png"));
    }
    return 0;
}
