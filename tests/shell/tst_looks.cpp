// SPDX-License-Identifier: GPL-3.0-or-later
// What the pupil sees of states and of Qt's own texts: French context menus
// and buttons, a legible disabled entry, mode buttons whose pressed state
// shows, on the pixels of the real windows.
#include "shell/startup.h"
#include "transcription/Utrans.h"
#include "translation/Utrad.h"

#include "platform/system/screen.h"
#include "support/whileshown.h"

#include <QDialogButtonBox>
#include <QMenu>
#include <QPushButton>
#include <QtTest>
#include <cmath>

using namespace ui;

namespace {

// Relative luminance of a colour (sRGB), and the contrast ratio of two.
double luminance(QColor c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The ground of an entry (a point right of its text) and its ink: the pixel
// of the text area that stands out most from the ground.
struct EntryColours {
    QColor ground;
    QColor ink;
};

EntryColours entryColours(Edit* e)
{
    const QImage img = e->grab().toImage();
    const qreal r = img.devicePixelRatio();
    const QColor ground = img.pixelColor(int((e->width() - 12) * r), img.height() / 2);
    QColor ink = ground;
    const int textRight = int((e->fontMetrics().horizontalAdvance(e->text()) + 8) * r);
    for (int y = int(4 * r); y < img.height() - int(4 * r); ++y)
        for (int x = int(3 * r); x < textRight; ++x)
            if (contrast(img.pixelColor(x, y), ground) > contrast(ink, ground))
                ink = img.pixelColor(x, y);
    return {ground, ink};
}

int distance(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

// Clicks a control at its place in its window, as the pupil's mouse does.
void clickInWindow(QWidget* control, Qt::MouseButton button = Qt::LeftButton)
{
    QWidget* window = control->window();
    const QPoint at = control->mapTo(window, control->rect().center());
    QTest::mouseClick(window->windowHandle(), button, {}, at);
}

} // namespace

class TestLooks : public QObject {
    Q_OBJECT

    QPalette qtPalette_;

private slots:
    void initTestCase()
    {
        // Offscreen no desktop theme speaks: this is Qt's own palette.
        qtPalette_ = QApplication::palette();
        Screen::overrideSize(1024, 768);
        shell::CreateApplicationForms();
    }

    // The program sets its palette itself (so that a dark desktop theme
    // cannot change it: tst_darktheme): it must be, colour for colour, the
    // one the windows were drawn with.
    void paletteIsQtsLightOne()
    {
        const QPalette program = QApplication::palette();
        for (int g = 0; g < QPalette::NColorGroups; ++g)
            for (int r = 0; r < QPalette::NColorRoles; ++r) {
                const auto group = QPalette::ColorGroup(g);
                const auto role = QPalette::ColorRole(r);
                QVERIFY2(program.color(group, role).rgba() == qtPalette_.color(group, role).rgba(),
                         qPrintable(QStringLiteral("group %1, role %2: %3 instead of %4")
                                        .arg(g)
                                        .arg(r)
                                        .arg(program.color(group, role).name(QColor::HexArgb),
                                             qtPalette_.color(group, role).name(QColor::HexArgb))));
            }
    }

    void entryContextMenuIsFrench_data()
    {
        QTest::addColumn<Form*>("form");
        QTest::addColumn<Edit*>("entry");
        QTest::newRow("translation") << static_cast<Form*>(FormTrad) << FormTrad->EditSeq;
        QTest::newRow("transcription") << static_cast<Form*>(FormTrans) << FormTrans->EditSeq;
    }
    void entryContextMenuIsFrench()
    {
        QFETCH(Form*, form);
        QFETCH(Edit*, entry);
        QStringList items;
        whileShown(form, [&] {
            QVERIFY(entry->isVisible() && entry->isEnabled());
            // A right-click in the entry, through the window.
            clickInWindow(entry, Qt::RightButton);
            QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            for (QAction* a : menu->actions())
                if (!a->isSeparator())
                    items << a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
            menu->close();
        });
        QCOMPARE(items, (QStringList{QStringLiteral("Annuler"), QStringLiteral("Rétablir"),
                                     QStringLiteral("Couper"), QStringLiteral("Copier"),
                                     QStringLiteral("Coller"), QStringLiteral("Supprimer"),
                                     QStringLiteral("Tout sélectionner")}));
    }

    void standardButtonsAreFrench()
    {
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close
                             | QDialogButtonBox::Yes | QDialogButtonBox::No);
        auto text = [&](QDialogButtonBox::StandardButton b) { return box.button(b)->text().remove(QLatin1Char('&')); };
        QCOMPARE(text(QDialogButtonBox::Ok), QStringLiteral("OK"));
        QCOMPARE(text(QDialogButtonBox::Cancel), QStringLiteral("Annuler"));
        QCOMPARE(text(QDialogButtonBox::Close), QStringLiteral("Fermer"));
        QCOMPARE(text(QDialogButtonBox::Yes), QStringLiteral("Oui"));
        QCOMPARE(text(QDialogButtonBox::No), QStringLiteral("Non"));
    }

    void disabledEntryIsLegibleAndLooksDisabled_data()
    {
        QTest::addColumn<Form*>("form");
        QTest::addColumn<Edit*>("entry");
        QTest::newRow("translation") << static_cast<Form*>(FormTrad) << FormTrad->EditSeq;
        QTest::newRow("transcription") << static_cast<Form*>(FormTrans) << FormTrans->EditSeq;
    }
    void disabledEntryIsLegibleAndLooksDisabled()
    {
        QFETCH(Form*, form);
        QFETCH(Edit*, entry);
        EntryColours on, off;
        whileShown(form, [&] {
            const QString kept = entry->Text();
            const bool wasEnabled = entry->isEnabled();
            entry->setEnabled(true);
            entry->SetText(QStringLiteral("AUGGCUUAAGGC"));
            on = entryColours(entry);
            entry->setEnabled(false);
            off = entryColours(entry);
            entry->SetText(kept);
            entry->setEnabled(wasEnabled);
        });
        const double ratio = contrast(off.ink, off.ground);
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3:1")
                                              .arg(off.ink.name(), off.ground.name())
                                              .arg(ratio, 0, 'f', 2)));
        // Disabled, it is not the entry it was: another ground and another ink.
        QVERIFY2(distance(on.ground, off.ground) >= 30,
                 qPrintable(on.ground.name() + QStringLiteral(" / ") + off.ground.name()));
        QVERIFY2(distance(on.ink, off.ink) >= 90, qPrintable(on.ink.name() + QStringLiteral(" / ") + off.ink.name()));
    }

    void pressedModeButtonShows_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Automatique") << "ButXX";
        QTest::newRow("Mode exercice") << "ButX";
    }
    void pressedModeButtonShows()
    {
        QFETCH(QString, button);
        SpeedButton* b = button == QLatin1String("ButX") ? FormTrad->ButX : FormTrad->ButXX;
        QImage down, up;
        whileShown(FormTrad, [&] {
            QVERIFY(b->isEnabled());
            // The pupil's clicks put the button down, then the other one.
            if (!b->Down())
                clickInWindow(b);
            QVERIFY(b->Down());
            down = b->grab().toImage().convertToFormat(QImage::Format_RGB32);
            clickInWindow(b == FormTrad->ButX ? FormTrad->ButXX : FormTrad->ButX);
            QVERIFY(!b->Down());
            up = b->grab().toImage().convertToFormat(QImage::Format_RGB32);
        });
        QCOMPARE(down.size(), up.size());
        // The same caption and glyph in both: what differs is the state.  A
        // pressed face differs clearly from the raised one over most of the
        // button, not just at a few pixels of its edges.
        int changed = 0;
        qint64 lightUp = 0, lightDown = 0;
        for (int y = 0; y < up.height(); ++y)
            for (int x = 0; x < up.width(); ++x) {
                const QColor u = up.pixelColor(x, y), d = down.pixelColor(x, y);
                changed += distance(u, d) >= 100;
                lightUp += qGray(u.rgb());
                lightDown += qGray(d.rgb());
            }
        const int pixels = up.width() * up.height();
        QVERIFY2(changed * 2 > pixels, qPrintable(QStringLiteral("%1 of %2 pixels differ").arg(changed).arg(pixels)));
        QVERIFY2((lightUp - lightDown) / pixels >= 30,
                 qPrintable(QStringLiteral("mean grey %1 up, %2 down").arg(lightUp / pixels).arg(lightDown / pixels)));
    }
};

QTEST_MAIN(TestLooks)
#include "tst_looks.moc"
