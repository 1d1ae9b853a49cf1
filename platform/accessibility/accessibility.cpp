// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessibility/accessibility.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/form.h"

#include <QAbstractButton>
#include <QAction>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTabBar>
#include <QTimer>

namespace ui {

namespace {
const char* const RoleProperty = "tt.accessibleRole";
const char* const AnnounceProperty = "tt.announceCaptions";
const char* const CaptionProperty = "tt.lastCaption";
} // namespace

// A notification that appears: screen readers read its name as it shows.
// Each announcement is a new one: screen readers keep the names of the
// objects they have seen, and the bridge's name-change events carry no text.
class Announcer : public QWidget {
    Q_OBJECT
public:
    Announcer(QWidget* window, const QString& said) : QWidget(window), text(said)
    {
        setObjectName(QStringLiteral("tt.announcer"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 1, 1);
        setAccessibleName(said);
        hide();
    }
    const QString text;
};

// Shows each window's announcements in turn.  In a window not yet active
// (just shown) they wait until it is, so that they follow the window's own
// reading; texts given together then are read together.
class Announcements : public QObject {
    Q_OBJECT
public:
    explicit Announcements(QWidget* window) : QObject(window), window_(window)
    {
        setObjectName(QStringLiteral("tt.announcements"));
        window->installEventFilter(this);
    }
    void say(const QString& said)
    {
        pending_ = pending_.isEmpty() ? said : pending_ + QLatin1Char(' ') + said;
        last_ = said;
        if (window_->isActiveWindow()) {
            sayPending();
            return;
        }
        // Without a window manager a window may never become active.
        QTimer::singleShot(500, this, [this] { sayPending(); });
    }
    QString last() const { return last_; }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::WindowActivate && !pending_.isEmpty())
            QTimer::singleShot(0, this, [this] { sayPending(); });
        return false;
    }

private:
    void sayPending()
    {
        if (pending_.isEmpty() || !window_->isVisible())
            return;
        // The last few stay, hidden, a moment longer: a screen reader may
        // still be reading one when the next comes.
        if (shown_.size() >= 4)
            delete shown_.takeFirst();
        if (!shown_.isEmpty() && shown_.last())
            shown_.last()->hide();
        shown_.append(new Announcer(window_, pending_));
        pending_.clear();
        shown_.last()->show();
    }
    QWidget* window_;
    QList<QPointer<Announcer>> shown_;
    QString pending_;
    QString last_;
};

// Looks after a window as it is shown: whether screen readers were told it
// opened.
class WindowWatcher : public QObject {
    Q_OBJECT
public:
    explicit WindowWatcher(QWidget* window) : QObject(window), window_(window)
    {
        window->installEventFilter(this);
    }
    void expectActivation()
    {
        activated_ = false;
        // Shown again before it was ever seen inactive (a second pause
        // banner at once), a window gets no activation: it is then read as
        // an announcement.
        QTimer::singleShot(600, this, [this] {
            if (!activated_ && window_->isVisible())
                announceWindow(window_);
        });
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::WindowActivate)
            return false;
        activated_ = true;
        return false;
    }

private:
    QWidget* window_;
    bool activated_ = true;
};

namespace {


QAccessible::Role qtRole(WindowRole r)
{
    switch (r) {
    case WindowRole::Frame: return QAccessible::Window; // a frame on the bus
    case WindowRole::Alert: return QAccessible::AlertMessage;
    case WindowRole::Dialog: break;
    }
    return QAccessible::Dialog;
}

// A window of the program as screen readers see it: its role is read at
// each request, so a window made a dialog and later the main one is told
// right; a window shown modally says so.
class WindowInterface : public QAccessibleWidget {
public:
    explicit WindowInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::Dialog) {}
    QAccessible::Role role() const override
    {
        const QVariant r = widget()->property(RoleProperty);
        return r.isValid() ? QAccessible::Role(r.toInt()) : QAccessible::Dialog;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (widget()->isModal() || (qobject_cast<Form*>(widget()) && static_cast<Form*>(widget())->InModal()))
            s.modal = true;
        return s;
    }
};

