#include "shell/startup.h"
#include "shell/Noir.h"
#include "shell/icon.h"
#include "shell/uespace.h"
#include "shell/umessa.h"

#include "complementarity/ucompl.h"
#include "structure/ustruct.h"
#include "transcription/Utrans.h"
#include "translation/Uquest.h"
#include "translation/Utrad.h"
#include "translation/ucode.h"

#include "platform/application.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

namespace shell {

void CreateApplicationForms()
{
    vcl::Application::initialise();
    // Drawn once at twice the size: sharp on every screen, scaled down for
    // smaller icons.
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(noir::programIconImage(2.0))));

    vcl::Application::SetTitle(QStringLiteral("Transcription et traduction"));
    vcl::Application::CreateForm(FormNoir);
    vcl::Application::CreateForm(FormTrad);
    vcl::Application::CreateForm(FormTrans);
    vcl::Application::CreateForm(FormQuestion);
    vcl::Application::CreateForm(FormStruct);
    vcl::Application::CreateForm(FormCompl);
    vcl::Application::CreateForm(FormMessage);
    vcl::Application::CreateForm(FormEspace);
    vcl::Application::CreateForm(FormCode);
}

} // namespace shell
