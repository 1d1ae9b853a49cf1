// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/application.h"
#include "platform/widgets/controls.h"
#include "platform/system/fonts.h"
#include "platform/widgets/form.h"
#include "platform/widgets/lazyicon.h"

#include <algorithm>

#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPalette>
#include <QPixmapCache>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QResource>
#include <QStyleFactory>
#include <QTranslator>

namespace ui {

namespace {

// Fusion, with a few changes.  Fusion keeps each arrow it draws in Qt's pixmap
// cache under a name made from the palette's identity, and a menu hands it
// a freshly changed palette at every paint of a highlighted submenu item:
// each paint added one more arrow, never drawn again, until the cache was
// full (about 10 MB).  Arrows now get one palette per distinct set of
// colours, so each is drawn once and found again.
class ProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        const bool arrow = element == PE_IndicatorArrowUp || element == PE_IndicatorArrowDown
                           || element == PE_IndicatorArrowLeft || element == PE_IndicatorArrowRight;
        // Button faces are kept the same way: buttons alike in size, state
        // and colours share one face, drawn once.
        const bool face = element == PE_PanelButtonCommand;
        if ((!arrow && !face) || !option) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            // A face depends on the button's features too (default, flat).
            QStyleOptionButton same(*button);
            same.palette = lasting(option->palette);
            QProxyStyle::drawPrimitive(element, &same, painter, widget);
            return;
        }
        QStyleOption same(*option);
        same.palette = lasting(option->palette);
        QProxyStyle::drawPrimitive(element, &same, painter, widget);
    }

    // Every menu bar asks for the arrow of its extension button when it is
    // made, and shows it only when it is too narrow for its titles: the
    // arrow's pictures are read the first time one is drawn.
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        if (which != SP_ToolBarHorizontalExtensionButton && which != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(which, option, widget);
        // The icon may outlive this style, if another one replaces it.
        return lazyIcon([self = QPointer<QStyle>(baseStyle()), which] {
            return self ? self->standardIcon(which) : QIcon();
        });
    }

private:
    // The first palette seen with these colours.
    const QPalette& lasting(const QPalette& palette) const
    {
        for (const QPalette& known : palettes_)
            if (known == palette)
                return known;
        // A program's palettes are few; past that, nothing is kept.
        if (palettes_.size() >= 64)
            palettes_.removeFirst();
        palettes_.append(palette);
        return palettes_.last();
    }
    mutable QList<QPalette> palettes_;
};

// The program's colours, the same on every desktop: Fusion's light palette
// (as Qt gives it where no desktop theme speaks), which every window was
// drawn for.  A dark desktop theme would otherwise turn the panels dark
// grey under texts in maroon, navy or black.
QPalette programPalette()
{
    const QColor window(239, 239, 239);
    QPalette p(Qt::black, window, Qt::white, QColor(159, 159, 159), QColor(184, 184, 184), Qt::black,
               Qt::white);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Button, window);
        p.setColor(g, QPalette::Midlight, QColor(202, 202, 202));
        p.setColor(g, QPalette::Shadow, QColor(118, 118, 118));
        p.setColor(g, QPalette::BrightText, Qt::white);
        p.setColor(g, QPalette::HighlightedText, Qt::white);
        p.setColor(g, QPalette::Highlight, QColor(48, 140, 198));
        p.setColor(g, QPalette::AlternateBase, QColor(247, 247, 247));
        p.setColor(g, QPalette::ToolTipBase, QColor(255, 255, 220));
        p.setColor(g, QPalette::ToolTipText, Qt::black);
        p.setColor(g, QPalette::Link, Qt::blue);
        p.setColor(g, QPalette::LinkVisited, Qt::magenta);
        p.setColor(g, QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    }
    const QColor disabledText(190, 190, 190);
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, r, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Base, window);
    p.setColor(QPalette::Disabled, QPalette::Dark, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Shadow, QColor(177, 177, 177));
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    return p;
}

QString theTitle;
QList<Form*> createdForms;
}

void Application::initialise()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    useEmbeddedFontsOnly();
    for (const char* face : {"Regular", "Bold", "Italic", "BoldItalic"}) {
        const QString path = QStringLiteral(":/fonts/LiberationSans-%1.ttf").arg(QLatin1String(face));
        // The fonts are read where the program holds them, without a copy.
        const QResource res(path);
        if (res.isValid() && res.compressionAlgorithm() == QResource::NoCompression)
            QFontDatabase::addApplicationFontFromData(
                QByteArray::fromRawData(reinterpret_cast<const char*>(res.data()), qsizetype(res.size())));
        else
            QFontDatabase::addApplicationFont(path);
    }
    // The program speaks French whatever the machine's language, and so do
    // Qt's own texts: an entry's context menu, standard buttons, tooltips.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    auto* qtTexts = new QTranslator(qApp);
    if (qtTexts->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexts);
    else
        delete qtTexts;
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(new ProgramStyle(fusion));
    QApplication::setPalette(programPalette());
    // The style keeps each button face it draws in Qt's pixmap cache, 10 MB
    // by default.  The faces on screen at one time take well under 1 MB at
    // scale 1; the rest of the cache only filled, over hours, with faces in
    // states seen once (pressed, under the pointer, in an inactive window).
    // The cache is sized to the screen's scale instead.
    const qreal ratio = qApp->devicePixelRatio();
    QPixmapCache::setCacheLimit(int(std::min(10240.0, 2048.0 * ratio * ratio)));
    QApplication::setFont(makeFont(11));
}

void Application::SetTitle(const QString& title) { theTitle = title; }
QString Application::Title() { return theTitle; }

void Application::registerForm(Form* f)
{
    if (createdForms.isEmpty()) {
        Form::setMainForm(f);
        // The main window is the one the task bar shows: a plain window, not
        // a dialog of another one.
        f->setWindowFlags((f->windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
        f->setWindowTitle(theTitle);
    } else if (f->Caption().isEmpty()) {
        // A window without a caption would otherwise be named after the
        // executable wherever the desktop lists windows.
        f->setWindowTitle(theTitle);
    }
    createdForms.append(f);
}

int Application::Run()
{
    Form* main = Form::mainForm();
    if (!main)
        return 0;
    main->show();
    main->raise();
    main->activateWindow();
    main->FormShow();
    main->FormActivate();
    return QApplication::exec();
}

void Application::destroyForms()
{
    while (!createdForms.isEmpty())
        delete createdForms.takeLast();
}

const QList<Form*>& Application::forms() { return createdForms; }

void MessageDlgInformation(const QString& text)
{
    QWidget* opener = QApplication::activeWindow();
    if (!opener && !Form::modalStack().isEmpty())
        opener = Form::modalStack().last();
    QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), breakLines(text),
                    QMessageBox::Ok, opener);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    if (opener && opener->isVisible())
        opener->activateWindow();
}

} // namespace ui