// A page tab of a notebook: selected when its page is shown, focused when
// the row of tabs has the keyboard.
class TabInterface : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TabInterface(QTabBar* bar, int index) : bar_(bar), index_(index) {}
    bool isValid() const override { return bar_ && index_ < bar_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return withoutAccessMarks(bar_->tabText(index_));
        if (t == QAccessible::Description)
            return bar_->tabToolTip(index_);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        const bool current = bar_->currentIndex() == index_;
        s.focusable = true;
        s.selectable = true;
        s.selected = current;
        s.focused = current && bar_->hasFocus();
        s.invisible = !bar_->isVisible();
        s.disabled = !bar_->isTabEnabled(index_);
        return s;
    }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = bar_->tabRect(index_);
        return QRect(bar_->mapToGlobal(r.topLeft()), r.size());
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && isValid())
            bar_->setCurrentIndex(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QTabBar> bar_;
    int index_;
};

class TabBarInterface : public QAccessibleWidget {
public:
    explicit TabBarInterface(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
    ~TabBarInterface() override
    {
        for (QAccessible::Id id : std::as_const(tabs_))
            QAccessible::deleteAccessibleInterface(id);
    }
    QTabBar* bar() const { return static_cast<QTabBar*>(widget()); }
    int childCount() const override { return bar()->count(); }
    // The row is named by the page shown.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && bar()->currentIndex() >= 0)
            return withoutAccessMarks(bar()->tabText(bar()->currentIndex()));
        return QAccessibleWidget::text(t);
    }
    QAccessibleInterface* child(int i) const override
    {
        if (i < 0 || i >= bar()->count())
            return nullptr;
        if (!tabs_.contains(i))
            tabs_.insert(i, QAccessible::registerAccessibleInterface(new TabInterface(bar(), i)));
        return QAccessible::accessibleInterface(tabs_.value(i));
    }
    int indexOfChild(const QAccessibleInterface* c) const override
    {
        for (auto it = tabs_.cbegin(); it != tabs_.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == c)
                return it.key();
        return -1;
    }
    QAccessibleInterface* focusChild() const override
    {
        return bar()->hasFocus() ? child(bar()->currentIndex()) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint p = bar()->mapFromGlobal(QPoint(x, y));
        return child(bar()->tabAt(p));
    }

private:
    mutable QHash<int, QAccessible::Id> tabs_;
};

// An item of a menu or of the menu bar, named without the key shown after
// it; a blank item (spaces that keep two titles apart) is hidden.
class MenuItemInterface : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuItemInterface(QWidget* owner, QAction* action) : owner_(owner), action_(action) {}
    bool isValid() const override { return owner_ && action_; }
    QObject* object() const override { return action_; }
    QWindow* window() const override { return owner_ ? owner_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(owner_.data()); }
    QAccessibleInterface* child(int i) const override
    {
        return i == 0 && action_ && action_->menu() ? QAccessible::queryAccessibleInterface(action_->menu()) : nullptr;
    }
    int childCount() const override { return action_ && action_->menu() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* c) const override
    {
        return c && action_ && action_->menu() && c->object() == action_->menu() ? 0 : -1;
    }
    QString text(QAccessible::Text t) const override
    {
        if (!action_)
            return {};
        const QString shown = action_->text();
        if (t == QAccessible::Name)
            return withoutAccessMarks(shown.section(QLatin1Char('\t'), 0, 0));
        if (t == QAccessible::Accelerator) {
            const QString key = shown.section(QLatin1Char('\t'), 1);
            return key.isEmpty() ? action_->property("tt.keyText").toString() : key;
        }
        if (t == QAccessible::Description)
            return action_->statusTip();
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override
    {
        return action_ && action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        const bool blank = !action_->isSeparator() && action_->text().trimmed().isEmpty() && action_->icon().isNull();
        s.invisible = blank || !action_->isVisible() || !owner_->isVisible();
        s.disabled = !action_->isEnabled();
        s.focusable = !s.invisible && !s.disabled;
        s.checkable = action_->isCheckable();
        s.checked = action_->isChecked();
        s.hasPopup = action_->menu() != nullptr;
        if (auto* menu = qobject_cast<QMenu*>(owner_.data()))
            s.focused = menu->activeAction() == action_;
        else if (auto* bar = qobject_cast<QMenuBar*>(owner_.data()))
            s.focused = bar->activeAction() == action_;
        return s;
    }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        QRect r;
        if (auto* menu = qobject_cast<QMenu*>(owner_.data()))
            r = menu->actionGeometry(action_);
        else if (auto* bar = qobject_cast<QMenuBar*>(owner_.data()))
            r = bar->actionGeometry(action_);
        return QRect(owner_->mapToGlobal(r.topLeft()), r.size());
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override
    {
        return action_ && action_->isEnabled() && !action_->isSeparator() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& name) override
    {
        if (name != pressAction() || !isValid() || !action_->isEnabled())
            return;
        if (auto* bar = qobject_cast<QMenuBar*>(owner_.data()))
            bar->setActiveAction(action_);
        else if (auto* menu = qobject_cast<QMenu*>(owner_.data()); menu && action_->menu())
            menu->setActiveAction(action_);
        else
            action_->trigger();
    }
    // The key that runs the item (Esc for the bar's "Quitter"), not the
    // access letter.
    QStringList keyBindingsForAction(const QString& name) const override
    {
        const QString key = text(QAccessible::Accelerator);
        return name == pressAction() && !key.isEmpty() ? QStringList{key} : QStringList{};
    }

private:
    QPointer<QWidget> owner_;
    QPointer<QAction> action_;
};

