// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/startup.h"
#include "shell/Noir.h"
#include "common/icon.h"
#include "common/uespace.h"
#include "common/umessa.h"

#include "complementarity/ucompl.h"
#include "structure/ustruct.h"
#include "transcription/Utrans.h"
#include "translation/Uquest.h"
#include "translation/Utrad.h"
#include "translation/ucode.h"

#include "platform/widgets/application.h"

#include "tt_version.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

namespace shell {

void CreateApplicationForms()
{
    ui::Application::initialise();
    // The desktop file that launches the program: its windows are grouped
    // under that entry's name and icon (the Wayland application id).
    QGuiApplication::setDesktopFileName(QStringLiteral(TT_APP_ID));
    // Drawn once at twice the size: sharp on every screen, scaled down for
    // smaller icons.
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(common::programIconImage(2.0))));

    ui::Application::SetTitle(QStringLiteral("Transcription et traduction"));
    ui::Application::CreateForm(FormNoir);
    ui::Application::CreateForm(FormTrad);
    ui::Application::CreateForm(FormTrans);
    ui::Application::CreateForm(FormQuestion);
    ui::Application::CreateForm(FormStruct);
    ui::Application::CreateForm(FormCompl);
    ui::Application::CreateForm(FormMessage);
    ui::Application::CreateForm(FormEspace);
    ui::Application::CreateForm(FormCode);
}

} // namespace shell
