// SPDX-License-Identifier: GPL-3.0-or-later
// The windows on a real desktop: an X server (Xvfb) with a window manager
// (openbox), both started and stopped by this test.  What is checked is what
// the window manager sees: where it puts each frame, title bar included,
// which window each one belongs to, and what the task bar may list.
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

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef TT_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

using namespace ui;

namespace {

constexpr int ScreenW = 1024;
constexpr int ScreenH = 768;

// ------------------------------------------------ the X server and the WM

pid_t spawn(const QString& program, const QStringList& args, const QByteArray& display)
{
    const QByteArray path = program.toLocal8Bit();
    QList<QByteArray> words{path};
    for (const QString& a : args)
        words << a.toLocal8Bit();
    const pid_t pid = fork();
    if (pid == 0) {
        // Neither outlives this test, even if it crashes.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (!display.isEmpty())
            setenv("DISPLAY", display.constData(), 1);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<char*> argv;
        for (QByteArray& w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        execv(path.constData(), argv.data());
        _exit(127);
    }
    return pid;
}

bool running(pid_t pid) { return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0; }

void stop(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    QElapsedTimer t;
    t.start();
    while (waitpid(pid, nullptr, WNOHANG) == 0) {
        if (t.elapsed() > 3000) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return;
        }
        usleep(10000);
    }
}

struct Desktop {
    pid_t server = -1;
    pid_t wm = -1;
    QByteArray display;
    QString missing; // the programs are not installed: the test is skipped
    QString broken;  // they are, yet there is no desktop: the test fails

    bool start()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (xvfb.isEmpty() || openbox.isEmpty()) {
            missing = QStringLiteral("Xvfb and openbox are needed (Debian packages xvfb and openbox, "
                                     "installed by tools/setup.sh)");
            return false;
        }
#ifndef TT_HAVE_XCB
        broken = QStringLiteral("built without xcb (Debian's libxcb1-dev): the window manager cannot be asked");
        return false;
#endif
        // A display number nobody uses.
        for (int i = 0; i < 40 && server < 0; ++i) {
            const int n = 200 + (getpid() + i * 7) % 600;
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))
                || QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
                continue;
            const pid_t pid = spawn(xvfb,
                                    {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"), QStringLiteral("0"),
                                     QStringLiteral("%1x%2x24").arg(ScreenW).arg(ScreenH),
                                     QStringLiteral("-nolisten"), QStringLiteral("tcp")},
                                    {});
            QElapsedTimer t;
            t.start();
            while (running(pid) && !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))
                   && t.elapsed() < 5000)
                usleep(10000);
            if (running(pid) && QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) {
                server = pid;
                display = ":" + QByteArray::number(n);
            } else {
                stop(pid);
            }
        }
        if (server < 0) {
            broken = QStringLiteral("Xvfb is installed but did not start");
            return false;
        }
        wm = spawn(openbox, {QStringLiteral("--sm-disable")}, display);
        return true;
    }

    void stopAll()
    {
        stop(wm);
        stop(server);
    }
};

QString missingDesktop;
QString brokenDesktop;

#ifdef TT_HAVE_XCB
// ------------------------------------------------- what the WM knows

