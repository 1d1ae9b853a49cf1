// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu's background, through a recording canvas and on pixels.
#include "shell/background.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QtTest>

using namespace ui;

namespace {

struct Segment {
    QPoint from, to;
};

// Replays the recorded calls: the segments drawn in one pen colour and width.
QList<Segment> segments(const QStringList& calls, const QString& colour, int width)
{
    static const QRegularExpression point(QStringLiteral("^(MoveTo|LineTo)\\((-?\\d+),(-?\\d+)\\)$"));
    QList<Segment> out;
    QString pen;
    int w = 1;
    QPoint pos;
    for (const QString& c : calls) {
        if (c.startsWith(QLatin1String("Pen.Color=")))
            pen = c.mid(10);
        else if (c.startsWith(QLatin1String("Pen.Width=")))
            w = c.mid(10).toInt();
        const auto m = point.match(c);
        if (!m.hasMatch())
            continue;
        const QPoint p(m.captured(2).toInt(), m.captured(3).toInt());
        if (m.captured(1) == QLatin1String("LineTo") && pen == colour && w == width)
            out << Segment{pos, p};
        pos = p;
    }
    return out;
}

} // namespace

class TestBackground : public QObject {
    Q_OBJECT

private slots:
    void nearRoundsHalvesToEven_data()
    {
        QTest::addColumn<double>("v");
        QTest::addColumn<int>("expected");
        QTest::newRow("0.5") << 0.5 << 0;
        QTest::newRow("1.5") << 1.5 << 2;
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("-0.5") << -0.5 << 0;
        QTest::newRow("-1.5") << -1.5 << -2;
        QTest::newRow("-20.4") << -20.4 << -20;
        QTest::newRow("29.6") << 29.6 << 30;
    }
    void nearRoundsHalvesToEven()
    {
        QFETCH(double, v);
        QFETCH(int, expected);
        QCOMPARE(noir::nearEven(v), expected);
    }

    void geometry_data()
    {
        QTest::addColumn<int>("W");
        QTest::addColumn<int>("H");
        QTest::addColumn<int>("linesPerFamily");
        QTest::addColumn<int>("greenMin");
        QTest::addColumn<int>("greenMax");
        QTest::addColumn<int>("oliveMin");
        QTest::addColumn<int>("oliveMax");
        // Panel 377 x 393 centred: top 187 on 768 rows, 328 on 1050.
        QTest::newRow("1024 x 768") << 1024 << 768 << 39 << 157 << 177 << 590 << 610;
        QTest::newRow("1680 x 1050") << 1680 << 1050 << 53 << 298 << 318 << 731 << 751;
    }
    void geometry()
    {
        QFETCH(int, W);
        QFETCH(int, H);
        QFETCH(int, linesPerFamily);
        QFETCH(int, greenMin);
        QFETCH(int, greenMax);
        QFETCH(int, oliveMin);
        QFETCH(int, oliveMax);

        noir::BackgroundGeometry g{W, H, H, (H - 393) / 2, 393};
        RecordingCanvas c;
        noir::DrawBackground(c, g, clNavy);
        const QStringList& calls = c.calls();

        // The fill comes first, with the window's colour, over the whole picture.
        const int fill = int(calls.indexOf(QStringLiteral("FillRect(0,0,%1,%2)").arg(W).arg(H)));
        QVERIFY(fill >= 0);
        QCOMPARE(calls.indexOf(QStringLiteral("Brush.Color=clNavy")), fill - 1);

        const QList<Segment> black = segments(calls, QStringLiteral("clBlack"), 1);
        QCOMPARE(black.size(), 4 * linesPerFamily);
        for (int i = 0; i < linesPerFamily; ++i) {
            const int d = 20 * i;
            const Segment* s = &black[4 * i];
            QCOMPARE(s[0].from, QPoint(1, d));
            QCOMPARE(s[0].to, QPoint(H - d, 1));
            QCOMPARE(s[1].from, QPoint(W, d));
            QCOMPARE(s[1].to, QPoint(W - d, H));
            QCOMPARE(s[2].from, QPoint(W - d, 1));
            QCOMPARE(s[2].to, QPoint(W, H - d));
            QCOMPARE(s[3].from, QPoint(1, H - d));
            QCOMPARE(s[3].to, QPoint(H - d, H));
        }

        for (const auto& [colour, lo, hi] : {std::tuple{QStringLiteral("clGreen"), greenMin, greenMax},
                                             std::tuple{QStringLiteral("clOlive"), oliveMin, oliveMax}}) {
            const QList<Segment> wave = segments(calls, colour, 3);
            // Two curves of W + 1 points each, every one starting off the picture.
            QCOMPARE(wave.size(), 2 * (W + 1));
            QCOMPARE(wave[0].from.x(), -100);
            QCOMPARE(wave[W + 1].from.x(), -100);
            int minY = INT_MAX, maxY = INT_MIN;
            for (int k = 0; k < wave.size(); ++k) {
                QCOMPARE(wave[k].to.x(), k % (W + 1));
                minY = qMin(minY, wave[k].to.y());
                maxY = qMax(maxY, wave[k].to.y());
            }
            QCOMPARE(minY, lo);
            QCOMPARE(maxY, hi);
        }
        // Green waves are drawn before olive ones.
        QVERIFY(calls.indexOf(QStringLiteral("Pen.Color=clGreen")) < calls.indexOf(QStringLiteral("Pen.Color=clOlive")));
    }

