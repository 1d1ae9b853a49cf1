// SPDX-License-Identifier: GPL-3.0-or-later
// tt-screenshots: renders every window of the program in its key states to
// PNG files, as a pupil reaches them: keys to the focused widget, clicks and
// drags at window coordinates, answers to each modal window as it opens.
//   tt-screenshots OUTDIR SCALE        (SCALE 1 or 2)
// Each picture is the whole 1024 x 768 screen (times SCALE): the main menu
// with the windows open above it, in their stacking order, without the
// frames a window manager would add.  Exits with 1, naming the state, if a
// window does not open when a step expects it.
#define QTEST_QPA_MOUSE_HANDLING
#include "complementarity/pairing.h"
#include "complementarity/ucompl.h"
#include "common/uespace.h"
#include "common/umessa.h"
#include "shell/Noir.h"
#include "shell/startup.h"
#include "structure/ustruct.h"
#include "transcription/Utrans.h"
#include "translation/Uquest.h"
#include "translation/Utrad.h"
#include "translation/codegenetique.h"
#include "translation/tradlogic.h"
#include "translation/ucode.h"

#include "platform/widgets/application.h"
#include "platform/widgets/form.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPointer>
#include <QTabBar>
#include <QTemporaryFile>
#include <QtTest>
#include <cstdio>
#include <functional>

namespace {

QDir outDir;
int shots = 0;

[[noreturn]] void fail(const QString& why)
{
    std::fprintf(stderr, "tt-screenshots: %s\n", qPrintable(why));
    std::fflush(stderr);
    std::_Exit(1);
}

QString nameOf(QWidget* w)
{
    const QList<std::pair<QWidget*, const char*>> forms = {
        {FormNoir, "FormNoir"}, {FormTrad, "FormTrad"},       {FormTrans, "FormTrans"},
        {FormQuestion, "FormQuestion"}, {FormStruct, "FormStruct"}, {FormCompl, "FormCompl"},
        {FormMessage, "FormMessage"}, {FormEspace, "FormEspace"}, {FormCode, "FormCode"}};
    for (const auto& [form, name] : forms)
        if (w == form)
            return QString::fromLatin1(name);
    return w ? QString::fromLatin1(w->metaObject()->className()) : QStringLiteral("no widget");
}

// The screen as the pupil sees it: the main menu, then every modal window
// open now, innermost last, each at its place.
void shoot(const QString& name)
{
    QApplication::processEvents();
    const qreal dpr = FormNoir->devicePixelRatioF();
    QImage screen(QSize(1024, 768) * dpr, QImage::Format_RGB32);
    screen.setDevicePixelRatio(dpr);
    screen.fill(Qt::black);
    {
        QPainter p(&screen);
        QList<ui::Form*> stack{FormNoir};
        for (ui::Form* f : ui::Form::modalStack())
            if (!stack.contains(f))
                stack << f;
        for (ui::Form* f : stack)
            if (f->isVisible())
                p.drawPixmap(f->geometry().topLeft(), f->grab());
    }
    const QString file = outDir.filePath(name + QStringLiteral(".png"));
    if (!screen.save(file))
        fail("cannot write " + file);
    ++shots;
}

// Steps run when their window is shown, in order.  A window shown while no
// step expects it is an error: the run would otherwise wait on it forever.
class Script : public QObject {
public:
    using Step = std::function<void()>;
    Script() { qApp->installEventFilter(this); }
    void when(ui::Form* window, const QString& state, Step step) { steps_.append({window, state, std::move(step)}); }
    bool done() const { return steps_.isEmpty(); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Show || e->spontaneous())
            return false;
        auto* form = qobject_cast<ui::Form*>(o);
        if (!form)
            return false;
        if (steps_.isEmpty() || steps_.first().window != form)
            fail(QStringLiteral("%1 opened while %2 was expected")
                     .arg(nameOf(form), steps_.isEmpty() ? "no window" : steps_.first().state));
        runWhenActive(form, steps_.takeFirst(), 100);
        return false;
    }

private:
    struct Entry {
        ui::Form* window;
        QString state;
        Step step;
    };
    // The window's keys work once it is active; offscreen activates on show.
    void runWhenActive(QPointer<ui::Form> w, Entry entry, int tries)
    {
        QTimer::singleShot(tries == 100 ? 0 : 10, this, [this, w, entry, tries] {
            if (!w || !w->isVisible())
                fail(entry.state + ": the window closed before its step");
            if (w->isActiveWindow())
                entry.step();
            else if (tries == 0)
                fail(entry.state + ": the window never became active");
            else
                runWhenActive(w, entry, tries - 1);
        });
    }
    QList<Entry> steps_;
};