xcb_connection_t* connection()
{
    return qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t root()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

xcb_atom_t atom(const char* name)
{
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(connection(), xcb_intern_atom(connection(), 0, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
    free(r);
    return a;
}

QByteArray property(xcb_window_t w, const char* name, xcb_atom_t type = XCB_ATOM_ANY)
{
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        connection(), xcb_get_property(connection(), 0, w, atom(name), type, 0, 4096), nullptr);
    QByteArray out;
    if (r)
        out = QByteArray(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
    free(r);
    return out;
}

QList<quint32> cardinals(xcb_window_t w, const char* name)
{
    const QByteArray raw = property(w, name);
    QList<quint32> out;
    for (int i = 0; i + 4 <= raw.size(); i += 4)
        out << *reinterpret_cast<const quint32*>(raw.constData() + i);
    return out;
}

// The windows the WM manages, as a task bar reads them.
QList<quint32> clientList() { return cardinals(root(), "_NET_CLIENT_LIST"); }

quint32 transientFor(xcb_window_t w)
{
    const QList<quint32> v = cardinals(w, "WM_TRANSIENT_FOR");
    return v.isEmpty() ? 0 : v.first();
}

QString title(xcb_window_t w)
{
    const QByteArray net = property(w, "_NET_WM_NAME");
    return net.isEmpty() ? QString::fromLatin1(property(w, "WM_NAME")) : QString::fromUtf8(net);
}

bool skipsTaskBar(xcb_window_t w)
{
    return cardinals(w, "_NET_WM_STATE").contains(atom("_NET_WM_STATE_SKIP_TASKBAR"));
}

// Client area and WM frame, in screen pixels.
struct Placement {
    QRect client;
    QRect frame;
    xcb_window_t frameWindow = XCB_WINDOW_NONE;
};

Placement placement(xcb_window_t w)
{
    xcb_connection_t* c = connection();
    Placement p;
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, root(), 0, 0), nullptr);
    if (g && t)
        p.client = QRect(t->dst_x, t->dst_y, g->width, g->height);
    free(g);
    free(t);
    // The frame: the ancestor of the window just under the root.
    xcb_window_t frame = w;
    for (;;) {
        xcb_query_tree_reply_t* q = xcb_query_tree_reply(c, xcb_query_tree(c, frame), nullptr);
        if (!q)
            break;
        const xcb_window_t parent = q->parent;
        const bool atRoot = parent == q->root || parent == XCB_WINDOW_NONE;
        free(q);
        if (atRoot)
            break;
        frame = parent;
    }
    p.frameWindow = frame;
    g = xcb_get_geometry_reply(c, xcb_get_geometry(c, frame), nullptr);
    if (g)
        p.frame = QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
    free(g);
    return p;
}

// True once the WM manages new windows: a probe window is mapped (again,
// should the WM have missed it while starting) until it is listed.
bool windowManagerReady()
{
    xcb_connection_t* c = connection();
    const xcb_window_t probe = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, root(), 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    bool listed = false;
    for (int attempt = 0; attempt < 30 && !listed; ++attempt) {
        xcb_unmap_window(c, probe);
        xcb_map_window(c, probe);
        xcb_flush(c);
        listed = QTest::qWaitFor([&] { return clientList().contains(probe); }, 500);
    }
    xcb_destroy_window(c, probe);
    xcb_flush(c);
    return listed && QTest::qWaitFor([&] { return !clientList().contains(probe); }, 2000);
}

bool managed(QWidget* w)
{
    const auto id = quint32(w->winId());
    // In the WM's list, in its frame, with the frame's extents published.
    return clientList().contains(id) && placement(id).frameWindow != id
           && cardinals(id, "_NET_FRAME_EXTENTS").size() == 4;
}
#else
bool managed(QWidget*) { return false; }
#endif

// Runs `inside` once `form` is the modal window; `inside` may open a window
// of its own in turn.
void whenModal(Form* form, std::function<void()> inside)
{
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, form, inside] {
        if (QApplication::activeModalWidget() != form || !form->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        inside();
    });
    poll->start();
}

// What the WM made of a window while it was shown.
struct Seen {
    bool shown = false;
    QRect client, frame, frameLater;
    quint32 transientFor = 0;
    QString title;
    bool skipsTaskBar = false;
    QList<quint32> clients;
};

// Waits until the WM manages `form`, then notes what it made of it.
Seen look(Form* form)
{
    Seen s;
#ifdef TT_HAVE_XCB
    if (!QTest::qWaitFor([&] { return managed(form); }, 10000))
        return s;
    const auto id = quint32(form->winId());
    const Placement p = placement(id);
    s.shown = true;
    s.client = p.client;
    s.frame = p.frame;
    s.transientFor = transientFor(id);
    s.title = title(id);
    s.skipsTaskBar = skipsTaskBar(id);
    s.clients = clientList();
    // It stays where it first appeared.
    QTest::qWait(150);
    s.frameLater = placement(id).frame;
#else
    Q_UNUSED(form);
#endif
    return s;
}

QPoint centredCorner(const QRect& frame)
{
    return QPoint((ScreenW - frame.width()) / 2, (ScreenH - frame.height()) / 2);
}

} // namespace

class TestDesktop : public QObject {
    Q_OBJECT

    void clickInWindow(QWidget* control)
    {
        QWidget* window = control->window();
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          control->mapTo(window, control->rect().center()));
    }

