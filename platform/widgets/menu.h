// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Menu items bound to keys.  Each item's shortcut belongs to its window, not
// to the displayed menu, so it works while the item is hidden (a hidden item
// is only a key binding) and stops while the item or one of its parent menus
// is disabled.
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;

namespace ui {

class Form;

class MenuItem : public QObject {
    Q_OBJECT
public:
    // A top-level item of the window's menu bar; with inMenuBar false, a menu
    // that is never displayed and only holds key bindings.
    MenuItem(Form* form, const QString& caption, bool inMenuBar = true);
    // An item inside the menu `parent`.
    MenuItem(MenuItem* parent, const QString& caption, const QKeySequence& shortcut = {},
             std::function<void()> onClick = {});
    ~MenuItem() override;

    static MenuItem* separator(MenuItem* parent);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& c);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool Visible() const { return visible_; }
    void SetVisible(bool on);
    bool Checked() const { return checked_; }
    void SetChecked(bool on);
    QKeySequence ShortCut() const { return shortcut_; }
    // Binds a key to the item, also to a top-level item of the bar (whose
    // title then shows no key text).
    void SetShortCut(const QKeySequence& shortcut);
    void SetIcon(const QIcon& icon);

    // The name of a key as the menus show it ("Entrée", "Ctrl+N", "Échap").
    static QString keyText(const QKeySequence& key);

    // Enabled, and every menu above it too: its shortcut acts.
    bool EffectivelyEnabled() const;
    // Runs the handler, as a click on the item does.
    void Click();
    void setOnClick(std::function<void()> f) { onClick_ = std::move(f); }

    // The action shown in the menu (nullptr for a top-level item with
    // children, which is shown by its QMenu's action).
    QAction* displayAction() const { return display_; }
    QAction* shortcutAction() const { return shortcutAction_; }
    QMenu* submenu() const { return submenu_; }
    const QList<MenuItem*>& items() const { return children_; }
    MenuItem* parentItem() const { return parent_; }

private:
    void ensureSubmenu();
    void bindShortcut();
    void refresh();
    void refreshTree();
    QString displayText() const;

    Form* form_;
    MenuItem* parent_ = nullptr;
    QList<MenuItem*> children_;
    QString caption_;
    QKeySequence shortcut_;
    std::function<void()> onClick_;
    bool enabled_ = true;
    bool visible_ = true;
    bool checked_ = false;
    bool separator_ = false;
    bool inMenuBar_ = true;
    QAction* display_ = nullptr;       // in the parent's QMenu or in the bar
    QMenu* submenu_ = nullptr;
    QAction* shortcutAction_ = nullptr; // on the window
};

} // namespace ui