Script* script = nullptr;

// The widget a key goes to.  A window closing gives the keyboard back to its
// opener through the event loop, so this waits a little for it.
QWidget* focused()
{
    for (int tries = 0; tries < 100; ++tries) {
        if (QWidget* w = QApplication::focusWidget())
            return w;
        if (QWidget* w = QApplication::activeWindow())
            return w;
        QTest::qWait(10);
    }
    fail("no window has the keyboard");
}
void key(Qt::Key k) { QTest::keyClick(focused(), k); }
void type(const QString& text) { QTest::keyClicks(focused(), text); }
void click(QWidget* w)
{
    if (!w->isVisible() || !w->isEnabled())
        fail(nameOf(w) + " cannot be clicked");
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// ---------------------------------------------------------------- structure
void structureViewer(const QString& prefix)
{
    QTabBar* tabs = FormStruct->Tab->tabBar();
    for (int page = 0; page < FormStruct->Tab->count(); ++page) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
        if (FormStruct->Tab->PageIndex() != page)
            fail(QStringLiteral("the structure viewer's tab %1 does not open its page").arg(page + 1));
        QTest::qWait(400); // a few ticks of the rotating pair
        shoot(QStringLiteral("%1-page%2").arg(prefix).arg(page + 1));
    }
    key(Qt::Key_Escape);
}

// ------------------------------------------------------------------ pairing
QWidget* complClient() { return FormCompl->client(); }
void dragBaseTo(QPoint to)
{
    const QPoint start = FormCompl->IB->pos() + QPoint(10, 10);
    const QPoint by = to - FormCompl->IB->pos();
    QTest::mousePress(complClient(), Qt::LeftButton, {}, start);
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(complClient(), start + by * i / 4);
    QTest::mouseRelease(complClient(), Qt::LeftButton, {}, start + by);
}
void messageThen(const QString& name)
{
    script->when(FormMessage, name, [name] {
        shoot(name);
        key(Qt::Key_Escape);
    });
}
void pairing()
{
    shoot("pairing-1-start");
    for (int n = 1; n <= 2; ++n)
        dragBaseTo(appariement::placeRect(BaseCourante).topLeft());
    // The third base, a cytosine, in front of the fixed cytosine.
    messageThen("pairing-2-wrong-drop");
    dragBaseTo(QPoint(232, appariement::placeRect(4).top()));
    shoot("pairing-3-after-wrong-drop");
    dragBaseTo(appariement::placeRect(BaseCourante).topLeft());
    messageThen("pairing-4-bravo");
    dragBaseTo(appariement::placeRect(BaseCourante).topLeft());
    shoot("pairing-5-finished");
    key(Qt::Key_Escape);
}

// ------------------------------------------------------------ transcription
void pause(const QString& name)
{
    script->when(FormEspace, name, [name] {
        shoot(name);
        key(Qt::Key_Space);
    });
}
void enter(const QString& text)
{
    type(text);
    key(Qt::Key_Return);
}
void transcription()
{
    shoot("transcription-1-coding-strand-entry");
    enter("ATG GCT TAC GAA TGA");
    shoot("transcription-2-coding-strand");
    pause("transcription-3-both-strands");
    pause("transcription-4-strands-apart");
    enter("TAC CGA ATG CTT ACT");
    shoot("transcription-5-mrna-entry");
    pause("transcription-6-polymerase");
    pause("transcription-7-mrna-detached");
    pause("transcription-8-strands-rejoined");
    enter("AUG GCU UAC GAA UGA");
    shoot("transcription-9-finished");
    click(FormTrans->SpeedButton1);
}

