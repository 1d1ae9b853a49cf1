// SPDX-License-Identifier: GPL-3.0-or-later
// Every window drawn at the screen's scale (the CTest run sets QT_SCALE_FACTOR
// to 1, 1.5 or 2): its drawings, pictures, texts and glyphs have the detail
// of the device's pixels, not of a 1x bitmap scaled up.
//
// How a region is judged: B is the window rendered at 1x, G the window as
// the screen shows it.  A 1x bitmap scaled up would make G equal to B scaled
// up, smoothly (S) or pixel by pixel (N).  So G must stand well away from
// both: min(|G - S|, |G - N|) is compared with |S - N|, the detail a 1x
// bitmap has at all.  The ratio is near 0 for anything scaled up and well
// above for a drawing made at the device's pixels.
#include "common/uespace.h"
#include "common/umessa.h"
#include "complementarity/ucompl.h"
#include "shell/Noir.h"
#include "shell/startup.h"
#include "structure/ustruct.h"
#include "transcription/Utrans.h"
#include "translation/Uquest.h"
#include "translation/Utrad.h"
#include "translation/ucode.h"

#include "platform/widgets/application.h"
#include "platform/system/screen.h"
#include "support/whileshown.h"

#include <QAbstractButton>
#include <QBackingStore>
#include <QtTest>

using namespace ui;

namespace {

// The smallest ratio of a drawing made at the device's pixels; a region
// scaled up from 1x scores below 0.05 (measured when the program was made to
// scale its pictures on purpose).
constexpr double MinSharpness = 0.2;

double meanDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            sum += std::max({std::abs(qRed(la[x]) - qRed(lb[x])), std::abs(qGreen(la[x]) - qGreen(lb[x])),
                             std::abs(qBlue(la[x]) - qBlue(lb[x]))});
    }
    return a.isNull() ? 0.0 : sum / (double(a.width()) * a.height() * 255.0);
}

struct Judgement {
    double sharpness = 0; // min(|G - S|, |G - N|) / |S - N|
    double detail = 0;    // |S - N|: zero for a flat region
};

// `logical` in the window's logical pixels; `grab` in device pixels, `flat`
// the window rendered at 1x.
Judgement judge(const QImage& grab, const QImage& flat, const QRect& logical)
{
    const qreal r = grab.devicePixelRatio();
    const QRect device(qRound(logical.x() * r), qRound(logical.y() * r), qRound(logical.width() * r),
                       qRound(logical.height() * r));
    QImage g = grab.copy(device).convertToFormat(QImage::Format_RGB32);
    const QImage b = flat.copy(logical).convertToFormat(QImage::Format_RGB32);
    const QImage s = b.scaled(g.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage n = b.scaled(g.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    Judgement j;
    j.detail = meanDifference(s, n);
    if (j.detail > 0)
        j.sharpness = std::min(meanDifference(g, s), meanDifference(g, n)) / j.detail;
    return j;
}

// A region to judge: a rectangle of the window's client area.
struct Region {
    QString name;
    QRect rect;
};

// Whole logical pixels whose device edges fall on whole device pixels at
// ratio 1.5 too: a region starts and ends on even coordinates.
QRect even(const QRect& r)
{
    const int left = (r.left() + 1) & ~1, top = (r.top() + 1) & ~1;
    const int right = (r.left() + r.width()) & ~1, bottom = (r.top() + r.height()) & ~1;
    return QRect(left, top, qMax(0, right - left), qMax(0, bottom - top));
}

// Every shown control of the window that can carry ink (pictures, buttons
// with their glyphs, labels, edits), in client coordinates.
QList<Region> controlsOf(Form* f)
{
    QList<Region> out;
    for (QWidget* w : f->client()->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->width() < 8 || w->height() < 8)
            continue;
        const bool picture = dynamic_cast<ui::Image*>(w) != nullptr;
        // An empty entry is a frame of whole logical pixels: at ratio 2 it
        // is the same drawn either way, and has nothing finer to judge.
        const auto* edit = qobject_cast<QLineEdit*>(w);
        const bool ink = picture || qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w)
                         || (edit && !edit->text().isEmpty());
        if (!ink)
            continue;
        const QRect r = even(QRect(w->mapTo(f->client(), QPoint(0, 0)), w->size()));
        const QString name = w->objectName().isEmpty()
                                 ? QStringLiteral("%1 \"%2\"").arg(QLatin1String(w->metaObject()->className()),
                                                                   w->accessibleName())
                                 : w->objectName();
        if (!r.isEmpty())
            out << Region{name, r};
    }
    return out;
}

} // namespace

