// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/menu.h"
#include "platform/widgets/form.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#ifdef Q_OS_WIN
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <windows.h>
#endif

namespace ui {

namespace {

#ifdef Q_OS_WIN
// A window's command key must not run again while the key is held down
// (the keyboard's repeat).  On Windows Qt calls a press a repeat whenever
// it saw no release of that key since the last press, and a release that
// went to no window of ours (a window hidden by that very press: Enter
// answering a question) is never seen: the next real press of the key then
// comes as a repeat, and a command that refuses repeats would not run.
// Windows itself says whether a key was already down (bit 30 of a key
// message): that is what decides here.
class KeyRepeats : public QAbstractNativeEventFilter {
public:
    static KeyRepeats& instance()
    {
        static KeyRepeats* repeats = [] {
            auto* r = new KeyRepeats;
            QCoreApplication::instance()->installNativeEventFilter(r);
            return r;
        }();
        return *repeats;
    }
    // The key press being dispatched is the keyboard's repeat of a key
    // held down.
    bool lastPressRepeats() const { return repeat_; }

    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override
    {
        const auto* msg = static_cast<const MSG*>(message);
        if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN)
            repeat_ = (msg->lParam & (LPARAM(1) << 30)) != 0;
        return false;
    }

private:
    bool repeat_ = false;
};
#endif

} // namespace

MenuItem::MenuItem(Form* form, const QString& caption, bool inMenuBar)
    : QObject(form), form_(form), caption_(caption), inMenuBar_(inMenuBar)
{
    if (inMenuBar)
        display_ = form->menuBar()->addAction(caption);
    else
        display_ = new QAction(caption, this);
    connect(display_, &QAction::triggered, this, [this] { Click(); });
}

MenuItem::MenuItem(MenuItem* parent, const QString& caption, const QKeySequence& shortcut,
                   std::function<void()> onClick)
    : QObject(parent), form_(parent->form_), parent_(parent), caption_(caption), shortcut_(shortcut),
      onClick_(std::move(onClick))
{
    parent->ensureSubmenu();
    parent->children_.append(this);
    display_ = parent->submenu_->addAction(displayText());
    connect(display_, &QAction::triggered, this, [this] { Click(); });
    if (!shortcut.isEmpty())
        bindShortcut();
    refresh();
}

void MenuItem::bindShortcut()
{
    if (!shortcutAction_) {
        shortcutAction_ = new QAction(this);
        shortcutAction_->setShortcutContext(Qt::WindowShortcut);
#ifdef Q_OS_WIN
        // Repeats are told by Windows, not by Qt (see KeyRepeats).
        shortcutAction_->setAutoRepeat(true);
        KeyRepeats::instance();
        const auto repeats = [] { return KeyRepeats::instance().lastPressRepeats(); };
#else
        shortcutAction_->setAutoRepeat(false);
        const auto repeats = [] { return false; };
#endif
        form_->addAction(shortcutAction_);
        connect(shortcutAction_, &QAction::triggered, this, [this, repeats] {
            if (EffectivelyEnabled() && !repeats())
                Click();
        });
    }
    shortcutAction_->setShortcut(shortcut_);
}

void MenuItem::SetShortCut(const QKeySequence& shortcut)
{
    shortcut_ = shortcut;
    bindShortcut();
    // A title of the bar shows no key: screen readers are told it.
    if (display_)
        display_->setProperty("tt.keyText", keyText(shortcut));
    if (parent_ && !submenu_)
        display_->setText(displayText());
    refresh();
}

MenuItem::~MenuItem()
{
    if (shortcutAction_ && form_)
        form_->removeAction(shortcutAction_);
}

MenuItem* MenuItem::separator(MenuItem* parent)
{
    auto* item = new MenuItem(parent, QStringLiteral("-"));
    item->separator_ = true;
    item->display_->setSeparator(true);
    // A separator with a text is drawn as a section title showing it.
    item->display_->setText(QString());
    return item;
}

QString MenuItem::displayText() const
{
    // Text after a tab is shown right-aligned in the menu, as the key; a
    // title of the bar shows no key.
    if (shortcut_.isEmpty() || !parent_)
        return caption_;
    return caption_ + QLatin1Char('\t') + keyText(shortcut_);
}

QString MenuItem::keyText(const QKeySequence& key)
{
    // The program speaks French: its keys are named as on a French keyboard.
    static const std::pair<const char*, const char*> names[] = {
        {"Return", "Entrée"}, {"Enter", "Entrée"}, {"Esc", "Échap"}, {"Space", "Espace"},
        {"Del", "Suppr"},     {"Ins", "Inser"},    {"Shift", "Maj"}};
    QStringList parts = key.toString(QKeySequence::PortableText).split(QLatin1Char('+'));
    for (QString& part : parts)
        for (const auto& [en, fr] : names)
            if (part == QLatin1String(en))
                part = QString::fromUtf8(fr);
    return parts.join(QLatin1Char('+'));
}

void MenuItem::ensureSubmenu()
{
    if (submenu_)
        return;
    submenu_ = new QMenu(form_);
    submenu_->setTitle(caption_);
    if (parent_ == nullptr && !inMenuBar_) {
        display_->deleteLater();
        display_ = submenu_->menuAction();
    } else if (parent_ == nullptr) {
        // A top-level item becomes a menu title of the bar.
        QMenuBar* bar = form_->menuBar();
        QAction* menuAction = submenu_->menuAction();
        bar->insertAction(display_, menuAction);
        bar->removeAction(display_);
        display_->deleteLater();
        display_ = menuAction;
    } else {
        QMenu* parentMenu = parent_->submenu_;
        QAction* menuAction = submenu_->menuAction();
        parentMenu->insertAction(display_, menuAction);
        parentMenu->removeAction(display_);
        display_->deleteLater();
        display_ = menuAction;
    }
    refresh();
}

void MenuItem::SetCaption(const QString& c)
{
    caption_ = c;
    if (submenu_)
        submenu_->setTitle(c);
    else
        display_->setText(displayText());
}

void MenuItem::SetEnabled(bool on)
{
    enabled_ = on;
    refreshTree();
}

void MenuItem::SetVisible(bool on)
{
    visible_ = on;
    refresh();
}

void MenuItem::SetChecked(bool on)
{
    checked_ = on;
    refresh();
}

void MenuItem::SetIcon(const QIcon& icon) { display_->setIcon(icon); }

bool MenuItem::EffectivelyEnabled() const
{
    for (const MenuItem* m = this; m; m = m->parent_)
        if (!m->enabled_)
            return false;
    return true;
}

void MenuItem::Click()
{
    if (onClick_)
        onClick_();
}

void MenuItem::refresh()
{
    if (display_) {
        display_->setEnabled(enabled_);
        display_->setVisible(visible_);
        if (checked_ || display_->isCheckable()) {
            display_->setCheckable(true);
            display_->setChecked(checked_);
        }
    }
    // A hidden item's key still acts; a disabled item's or menu's does not,
    // and the key then goes on to the focused control.
    if (shortcutAction_)
        shortcutAction_->setEnabled(EffectivelyEnabled());
}

void MenuItem::refreshTree()
{
    refresh();
    for (MenuItem* c : children_)
        c->refreshTree();
}

} // namespace ui