// -------------------------------------------------------------- translation
// Answers the exercise question with the amino acid of the codon it shows.
void answerQuestion()
{
    const QString codon = FormQuestion->LabelCodon->Caption().mid(trad::textes::prochainCodon.size());
    type(AcideAmineDuCodon(codon));
    key(Qt::Key_Return);
}
void translation()
{
    shoot("translation-1-entry");
    // The exercise mode, on at start-up, asks for each amino acid.
    if (!FormTrad->Etat.exercice)
        click(FormTrad->ButX);
    key(Qt::Key_Return);
    shoot("translation-2-entry-accepted");
    script->when(FormQuestion, "translation-3-question", [] {
        shoot("translation-3-question");
        script->when(FormCode, "translation-4-genetic-code", [] {
            shoot("translation-4-genetic-code");
            key(Qt::Key_Escape);
        });
        click(FormQuestion->BitBtn1);
        answerQuestion();
    });
    key(Qt::Key_I);
    shoot("translation-5-initiation");
    for (int step = 1; FormTrad->Butelong->isEnabled(); ++step) {
        if (step > 10)
            fail("elongation never reaches the stop codon");
        script->when(FormQuestion, "translation elongation question", answerQuestion);
        key(Qt::Key_E);
        shoot(QStringLiteral("translation-6-elongation-%1").arg(step));
    }
    if (!script->done())
        fail("an elongation asked no question");
    key(Qt::Key_T);
    shoot("translation-7-termination");
    key(Qt::Key_F1);
    shoot("translation-8-legend");
    click(FormTrad->ButFermerLegende);
    click(FormTrad->SpeedButton1);
}

// ---------------------------------------------------------------- main menu
void mainMenu()
{
    shoot("main-menu");
    script->when(FormStruct, "structure viewer", [] { structureViewer("structure"); });
    type("1");
    script->when(FormCompl, "pairing", pairing);
    type("2");
    script->when(FormTrans, "transcription", transcription);
    type("3");
    script->when(FormTrad, "translation", translation);
    type("4");
    if (!script->done())
        fail("a window did not open");
    type("q");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || (qstrcmp(argv[2], "1") != 0 && qstrcmp(argv[2], "2") != 0)) {
        std::fprintf(stderr, "usage: %s OUTDIR 1|2\n", argv[0]);
        return 2;
    }
    const int scale = argv[2][0] - '0';
    // A screen of 1024 x 768 logical pixels, shown at the scale asked.
    QTemporaryFile config(QDir::tempPath() + QStringLiteral("/tt-screen-XXXXXX.json"));
    if (!config.open())
        fail("cannot write the screen description");
    config.write(QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1, "height": %2, )"
                                R"("logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                     .arg(1024 * scale)
                     .arg(768 * scale)
                     .toUtf8());
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));

    QApplication app(argc, argv);
    outDir = QDir(QString::fromLocal8Bit(argv[1]));
    if (!outDir.mkpath(QStringLiteral(".")))
        fail("cannot make " + outDir.path());

    shell::CreateApplicationForms();
    Script steps;
    script = &steps;
    steps.when(FormNoir, "main menu", mainMenu);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { fail("the run took more than 90 s"); });
    watchdog.start(90000);
    ui::Application::Run();
    if (!steps.done())
        fail("the program ended before every step ran");
    std::printf("%d screenshots at scale %d in %s\n", shots, scale, qPrintable(outDir.path()));
    ui::Application::destroyForms();
    return 0;
}