class TestSharpness : public QObject {
    Q_OBJECT

    // Grabs the window as shown and as drawn at 1x, and judges each region
    // with ink.  Also every kept picture must have at least the device's
    // resolution.
    void judgeWindow(Form* f, QList<Region> regions)
    {
        QApplication::processEvents();
        const qreal r = f->devicePixelRatioF();
        QCOMPARE(r, qApp->devicePixelRatio());
        QCOMPARE(r, expectedRatio());

        // The client area's kept picture and every picture control.
        QVERIFY2(f->client()->image().devicePixelRatio() >= r, qPrintable(f->Caption()));
        // ui::Image has no meta-object of its own: findChildren cannot pick it.
        for (QWidget* w : f->client()->findChildren<QWidget*>())
            if (auto* image = dynamic_cast<ui::Image*>(w); image && image->isVisible() && !image->Picture().isNull())
                QVERIFY2(image->Picture().devicePixelRatio() >= r,
                         qPrintable(f->Caption() + QLatin1String(": ") + image->accessibleName()));

        const QImage grab = f->client()->grab().toImage();
        QCOMPARE(grab.size(), (QSizeF(f->client()->size()) * r).toSize());
        QImage flat(f->client()->size(), QImage::Format_RGB32);
        flat.fill(Qt::magenta);
        f->client()->render(&flat);
        if (r < 1.25)
            return; // at 1x the device's pixels are the logical ones

        regions += controlsOf(f);
        int judged = 0;
        for (const Region& region : regions) {
            const Judgement j = judge(grab, flat, region.rect);
            // A flat region (a blank label, a plain panel) has nothing to
            // show; 1/255 of mean difference is a few edges' worth.
            if (j.detail < 0.004)
                continue;
            ++judged;
            if (qEnvironmentVariableIsSet("TT_SHOW_SHARPNESS"))
                qInfo("%s: %s %.3f (detail %.4f)", qPrintable(f->Caption()), qPrintable(region.name), j.sharpness,
                      j.detail);
            QVERIFY2(j.sharpness >= MinSharpness,
                     qPrintable(QStringLiteral("%1, %2 at (%3, %4) %5 x %6: sharpness %7 (detail %8)")
                                    .arg(f->Caption(), region.name)
                                    .arg(region.rect.x())
                                    .arg(region.rect.y())
                                    .arg(region.rect.width())
                                    .arg(region.rect.height())
                                    .arg(j.sharpness, 0, 'f', 3)
                                    .arg(j.detail, 0, 'f', 4)));
        }
        QVERIFY2(judged > 0, qPrintable(f->Caption()));

        // The glyphs: each button's icon painted as the button paints it,
        // at the device's ratio and at 1x.
        for (QAbstractButton* b : f->findChildren<QAbstractButton*>()) {
            if (b->icon().isNull())
                continue;
            const QSize size = b->iconSize();
            QImage g((QSizeF(size) * r).toSize(), QImage::Format_RGB32);
            g.setDevicePixelRatio(r);
            QImage one(size, QImage::Format_RGB32);
            for (QImage* target : {&g, &one}) {
                target->fill(Qt::white);
                QPainter p(target);
                b->icon().paint(&p, QRect(QPoint(0, 0), size));
            }
            const Judgement j = judge(g, one, QRect(QPoint(0, 0), size));
            QVERIFY2(j.detail > 0.004 && j.sharpness >= MinSharpness,
                     qPrintable(QStringLiteral("%1, glyph of %2: sharpness %3 (detail %4)")
                                    .arg(f->Caption(), b->accessibleName())
                                    .arg(j.sharpness, 0, 'f', 3)
                                    .arg(j.detail, 0, 'f', 4)));
        }
    }

    static qreal expectedRatio() { return qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble(); }

private slots:
    void initTestCase()
    {
        Screen::overrideSize(1024, 768);
        shell::CreateApplicationForms();
    }