QAccessibleInterface* makeInterface(const QString& className, QObject* object)
{
    if (auto* action = qobject_cast<QAction*>(object)) {
        for (QObject* o : action->associatedObjects())
            if (qobject_cast<QMenu*>(o) || qobject_cast<QMenuBar*>(o))
                return new MenuItemInterface(static_cast<QWidget*>(o), action);
        return nullptr;
    }
    auto* w = qobject_cast<QWidget*>(object);
    if (!w)
        return nullptr;
    if (className == QLatin1String("QTabBar"))
        return new TabBarInterface(static_cast<QTabBar*>(w));
    if (className == QLatin1String("ui::Form") || (w->isWindow() && w->property(RoleProperty).isValid()))
        return new WindowInterface(w);
    if (className == QLatin1String("QMessageBox")) {
        w->setProperty(RoleProperty, int(QAccessible::AlertMessage));
        return new WindowInterface(w);
    }
    if (const QVariant role = w->property(RoleProperty); role.isValid() && !w->isWindow())
        return new QAccessibleWidget(w, QAccessible::Role(role.toInt()));
    if (className == QLatin1String("ui::Announcer"))
        return new QAccessibleWidget(w, QAccessible::Notification);
    // A panel groups controls; Qt would call it a frame, the role screen
    // readers take for a window.
    if (className == QLatin1String("ui::Panel"))
        return new QAccessibleWidget(w, QAccessible::Pane);
    // The window's drawing, which has the focus when no control has it.
    if (className == QLatin1String("ui::Surface"))
        return new QAccessibleWidget(w, QAccessible::Canvas);
    return nullptr;
}

Announcements* announcementsOf(QWidget* source)
{
    QWidget* window = source->window();
    if (auto* a = window->findChild<Announcements*>(QString(), Qt::FindDirectChildrenOnly))
        return a;
    return new Announcements(window);
}

Surface* drawingOf(QWidget* window)
{
    if (auto* f = qobject_cast<Form*>(window))
        return f->client();
    return nullptr;
}

// Clicks a panel's close button on its keys; see closeWithKeys.
class CloseKeys : public QObject {
public:
    CloseKeys(QWidget* panel, QAbstractButton* close) : QObject(close), panel_(panel), close_(close)
    {
        const QString caption = close->text();
        const int mark = caption.indexOf(QLatin1Char('&'));
        if (mark >= 0 && mark + 1 < caption.size())
            letter_ = caption.at(mark + 1).toUpper();
    }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == panel_) {
            if (e->type() == QEvent::Hide)
                release();
            return false;
        }
        if (watched == close_ && e->type() == QEvent::FocusIn && !panel_->isVisibleTo(panel_->window())) {
            // Given back the focus it had (a menu closed) after its panel
            // went.
            QTimer::singleShot(0, this, [this] { release(); });
            return false;
        }
        if (watched == panel_->window()) {
            if ((e->type() == QEvent::Show || e->type() == QEvent::WindowActivate)
                && !panel_->isVisibleTo(panel_->window()))
                release();
            // A window closed over its panel comes back without it.
            if (e->type() == QEvent::Hide && panel_->isVisibleTo(panel_->window()))
                QTimer::singleShot(0, close_, [c = close_] { c->click(); });
            return false;
        }
        if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (!closes(k))
            return false;
        // Taken before the window's shortcuts (a disabled menu that shares
        // the access letter would make it ambiguous, and dead).
        e->accept();
        if (e->type() == QEvent::KeyPress && !k->isAutoRepeat() && panel_->isVisible())
            close_->click();
        return true;
    }

