// SPDX-License-Identifier: GPL-3.0-or-later
// The random pupil, run as a program: starts the real program with its nine
// windows and walks through them.
//   tt_monkey --seed N --actions N [--rss-every N] [--log FILE] [--pupil PERMILLE]
//   tt_monkey --replay FILE
//   --skip TEXT leaves unchecked the rules whose report holds TEXT (to look
//   past a known fault while it is being mended).
// Exit code 0 when every rule held after every action.
#include "monkey.h"

#include "platform/widgets/application.h"
#include "platform/system/screen.h"
#include "shell/startup.h"

#include <QApplication>
#include <QPixmapCache>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler qtHandler = nullptr;

// The offscreen platform says, at every window shown or menu opened, what it
// cannot do (raise, grab the keyboard); Qt's own remark about fonts is once
// per script typed.  Everything else is passed on.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.contains(QLatin1String("This plugin does not support"))
        || text.contains(QLatin1String("OpenType support missing")))
        return;
    qtHandler(type, context, text);
}

} // namespace

int main(int argc, char** argv)
{
    qtHandler = qInstallMessageHandler(quietHandler);
    QApplication app(argc, argv);
    monkey::Options opt;
    // Ends the process without destroying anything, so that a heap profiler
    // sees every allocation alive at the end of the walk.
    bool noCleanup = false;
    int pixmapCacheKiB = -1; // the program's own size unless given

    const QStringList args = QCoreApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const QString value = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == QLatin1String("--seed"))
            opt.seed = value.toULongLong(), ++i;
        else if (a == QLatin1String("--actions"))
            opt.actions = value.toLongLong(), ++i;
        else if (a == QLatin1String("--rss-every"))
            opt.rssEvery = value.toLongLong(), ++i;
        else if (a == QLatin1String("--log"))
            opt.logFile = value, ++i;
        else if (a == QLatin1String("--replay"))
            opt.replayFile = value, ++i;
        else if (a == QLatin1String("--pixmap-cache-kib"))
            pixmapCacheKiB = value.toInt(), ++i;
        else if (a == QLatin1String("--no-cleanup"))
            noCleanup = true;
        else if (a == QLatin1String("--skip"))
            opt.skip << value, ++i;
        else if (a == QLatin1String("--pupil"))
            opt.pupilPermille = value.toInt(), ++i;
        else {
            std::fprintf(stderr, "unknown argument %s\n", qPrintable(a));
            return 2;
        }
    }

    // The windows are laid out as on a 1024 x 768 screen, whatever the
    // platform reports.
    ui::Screen::overrideSize(1024, 768);
    shell::CreateApplicationForms();
    if (pixmapCacheKiB >= 0)
        QPixmapCache::setCacheLimit(pixmapCacheKiB);
    monkey::Monkey walk(opt);
    QTimer::singleShot(0, &walk, [&walk] { walk.start(); });
    ui::Application::Run();
    const int code = walk.finish();
    if (noCleanup)
        std::_Exit(code);
    ui::Application::destroyForms();
    return code;
}
