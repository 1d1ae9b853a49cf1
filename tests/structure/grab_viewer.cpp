// SPDX-License-Identifier: GPL-3.0-or-later
// Not a test: opens the structure viewer on each page and saves what it
// shows as PNG files into the folder given as argument, to look at them.
#include "shell/startup.h"
#include "structure/ustruct.h"

#include "support/modalhelper.h"
#include "platform/system/screen.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    ui::Screen::overrideSize(1024, 768);
    shell::CreateApplicationForms();
    for (int page = 0; page < 3; ++page) {
        ModalDriver driver;
        driver.then([&](QWidget*) {
            for (int i = 0; i < 3; ++i)
                FormStruct->Timer1Timer();
            FormStruct->grab().save(QDir(dir).filePath(QStringLiteral("viewer%1.png").arg(page)));
            FormStruct->Close();
            return true;
        });
        FormStruct->Tab->SetPageIndex(page);
        FormStruct->ShowModal();
    }
    return 0;
}