private:
    // The button of a hidden panel gives up the keyboard: Qt leaves it there
    // when the panel is hidden in a window that is not active.
    void release()
    {
        QWidget* window = panel_->window();
        if (window->focusWidget() != close_ || panel_->isVisibleTo(window))
            return;
        close_->clearFocus();
        keepFocusIn(window);
    }
    bool closes(const QKeyEvent* k) const
    {
        const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
        // Enter is left to the window: it never confirms an entry hidden
        // under the panel.
        switch (k->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Space:
            return mods == Qt::NoModifier;
        default:
            break;
        }
        if (letter_.isNull() || (mods != Qt::NoModifier && mods != Qt::AltModifier))
            return false;
        return k->key() == QChar(letter_).unicode() || k->text().toUpper() == QString(letter_);
    }
    QWidget* panel_;
    QAbstractButton* close_;
    QChar letter_;
};

QString spoken(const QString& caption)
{
    return breakLines(caption).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

} // namespace

void installAccessibility()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QAccessible::installFactory(makeInterface);
    if (!qApp)
        return;
    // The focused control disabled or hidden: the keyboard would be nowhere.
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget* old, QWidget* now) {
        // (A control that gave up the focus itself keeps the window as it is.)
        if (now || !old || (old->isVisible() && old->isEnabled()))
            return;
        QPointer<QWidget> window = old->window();
        QTimer::singleShot(0, qApp, [window] {
            if (window && window->isVisible() && window->isActiveWindow())
                keepFocusIn(window);
        });
    });
}

void watchWindow(QWidget* window)
{
    new WindowWatcher(window);
}

void windowShown(QWidget* window)
{
    if (auto* w = window->findChild<WindowWatcher*>(QString(), Qt::FindDirectChildrenOnly))
        w->expectActivation();
}

void setWindowRole(QWidget* window, WindowRole role)
{
    window->setProperty(RoleProperty, int(qtRole(role)));
}

void announce(QWidget* source, const QString& text)
{
    const QString said = spoken(text);
    if (said.isEmpty() || !source)
        return;
    announcementsOf(source)->say(said);
}

void announceWindow(QWidget* window)
{
    QStringList said{window->accessibleName().isEmpty() ? window->windowTitle() : window->accessibleName()};
    for (const QLabel* l : window->findChildren<QLabel*>())
        if (l->isVisibleTo(window) && !l->text().isEmpty())
            said << l->text();
    announce(window, said.join(QStringLiteral(" : ")));
}

QString lastAnnouncement(QWidget* source)
{
    auto* a = source->window()->findChild<Announcements*>(QString(), Qt::FindDirectChildrenOnly);
    return a ? a->last() : QString();
}

void announceCaptionChanges(QWidget* w)
{
    w->setProperty(AnnounceProperty, true);
}

void captionChanged(QWidget* w, const QString& text)
{
    if (!w->property(AnnounceProperty).toBool())
        return;
    // Said once when it changes, not at each redrawing that sets it again.
    if (w->property(CaptionProperty).toString() == text)
        return;
    w->setProperty(CaptionProperty, text);
    if (w->window()->isVisible())
        announce(w, text);
}

namespace {

// The first control of the window that Tab reaches.
QWidget* firstControl(QWidget* window)
{
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (w->window() == window && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            return w;
    return nullptr;
}

} // namespace

void keepFocusIn(QWidget* window)
{
    QWidget* f = window->focusWidget();
    Surface* drawing = drawingOf(window);
    if (f && f != drawing && f != window && f->isVisible() && f->isEnabled())
        return;
    if (QWidget* control = firstControl(window)) {
        control->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (drawing && drawing->isVisible() && f != drawing)
        drawing->setFocus(Qt::OtherFocusReason);
}

void giveFocusToControl(QWidget* window)
{
    // The drawing holds the keyboard only while no control can.
    Surface* drawing = drawingOf(window);
    if (drawing && window->focusWidget() == drawing)
        if (QWidget* control = firstControl(window))
            control->setFocus(Qt::OtherFocusReason);
}

void closeWithKeys(QWidget* panel, QAbstractButton* close)
{
    close->setFocusPolicy(Qt::TabFocus);
    // The panel gives the focus to its button.
    panel->setFocusProxy(close);
    auto* keys = new CloseKeys(panel, close);
    close->installEventFilter(keys);
    panel->installEventFilter(keys);
    panel->window()->installEventFilter(keys);
}

} // namespace ui

#include "accessibility.moc"