private slots:
    void initTestCase()
    {
        if (!missingDesktop.isEmpty())
            QSKIP(qPrintable(missingDesktop));
        if (!brokenDesktop.isEmpty())
            QFAIL(qPrintable(brokenDesktop));
#ifdef TT_HAVE_XCB
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY2(QTest::qWaitFor([] { return !cardinals(root(), "_NET_SUPPORTING_WM_CHECK").isEmpty(); }, 10000),
                 "openbox did not start");
        QVERIFY2(windowManagerReady(), "openbox manages no window");
#endif
        shell::CreateApplicationForms();
        // As the program's event loop starts.
        FormNoir->show();
        FormNoir->raise();
        FormNoir->activateWindow();
        QVERIFY(QTest::qWaitFor([] { return managed(FormNoir); }, 10000));
    }

    void mainWindowHasTheProgramsTitleAndTheTaskBarEntry()
    {
#ifdef TT_HAVE_XCB
        const auto id = quint32(FormNoir->winId());
        QCOMPARE(title(id), QStringLiteral("Transcription et traduction"));
        QCOMPARE(transientFor(id), 0u);
        QVERIFY(!skipsTaskBar(id));
        QCOMPARE(placement(id).client, QRect(0, 0, ScreenW, ScreenH));
#endif
    }

    // The question and the genetic code, each with a title bar: centred
    // at their first showing too, frame and title bar included.
    void windowsWithATitleBarAreCentredAtTheirFirstShowing()
    {
        Seen question, codeFirst, codeAgain, translation;
        whenModal(FormTrad, [&] {
            translation = look(FormTrad);
            whenModal(FormQuestion, [&] {
                question = look(FormQuestion);
                whenModal(FormCode, [&] {
                    codeFirst = look(FormCode);
                    FormCode->Close();
                });
                clickInWindow(FormQuestion->BitBtn1); // "Code génétique"
                FormQuestion->Close();
            });
            // As the exercise asks its question.
            FormQuestion->ShowModal();
            whenModal(FormCode, [&] {
                codeAgain = look(FormCode);
                FormCode->Close();
            });
            clickInWindow(FormTrad->ButCode);
            FormTrad->Close();
        });
        FormNoir->Button3->click(); // "4 - Traduction"

        for (const Seen* s : {&translation, &question, &codeFirst, &codeAgain})
            QVERIFY(s->shown);
        QCOMPARE(translation.frame.topLeft(), centredCorner(translation.frame));
        for (const Seen* s : {&question, &codeFirst, &codeAgain}) {
            // The WM drew a title bar: the check is about it.
            QVERIFY2(s->frame.height() >= s->client.height() + 10,
                     qPrintable(QStringLiteral("frame %1 px high, client %2").arg(s->frame.height()).arg(s->client.height())));
            QCOMPARE(s->frame.topLeft(), centredCorner(s->frame));
            QCOMPARE(s->frameLater, s->frame);
        }
        QCOMPARE(codeAgain.frame, codeFirst.frame);
    }

    // Every window but the main one belongs to the window that opens it:
    // no task-bar entry of its own, and no name taken from the executable.
    void onlyTheMainWindowIsListed()
    {
        Seen trans, pause, compl_, message, structure;
        whenModal(FormTrans, [&] {
            trans = look(FormTrans);
            whenModal(FormEspace, [&] {
                pause = look(FormEspace);
                FormEspace->Close();
            });
            FormEspace->ShowModal();
            FormTrans->Close();
        });
        FormNoir->Button2->click();
        whenModal(FormCompl, [&] {
            compl_ = look(FormCompl);
            whenModal(FormMessage, [&] {
                message = look(FormMessage);
                FormMessage->Close();
            });
            FormMessage->Label1->SetCaption(QStringLiteral("Bravo"));
            FormMessage->ShowModal();
            FormCompl->Close();
        });
        FormNoir->Button4->click();
        whenModal(FormStruct, [&] {
            structure = look(FormStruct);
            FormStruct->Close();
        });
        FormNoir->Button1->click();

        const quint32 noir = quint32(FormNoir->winId());
        const QList<std::tuple<const char*, const Seen*, quint32>> windows = {
            {"FormTrans", &trans, noir},
            {"FormEspace", &pause, quint32(FormTrans->winId())},
            {"FormCompl", &compl_, noir},
            {"FormMessage", &message, quint32(FormCompl->winId())},
            {"FormStruct", &structure, noir},
        };
        for (const auto& [name, seen, opener] : windows) {
            QVERIFY2(seen->shown, name);
            QVERIFY2(seen->transientFor == opener, name);
            QVERIFY2(seen->skipsTaskBar, name);
            QVERIFY2(seen->title != QCoreApplication::applicationName() && !seen->title.isEmpty(),
                     qPrintable(QString::fromLatin1(name) + QStringLiteral(": ") + seen->title));
            // While it is open, the main window is the one window of the
            // desktop's list without an owner.
            int owned = 0;
            for (quint32 client : seen->clients)
                owned += client != noir && transientFor(client) != 0;
            QVERIFY2(owned == seen->clients.size() - 1 && seen->clients.contains(noir), name);
        }
        QCOMPARE(message.title, QStringLiteral("Transcription et traduction"));
        // The pause banner lies exactly over the transcription's entry panel.
        QCOMPARE(pause.frame, pause.client);
        QCOMPARE(pause.client, QRect(FormTrans->PanelSaisie->mapTo(FormTrans, QPoint(0, 0)) + trans.client.topLeft(),
                                     FormTrans->PanelSaisie->size()));
        // Centred, frameless: the frame is the window.
        for (const Seen* s : {&trans, &compl_, &message, &structure})
            QCOMPARE(s->frame.topLeft(), centredCorner(s->frame));
    }
};

int main(int argc, char** argv)
{
    Desktop desktop;
    if (desktop.start()) {
        qputenv("DISPLAY", desktop.display);
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        missingDesktop = desktop.missing;
        brokenDesktop = desktop.broken;
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int result = 0;
    {
        QApplication app(argc, argv);
        TestDesktop test;
        result = QTest::qExec(&test, argc, argv);
        Application::destroyForms();
    }
    desktop.stopAll();
    // CTest reports the test as skipped, not passed.
    return result == 0 && !missingDesktop.isEmpty() ? 77 : result;
}

#include "tst_desktop.moc"
