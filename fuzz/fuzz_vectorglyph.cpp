// SPDX-License-Identifier: GPL-3.0-or-later
// The glyph reader: any bytes are read without a fault, the same way twice;
// a document it cannot read says why and draws nothing; drawing leaves the
// painter as it found it.
#include "fuzzinput.h"
#include "platform/canvas/vectorglyph.h"

#include <QImage>
#include <QPainter>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray svg(reinterpret_cast<const char*>(data), qsizetype(size));
    const ui::VectorGlyph glyph = ui::VectorGlyph::fromData(svg);
    const ui::VectorGlyph again = ui::VectorGlyph::fromData(svg);
    FUZZ_CHECK(glyph.isValid() == again.isValid() && glyph.skipped() == again.skipped()
                   && glyph.shapes().size() == again.shapes().size(),
               "two readings differ");
    if (!glyph.isValid()) {
        FUZZ_CHECK(!glyph.error().isEmpty() && glyph.shapes().isEmpty(), "an unread document without a reason");
        return 0;
    }
    FUZZ_CHECK(glyph.error().isEmpty(), "a read document with an error: %s", qPrintable(glyph.error()));
    FUZZ_CHECK(glyph.viewBox().width() > 0 && glyph.viewBox().height() > 0, "an empty view box");
    FUZZ_CHECK(glyph.defaultSize().width() > 0 && glyph.defaultSize().height() > 0, "an empty size");

    QImage img(24, 24, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    img.setDevicePixelRatio(1.5);
    QPainter p(&img);
    p.translate(0.5, 0.5);
    p.setOpacity(0.75);
    const QTransform before = p.worldTransform();
    glyph.render(p, QRectF(0, 0, 16, 16));
    FUZZ_CHECK(p.worldTransform() == before && p.opacity() == 0.75, "the painter is left changed");
    return 0;
}
