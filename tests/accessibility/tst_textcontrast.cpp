// SPDX-License-Identifier: GPL-3.0-or-later
// Texts on the black ground of the translation and transcription windows,
// read from the windows' own pixels as a projector shows them: each text
// stands out from the black at 4.5:1 at least, the mRNA's green letters at
// 7:1, and each keeps its colour's hue.  Driven by keys, at every scale the
// test is run at.
#include "common/uespace.h"
#include "shell/startup.h"
#include "transcription/Utrans.h"
#include "translation/Utrad.h"
#include "translation/tradpictures.h"

#include "platform/system/screen.h"
#include "support/contrast.h"
#include "support/keyboard.h"
#include "support/whileshown.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

// One text as the window shows it: its place (logical pixels of the window's
// client area) and the colour it is written in.
struct Text {
    QString what;
    QRect box;
    QColor colour;
};

// Whether a pixel is the text's colour blended with black, as its
// anti-aliased edges are: every channel the same share of the colour's.
bool blendOf(const QColor& px, const QColor& colour)
{
    const int peak = qMax(colour.red(), qMax(colour.green(), colour.blue()));
    const int got = qMax(px.red(), qMax(px.green(), px.blue()));
    if (got == 0)
        return false;
    const double share = double(got) / peak;
    return qAbs(px.red() - share * colour.red()) <= 14 && qAbs(px.green() - share * colour.green()) <= 14
           && qAbs(px.blue() - share * colour.blue()) <= 14;
}

struct Measure {
    double contrast = 1; // of the text's strongest pixel on black
    int ink = 0;         // pixels of the text's colour (blends included)
    int black = 0;       // pixels of pure black
    int other = 0;       // pixels of neither: another ground, another colour
    QColor strongest;
};

Measure measure(const QImage& shot, const Text& t)
{
    const qreal r = shot.devicePixelRatio();
    // The box's device pixels, less one all round: at a fractional scale
    // its edge pixels are shared with the ground next to it.
    const QRect px = QRect(QPoint(qCeil(t.box.left() * r), qCeil(t.box.top() * r)),
                           QPoint(qFloor((t.box.right() + 1) * r) - 1, qFloor((t.box.bottom() + 1) * r) - 1))
                         .adjusted(1, 1, -1, -1);
    Measure m;
    for (int y = px.top(); y <= px.bottom(); ++y)
        for (int x = px.left(); x <= px.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.rgb() == qRgb(0, 0, 0)) {
                ++m.black;
            } else if (blendOf(c, t.colour)) {
                ++m.ink;
                const double k = contrastRatio(c, Qt::black);
                if (k > m.contrast) {
                    m.contrast = k;
                    m.strongest = c;
                }
            } else {
                ++m.other;
            }
        }
    return m;
}

// The least and most contrast seen, by window, kind of text and colour.
struct Range {
    double least = 99, most = 0;
    int count = 0;
};
QMap<QString, Range>& ranges()
{
    static QMap<QString, Range> r;
    return r;
}

// Checks every text: on black (the ground of its box is black, and nothing
// else than the text's ink is there), in its colour's hue, at `least`:1.
void checkTexts(const QImage& shot, const QList<Text>& texts, double least, const char* window)
{
    QVERIFY(!texts.isEmpty());
    for (const Text& t : texts) {
        const Measure m = measure(shot, t);
        const QString where = QStringLiteral("%1, %2 at (%3, %4)")
                                  .arg(QLatin1String(window), t.what)
                                  .arg(t.box.left())
                                  .arg(t.box.top());
        Range& range = ranges()[QStringLiteral("%1, %2 texts in %3").arg(QLatin1String(window), t.what.section(u' ', 0, 0),
                                                                        t.colour.name())];
        range.least = qMin(range.least, m.contrast);
        range.most = qMax(range.most, m.contrast);
        ++range.count;
        QVERIFY2(m.ink >= 4, qPrintable(where + QStringLiteral(": no ink")));
        QVERIFY2(m.black > 0, qPrintable(where + QStringLiteral(": not on black")));
        QVERIFY2(m.other <= (m.ink + m.black) / 20,
                 qPrintable(where + QStringLiteral(": %1 pixels of another colour").arg(m.other)));
        QVERIFY2(m.contrast >= least, qPrintable(where + QStringLiteral(": %1:1").arg(m.contrast)));
        // The strongest pixel keeps the hue of the colour it is written in.
        if (t.colour.hsvSaturation() > 0)
            QVERIFY2(qAbs(m.strongest.hsvHue() - t.colour.hsvHue()) <= 4, qPrintable(where));
    }
}

QColor named(const QString& name)
{
    static const QHash<QString, QColor> colours = {
        {"clWhite", ui::clWhite}, {"clRed", ui::clRed}, {"clYellow", ui::clYellow}};
    return colours.value(name);
}

// The texts a drawing writes, with their boxes, from the calls it makes:
// each TextOut at the font and colour in force.
QList<Text> drawnTexts(const QStringList& calls)
{
    static const QRegularExpression textOut(QStringLiteral("^TextOut\\((-?\\d+),(-?\\d+),(.*)\\)$"));
    QList<Text> out;
    int points = 0;
    bool bold = false;
    QColor colour;
    for (const QString& c : calls) {
        if (c.startsWith(QLatin1String("Font.Size=")))
            points = c.mid(10).toInt();
        else if (c.startsWith(QLatin1String("Font.Style=")))
            bold = c.contains(QLatin1String("bold"));
        else if (c.startsWith(QLatin1String("Font.Color=")))
            colour = named(c.mid(11));
        const auto m = textOut.match(c);
        if (!m.hasMatch())
            continue;
        const QFontMetrics fm(ui::makeFont(ui::pointsToPixels(points), bold));
        const QString text = m.captured(3);
        out << Text{text.size() == 1 ? QStringLiteral("letter ") + text : QStringLiteral("caption \"%1\"").arg(text),
                    QRect(m.captured(1).toInt(), m.captured(2).toInt(), fm.horizontalAdvance(text), fm.height()),
                    colour};
    }
    return out;
}