    void mainMenu()
    {
        FormNoir->show();
        FormNoir->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(FormNoir));
        FormNoir->FormActivate();
        // The corner fans and the waves above the panel.
        judgeWindow(FormNoir, {{QStringLiteral("top-left fans"), QRect(0, 0, 200, 200)},
                               {QStringLiteral("green waves"), QRect(0, 140, 300, 40)}});
    }

    // The background is drawn straight onto the window's surface when it is
    // first painted, and from its picture when a part of it is painted
    // again: either way the surface holds the picture's pixels, and the
    // panel above it stays as it was.
    void mainMenuSurfaceHoldsItsBackground()
    {
        // What the window shows: its surface, as it is flushed to the screen.
        const auto surface = [] {
            QPaintDevice* device = FormNoir->backingStore()->paintDevice();
            return device->devType() == QInternal::Image
                       ? static_cast<QImage*>(device)->convertToFormat(QImage::Format_ARGB32)
                       : QImage();
        };
        FormNoir->show();
        QVERIFY(QTest::qWaitForWindowExposed(FormNoir));
        QApplication::processEvents();
        const qreal r = FormNoir->devicePixelRatioF();
        const QRect panel(FormNoir->Panel1->mapTo(FormNoir, QPoint(0, 0)) * r, FormNoir->Panel1->size() * r);
        const QImage panelBefore = surface().copy(panel);

        FormNoir->FormActivate();
        QApplication::processEvents();
        const QImage first = surface();
        QCOMPARE(first.copy(panel), panelBefore);

        // A band above the panel, painted again.
        FormNoir->Image3->update(QRect(0, FormNoir->Panel1->y() - 60, FormNoir->Image3->width(), 40));
        QApplication::processEvents();
        QCOMPARE(surface(), first);

        const QImage picture = FormNoir->Image3->Picture().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(picture.devicePixelRatio(), r);
        QVERIFY(first.width() >= picture.width() && first.height() >= picture.height());
        int compared = 0;
        for (int y = 0; y < picture.height(); y += 3)
            for (int x = 0; x < picture.width(); ++x) {
                if (panel.contains(x, y))
                    continue;
                ++compared;
                if (first.pixel(x, y) != picture.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) differs from the picture").arg(x).arg(y)));
            }
        QVERIFY(compared > picture.width() * picture.height() / 6);
        FormNoir->hide();
    }

    void translation()
    {
        whileShown(FormTrad, [&] {
            // Automatic mode, then a sequence up to the third codon.
            QTest::mouseClick(FormTrad->ButXX, Qt::LeftButton);
            FormTrad->EditSeq->setFocus();
            FormTrad->EditSeq->clear();
            QTest::keyClicks(FormTrad->EditSeq, QStringLiteral("AUGGCUUACGGAUAA"));
            QTest::keyClick(FormTrad->EditSeq, Qt::Key_Return);
            QTest::mouseClick(FormTrad->ButInit, Qt::LeftButton);
            QTest::mouseClick(FormTrad->Butelong, Qt::LeftButton);
            QTest::mouseClick(FormTrad->Butelong, Qt::LeftButton);
            QCOMPARE(FormTrad->PanelInfo->Caption(), QString());
            QCOMPARE(FormTrad->Etat.CodonCourant, 3);
            judgeWindow(FormTrad, {{QStringLiteral("ribosome and chain"), QRect(0, 74, 400, 246)},
                                   {QStringLiteral("mRNA"), QRect(60, 240, 260, 34)}});
            // Back to automatic off, as the next windows expect nothing of it.
            QTest::mouseClick(FormTrad->ButX, Qt::LeftButton);
        });
    }

    void legendOfTranslation()
    {
        whileShown(FormTrad, [&] {
            QTest::mouseClick(FormTrad->ButLegende, Qt::LeftButton);
            QVERIFY(FormTrad->PanelLegende->isVisible());
            judgeWindow(FormTrad, {});
            QTest::mouseClick(FormTrad->ButFermerLegende, Qt::LeftButton);
        });
    }

    void transcription()
    {
        // The pause banner that follows the second strand is ended with the
        // space bar.
        QTimer pauses;
        pauses.setInterval(20);
        connect(&pauses, &QTimer::timeout, this, [] {
            if (QApplication::activeModalWidget() == FormEspace)
                QTest::keyClick(FormEspace, Qt::Key_Space);
        });
        pauses.start();
        FormTrans->Tag = 1;
        whileShown(FormTrans, [&] {
            QTest::keyClicks(FormTrans->EditSeq, QStringLiteral("ATGGCTTACGGA"));
            QTest::keyClick(FormTrans->EditSeq, Qt::Key_Return);
            QTest::keyClicks(FormTrans->EditSeq, QStringLiteral("TACCGAATGCCT"));
            QTest::keyClick(FormTrans->EditSeq, Qt::Key_Return);
            QTRY_COMPARE(FormTrans->PanelInfo->Caption(), QString());
            QTRY_VERIFY(FormTrans->Etat().BrinsSepares);
            judgeWindow(FormTrans, {{QStringLiteral("strands and polymerase"), QRect(0, 74, 632, 228)}});
        });
    }

    void pairing()
    {
        whileShown(FormCompl, [&] { judgeWindow(FormCompl, {}); });
    }

    void structureViewer_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("nucleotide") << 0;
        QTest::newRow("double helix") << 1;
        QTest::newRow("base pairing and the turning pair") << 2;
    }
    void structureViewer()
    {
        QFETCH(int, page);
        FormStruct->Tab->SetPageIndex(page);
        whileShown(FormStruct, [&] {
            // One animation frame at least on the third page.
            QTest::qWait(200);
            judgeWindow(FormStruct, {});
        });
    }

    // The rules of the Base / Nucléoside table, as the screen shows them,
    // all one thickness: the scale rounded, at least one device pixel.  At
    // x1.40625 lines of one logical pixel stroked as they are come out 1 or
    // 2 pixels thick depending on where they fall.
    void tableRulesKeepOneThickness()
    {
        FormStruct->Tab->SetPageIndex(2);
        QList<int> across, down;
        qreal r = 1;
        whileShown(FormStruct, [&] {
            QApplication::processEvents();
            r = FormStruct->devicePixelRatioF();
            const QImage grab = FormStruct->grab().toImage();
            const QPoint at = FormStruct->Image4->mapTo(FormStruct, QPoint(0, 0));
            const QSize size = FormStruct->Image4->size();
            // Runs of black pixels, in device pixels, from one logical point
            // to another along a column or a row.
            auto runs = [&](bool vertical, QPoint from, int length) {
                QList<int> out;
                int run = 0;
                const QPoint start = (QPointF(from) * r).toPoint();
                for (int k = 0; k <= int(length * r); ++k) {
                    const QPoint p = start + (vertical ? QPoint(0, k) : QPoint(k, 0));
                    if (grab.rect().contains(p) && grab.pixel(p) == qRgb(0, 0, 0)) {
                        ++run;
                    } else if (run) {
                        out << run;
                        run = 0;
                    }
                }
                if (run)
                    out << run;
                return out;
            };
            // Down the letter column, left of its letters (the nucleosides'
            // names run nearly to the table's right edge); across the
            // header, under its words.
            across = runs(true, at + QPoint(3, -2), size.height() + 4);
            down = runs(false, at + QPoint(-2, 19), size.width() + 4);
        });
        const int thickness = std::max(1, int(std::lround(r)));
        QString a, d;
        for (int t : across) a += QString::number(t) + QLatin1Char(' ');
        for (int t : down) d += QString::number(t) + QLatin1Char(' ');
        qInfo("x%g: rules across the table %s; down it %s (device pixels)", r, qPrintable(a), qPrintable(d));
        QCOMPARE(across.size(), 6);  // the frame, under the header, between the rows
        QCOMPARE(down.size(), 3);    // the frame, between the columns
        for (const QList<int>& rules : {across, down})
            for (int t : rules)
                QCOMPARE(t, thickness);
    }

    void smallWindows_data()
    {
        QTest::addColumn<Form*>("form");
        QTest::newRow("question") << static_cast<Form*>(FormQuestion);
        QTest::newRow("genetic code") << static_cast<Form*>(FormCode);
        QTest::newRow("message") << static_cast<Form*>(FormMessage);
        QTest::newRow("pause") << static_cast<Form*>(FormEspace);
    }
    void smallWindows()
    {
        QFETCH(Form*, form);
        if (form == FormMessage)
            FormMessage->Label1->SetCaption(QStringLiteral("Mauvaise réponse !\r\rAucune liaison hydrogène"));
        whileShown(form, [&] { judgeWindow(form, {}); });
    }
};

QTEST_MAIN(TestSharpness)
#include "tst_sharpness.moc"
