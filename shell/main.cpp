// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/scaling.h"
#include "shell/session.h"
#include "shell/startup.h"

#include "platform/widgets/application.h"
#include "platform/system/threadpool.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (const int answered = shell::answerCommandLine(argc, argv); answered >= 0)
        return answered;
    // Qt would abort, in English, leaving a core file.
    if (!shell::displayReachable(argc, argv)) {
        std::fputs(shell::noDisplayMessage(), stderr);
        return 1;
    }
    shell::keepSessionBusFromStarting();
    // Qt would wait for ever for a thread the process limit refused.
    if (!ui::keepPaintingThreads()) {
        std::fputs(ui::noPaintingThreadMessage(), stderr);
        return 1;
    }
    // Sized for a 1024 x 768 screen, scaled up on a larger one.
    const auto app = shell::makeApplication(argc, argv);
    shell::CreateApplicationForms();
    const int code = ui::Application::Run();
    ui::Application::destroyForms();
    return code;
}