    void wavePointsFollowTheFormula()
    {
        // Curve 2 at x = 0: 10 sin(1.8) - 20 = -10.26 -> -10; curve 3 at
        // x = 0: 20 + PH -> 413 below the panel's top.
        noir::BackgroundGeometry g{1024, 768, 768, 187, 393};
        RecordingCanvas c;
        noir::DrawBackground(c, g, clNavy);
        const QList<Segment> green = segments(c.calls(), QStringLiteral("clGreen"), 3);
        const QList<Segment> olive = segments(c.calls(), QStringLiteral("clOlive"), 3);
        QCOMPARE(green[0].from, QPoint(-100, 393 - 20));
        QCOMPARE(green[0].to, QPoint(0, 187 - 20));
        QCOMPARE(green[1025].to, QPoint(0, 187 - 10));
        QCOMPARE(olive[0].from, QPoint(-100, 2 * 393 + 20));
        QCOMPARE(olive[0].to, QPoint(0, 187 + 413));
        QCOMPARE(olive[1025].from, QPoint(-100, 393 - 20));
        // x = 16: 10 sin(1.6) = 9.996 -> 10.
        QCOMPARE(green[16].to, QPoint(16, 187 + 10 - 20));
    }

    void negativeBoundsDrawNoLines()
    {
        RecordingCanvas c;
        noir::DrawBackground(c, noir::BackgroundGeometry{-1, 10, -20, 0, 393}, clNavy);
        QVERIFY(c.callsNamed({QStringLiteral("LineTo")}).isEmpty());
    }

    void picture()
    {
        // On real pixels: navy in the clear middle, a black fan line at the
        // top-left corner, green above the panel, olive below it.
        QImage img(1024, 768, QImage::Format_RGB32);
        img.fill(Qt::red);
        {
            ImageCanvas c(&img);
            noir::DrawBackground(c, noir::BackgroundGeometry{1024, 768, 768, 187, 393}, clNavy);
        }
        QCOMPARE(img.pixelColor(512, 384), clNavy);
        QCOMPARE(img.pixelColor(1, 0), clBlack);
        // The fill covers the picture to its edges, and the first fan line
        // starts at column 1, on row 0: at its exact pixels, one step of it
        // drops a row half-way, at x = 385.
        for (QPoint p : {QPoint(0, 300), QPoint(1023, 300), QPoint(512, 0), QPoint(512, 767), QPoint(0, 0)})
            QCOMPARE(img.pixelColor(p), clNavy);
        QCOMPARE(img.pixelColor(384, 0), clBlack);
        QCOMPARE(img.pixelColor(386, 1), clBlack);
        auto count = [&](const QColor& col, int y0, int y1) {
            int n = 0;
            for (int y = y0; y <= y1; ++y)
                for (int x = 0; x < 1024; ++x)
                    n += img.pixelColor(x, y) == col;
            return n;
        };
        QVERIFY(count(clGreen, 155, 179) > 1000);
        QVERIFY(count(clOlive, 588, 612) > 1000);
        QCOMPARE(count(clGreen, 300, 500), 0);
    }
};

QTEST_MAIN(TestBackground)
#include "tst_background.moc"
