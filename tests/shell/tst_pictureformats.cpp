// SPDX-License-Identifier: GPL-3.0-or-later
// Every picture control of every window paints its picture as the screen
// takes it: in RGB32 or premultiplied ARGB32, pixel for pixel.  Any other
// format is converted, and a picture made at another scale is scaled
// smoothly, at every paint, both on worker threads for a large picture: with
// the user's process limit low (ulimit -u 5) no thread starts, the paint
// waits for ever and the program freezes on a black screen.
#include "shell/Noir.h"
#include "shell/startup.h"
#include "structure/ustruct.h"
#include "translation/Uquest.h"
#include "translation/Utrad.h"
#include "translation/ucode.h"
#include "complementarity/ucompl.h"
#include "transcription/Utrans.h"

#include "platform/widgets/controls.h"
#include "platform/system/screen.h"
#include "support/keyboard.h"
#include "support/recordingdevice.h"
#include "support/whileshown.h"

#include <QPaintEngine>
#include <QtTest>

namespace {

// A surface that notes the format of every image painted on it.
class FormatRecorder : public RecordingDevice {
public:
    QList<QImage::Format> formats;
    // The painter's clip at each image painted: a null region when none.
    QList<QRegion> clips;
    // Source pixels per target pixel of each image painted: 1 where it is
    // painted as it is, not scaled.
    QList<double> scales;

    FormatRecorder() : RecordingDevice(QSize(1024, 768)), engine_(this) {}
    QPaintEngine* paintEngine() const override { return const_cast<Engine*>(&engine_); }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(FormatRecorder* owner) : QPaintEngine(AllFeatures), owner_(owner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& s) override
        {
            if (s.state() & (DirtyClipRegion | DirtyClipEnabled))
                clip_ = s.isClipEnabled() && s.clipOperation() != Qt::NoClip ? s.clipRegion() : QRegion();
        }
        void drawPixmap(const QRectF&, const QPixmap& pm, const QRectF&) override
        {
            owner_->formats << pm.toImage().format();
            owner_->clips << clip_;
        }
        void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override
        {
            owner_->formats << image.format();
            owner_->clips << clip_;
            owner_->scales << (r.width() > 0 ? sr.width() / r.width() : 0);
        }
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF&, const QTextItem&) override {}
        Type type() const override { return User; }

    private:
        FormatRecorder* owner_;
        QRegion clip_;
    };
    Engine engine_;
};

} // namespace

class TestPictureFormats : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ui::Screen::overrideSize(1024, 768);
        shell::CreateApplicationForms();
    }

    // Each window shown once, as a lesson shows them, so that every
    // picture made on first showing or first drawing exists; then every
    // picture control with a picture paints it without conversion.
    void everyPictureAsTheScreenPaintsIt()
    {
        FormNoir->show();
        for (ui::Form* f : QList<ui::Form*>{FormStruct, FormCompl, FormTrans, FormCode, FormQuestion})
            whileShown(f, [] {});
        whileShown(FormTrad, [] {
            // A drawn scene makes the translation's pictures, F1 the legend's.
            if (FormTrad->Etat.exercice)
                QTest::mouseClick(FormTrad->ButXX, Qt::LeftButton);
            QTest::keyClicks(keyTarget(FormTrad), QStringLiteral("auggcuuaa"));
            QTest::keyClick(keyTarget(FormTrad), Qt::Key_Return);
            QTest::keyClick(keyTarget(FormTrad), Qt::Key_F1);
            QVERIFY(!FormTrad->Image1->Picture().isNull());
            QTest::mouseClick(FormTrad->ButFermerLegende, Qt::LeftButton);
        });
        // The pairing exercise's loose base shows a keyed copy of a base.
        QVERIFY(!FormCompl->IB->Picture().isNull());

        int pictures = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            for (QWidget* w : top->findChildren<QWidget*>()) {
                // Not a QObject of its own kind: findChildren cannot tell it.
                auto* image = dynamic_cast<ui::Image*>(w);
                if (!image || image->Picture().isNull())
                    continue;
                ++pictures;
                FormatRecorder recorder;
                image->render(&recorder, QPoint(), QRegion(), QWidget::DrawChildren);
                const QString name = QStringLiteral("%1 in %2 (picture in format %3)")
                                         .arg(image->objectName().isEmpty() ? QStringLiteral("an image") : image->objectName(),
                                              QLatin1String(top->metaObject()->className()))
                                         .arg(int(image->Picture().format()));
                QVERIFY2(!recorder.formats.isEmpty(), qPrintable(name + QStringLiteral(": nothing painted")));
                for (QImage::Format f : recorder.formats)
                    QVERIFY2(f == QImage::Format_RGB32 || f == QImage::Format_ARGB32_Premultiplied,
                             qPrintable(name + QStringLiteral(": painted in format %1").arg(int(f))));
                // A picture shown at its own size is painted pixel for pixel
                // (the pictures are made at twice the scale of this screen).
                if (image->Picture().deviceIndependentSize().toSize() == image->size())
                    for (double k : recorder.scales)
                        QVERIFY2(qFuzzyCompare(k, 1.0), qPrintable(name + QStringLiteral(": scaled by %1 at each paint").arg(1 / k)));
            }
        qInfo("%d pictures", pictures);
        // The pairing exercise's nine, the translation's four, the viewer's,
        // the genetic code's, the icons.
        QVERIFY(pictures >= 15);
        FormNoir->hide();
    }

    // Where controls cover part of a picture, the area to paint is no
    // rectangle; the painter would blend it through worker threads.  A
    // picture control and a window's surface paint it rectangle by
    // rectangle, each within a rectangular clip, the rectangles covering
    // the area.
    void coveredPicturesPaintRectangleByRectangle_data()
    {
        QTest::addColumn<QWidget*>("widget");
        // As the main menu's background lies under its panel.
        static ui::Image* background = [] {
            auto* image = new ui::Image(nullptr, 0, 0, 400, 300);
            QImage picture(800, 600, QImage::Format_RGB32);
            picture.fill(ui::clNavy);
            picture.setDevicePixelRatio(2);
            image->SetPicture(picture);
            return image;
        }();
        QTest::newRow("a picture control") << static_cast<QWidget*>(background);
        QTest::newRow("the translation window's surface") << static_cast<QWidget*>(FormTrad->client());
    }
    void coveredPicturesPaintRectangleByRectangle()
    {
        QFETCH(QWidget*, widget);
        // The surface keeps a picture once something was drawn on it.
        if (widget == FormTrad->client())
            FormTrad->canvas().FillRect({0, 0, 10, 10});

        const QRect all = widget->rect();
        const QRegion area = QRegion(all).subtracted(QRegion(all.center().x() - 50, all.center().y() - 40, 100, 80));
        QCOMPARE(area.rectCount(), 4);
        FormatRecorder recorder;
        widget->render(&recorder, QPoint(), area, QWidget::RenderFlags());
        QVERIFY(!recorder.clips.isEmpty());
        QRegion covered;
        for (const QRegion& clip : recorder.clips) {
            QCOMPARE(clip.rectCount(), 1);
            covered += clip;
        }
        QCOMPARE(covered, area);
    }
};

QTEST_MAIN(TestPictureFormats)
#include "tst_pictureformats.moc"
