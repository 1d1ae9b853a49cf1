// SPDX-License-Identifier: GPL-3.0-or-later
// The windows keep their own colours on a desktop with a dark theme: Qt's
// GTK platform theme with Adwaita's dark variant hands every program a dark
// grey palette.  Run by dark_theme.sh on a private X server; the texts'
// contrast is read on the pixels of the shown translation window.
#include "shell/scaling.h"
#include "shell/startup.h"
#include "translation/Utrad.h"

#include "platform/widgets/application.h"
#include "support/contrast.h"
#include "support/whileshown.h"

#include <QHash>
#include <QtTest>

using namespace ui;

namespace {

// The colour of most pixels of `img`: the ground a text is drawn on.
QColor mostCommon(const QImage& img)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ++counts[img.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return QColor::fromRgb(best);
}

// The ink of a text: the pixel that stands out most from its ground.
QColor ink(const QImage& img, const QColor& ground)
{
    QColor found = ground;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (contrastRatio(img.pixelColor(x, y), ground) > contrastRatio(found, ground))
                found = img.pixelColor(x, y);
    return found;
}

QColor desktopWindowColour;

} // namespace

class TestDarkTheme : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // What the desktop gives, read before the program sets its look: if
        // it is not dark, this test would prove nothing.
        desktopWindowColour = QApplication::palette().color(QPalette::Window);
        qInfo("desktop palette: window %s, text %s", qPrintable(desktopWindowColour.name()),
              qPrintable(QApplication::palette().color(QPalette::WindowText).name()));
        QVERIFY2(desktopWindowColour.lightness() < 100,
                 "the desktop's palette is not dark: is qt6-gtk-platformtheme installed?");
        shell::CreateApplicationForms();
    }

    // Each text of the translation window's entry panel on its ground: the
    // ground stays the program's light grey or white, and the text keeps
    // the contrast it has on a light desktop.
    void textsKeepTheirContrast_data()
    {
        QTest::addColumn<QWidget*>("widget");
        QTest::addColumn<double>("least");
        // The contrast each text has on a light desktop (measured offscreen:
        // 9.52, 9.50, 9.14 and 21), less a margin for the letters'
        // antialiasing.
        QTest::newRow("the maroon prompt") << static_cast<QWidget*>(FormTrad->Label1) << 9.0;
        QTest::newRow("the maroon hint under it") << static_cast<QWidget*>(FormTrad->Label13) << 9.0;
        QTest::newRow("a button's caption") << static_cast<QWidget*>(FormTrad->ButSaisieTerminee) << 8.5;
        QTest::newRow("the letters typed in the entry") << static_cast<QWidget*>(FormTrad->EditSeq) << 20.0;
    }
    void textsKeepTheirContrast()
    {
        QFETCH(QWidget*, widget);
        QFETCH(double, least);
        whileShown(FormTrad, [&] {
            QTest::keyClicks(FormTrad->EditSeq, QStringLiteral("AUGGCU"));
            QApplication::processEvents();
            // The window as it is drawn for the screen, cut to the control.
            const QImage window = FormTrad->grab().toImage();
            const qreal r = window.devicePixelRatio();
            const QRect at(widget->mapTo(FormTrad, QPoint(0, 0)) * r, widget->size() * r);
            const QImage img = window.copy(at);
            const QColor ground = mostCommon(img);
            const QColor text = ink(img, ground);
            const double c = contrastRatio(text, ground);
            qInfo("%s: ink %s on %s, contrast %.2f", QTest::currentDataTag(), qPrintable(text.name()),
                  qPrintable(ground.name()), c);
            // The desktop's dark grey is 50.
            QVERIFY2(ground.lightness() > 150,
                     qPrintable(QStringLiteral("drawn on %1").arg(ground.name())));
            QVERIFY2(c >= least, qPrintable(QStringLiteral("contrast %1, less than %2").arg(c, 0, 'f', 2).arg(least)));
        });
    }

    void cleanupTestCase() { ui::Application::destroyForms(); }
};

int main(int argc, char** argv)
{
    const auto app = shell::makeApplication(argc, argv);
    TestDarkTheme test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_darktheme.moc"