// The comment line's text: its yellow letters on the window's black.
Text comment(ui::Label* label, QWidget* client, QWidget* above)
{
    // The information bar above covers the label's top row, and the label
    // runs one pixel past the window's right edge.
    QRect box = QRect(label->mapTo(client, QPoint(0, 0)), label->size()) & client->rect();
    box.setTop(qMax(box.top(), above->geometry().bottom() + 1));
    return {QStringLiteral("comment \"%1\"").arg(label->Caption().left(24)), box, ui::clYellow};
}

QImage shotOf(ui::Form* f) { return f->client()->grab().toImage(); }

// Ends each pause with the space bar, after `hook` has looked at the window.
class Pauses : public QObject {
public:
    explicit Pauses(std::function<void()> hook) : hook_(std::move(hook))
    {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (QApplication::activeModalWidget() == FormEspace && FormEspace->isVisible()
                && FormEspace->isActiveWindow()) {
                hook_();
                QTest::keyClick(FormEspace, Qt::Key_Space);
            }
        });
        timer_.start();
    }

private:
    std::function<void()> hook_;
    QTimer timer_;
};

} // namespace

class TestTextContrast : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ui::Screen::overrideSize(1024, 768);
        shell::CreateApplicationForms();
        qInfo("device pixel ratio %.2f", qApp->devicePixelRatio());
    }

    void cleanupTestCase()
    {
        for (auto it = ranges().cbegin(); it != ranges().cend(); ++it)
            qInfo("%s: %.2f to %.2f:1 (%d texts)", qPrintable(it.key()), it->least, it->most, it->count);
    }

    // The mRNA's letters between the two subunits before initiation, all on
    // black; the comment line once initiation has run.
    void translation()
    {
        // A green still: the hue of the palette's green, fully saturated.
        QCOMPARE(trad::CouleurLettresARNm.hsvHue(), ui::clGreen.hsvHue());
        QCOMPARE(trad::CouleurLettresARNm.hsvSaturation(), 255);
        const QString mrna = QStringLiteral("AUGGCUUACGAAUAA");
        whileShown(FormTrad, [&] {
            if (FormTrad->Etat.exercice)
                QTest::mouseClick(FormTrad->ButXX, Qt::LeftButton);
            QTest::keyClick(keyTarget(FormTrad), Qt::Key_N, Qt::ControlModifier);
            QTest::keyClicks(keyTarget(FormTrad), mrna.toLower());
            QTest::keyClick(keyTarget(FormTrad), Qt::Key_Return);
            QCOMPARE(FormTrad->Etat.phase, trad::Phase::Initiation);
            QList<Text> letters;
            // Each letter along the bottom of its nucleotide, in the
            // bottom third of the 30-pixel piece at y 242.
            for (int c = 1; c <= mrna.size(); ++c)
                letters << Text{QStringLiteral("mRNA-letter %1 %2").arg(c).arg(mrna[c - 1]),
                                QRect(16 * c + 64, 263, 15, 9), trad::CouleurLettresARNm};
            checkTexts(shotOf(FormTrad), letters, 7.0, "translation");

            QTest::keyClick(keyTarget(FormTrad), Qt::Key_I);
            QCOMPARE(FormTrad->Etat.phase, trad::Phase::Elongation);
            QVERIFY(!FormTrad->LabelComment->Caption().isEmpty());
            checkTexts(shotOf(FormTrad), {comment(FormTrad->LabelComment, FormTrad->client(), FormTrad->PanelInfo)}, 4.5, "translation");
        });
    }

    // Every text of the picture at each moment (the strands, their
    // captions, the mRNA along the strand and detached) and the comment.
    void transcription()
    {
        int moments = 0;
        auto check = [&] {
            ui::RecordingCanvas rec;
            FormTrans->DessinerSur(rec);
            QList<Text> texts = drawnTexts(rec.calls());
            if (!FormTrans->LabelComment->Caption().isEmpty())
                texts << comment(FormTrans->LabelComment, FormTrans->client(), FormTrans->PanelInfo);
            checkTexts(shotOf(FormTrans), texts, 4.5, "transcription");
            ++moments;
        };
        Pauses pauses(check);
        FormTrans->Tag = 1;
        whileShown(FormTrans, [&] {
            QTest::keyClicks(keyTarget(FormTrans), QStringLiteral("atggcttac"));
            QTest::keyClick(keyTarget(FormTrans), Qt::Key_Return);
            check();
            QTest::keyClicks(keyTarget(FormTrans), QStringLiteral("taccgaatg"));
            QTest::keyClick(keyTarget(FormTrans), Qt::Key_Return);
            QTRY_COMPARE(transcription::Etape(FormTrans->LabelTermine->Caption()), 3);
            QTRY_VERIFY(FormTrans->EditSeq->hasFocus());
            QTest::keyClicks(keyTarget(FormTrans), QStringLiteral("auggcuuac"));
            QTest::keyClick(keyTarget(FormTrans), Qt::Key_Return);
            QTRY_COMPARE(transcription::Etape(FormTrans->LabelTermine->Caption()), 0);
            check();
        });
        // Stage 2, two pauses, three commented pauses and the end.
        QCOMPARE(moments, 7);
    }
};

QTEST_MAIN(TestTextContrast)
#include "tst_textcontrast.moc"
