/*
 * Turns a flat list of entries into a nested menu bar. The factory functions fill in the fields
 * their kind of entry uses, and one pass over the list creates the Qt objects, with a stack of
 * open menus deciding where each goes. Choosing an item runs the functions stored in its entry.
 * Ticks are set separately, once the actions exist, by matching a value against the data each
 * choice carries.
 */
#include "window/menutable.h"

#include "window/language.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include <vector>

namespace window {

MenuEntry MenuEntry::menu(const char *name, const char *caption, std::function<void(QMenu *)> fill)
{
    MenuEntry entry;
    entry.kind = Kind::Menu;
    entry.name = name;
    entry.caption = caption;
    entry.fill = std::move(fill);
    return entry;
}

MenuEntry MenuEntry::end()
{
    MenuEntry entry;
    entry.kind = Kind::End;
    return entry;
}

MenuEntry MenuEntry::command(const char *name, const char *caption, std::function<void()> chosen,
                             const QKeySequence &shortcut)
{
    MenuEntry entry;
    entry.kind = Kind::Command;
    entry.name = name;
    entry.caption = caption;
    entry.chosen = std::move(chosen);
    entry.shortcut = shortcut;
    return entry;
}

MenuEntry MenuEntry::choice(const char *group, const char *name, const char *caption, const QVariant &value,
                            std::function<void()> chosen)
{
    MenuEntry entry;
    entry.kind = Kind::Choice;
    entry.group = group;
    entry.name = name;
    entry.caption = caption;
    entry.value = value;
    entry.chosen = std::move(chosen);
    return entry;
}

MenuEntry MenuEntry::check(const char *name, const char *caption, std::function<void(bool)> toggled)
{
    MenuEntry entry;
    entry.kind = Kind::Check;
    entry.name = name;
    entry.caption = caption;
    entry.toggled = std::move(toggled);
    return entry;
}

MenuEntry MenuEntry::separator()
{
    // A default-constructed entry already has the kind Separator.
    return MenuEntry();
}

MenuEntry MenuEntry::untranslated() const
{
    // Works on a copy, so it can be chained onto a factory call inside the table.
    MenuEntry entry = *this;
    entry.translated = false;
    return entry;
}

namespace {

void showCaption(QAction *action, const MenuEntry &entry)
{
    if (entry.translated)
        setCaption(action, "MainWindow", entry.caption);
    else
        action->setText(QString::fromUtf8(entry.caption));
}

} // namespace

// For the entries menu A, command b, menu C, command d, end, end, the stack grows to A, then A and
// C: b lands in A, d in C, and the two ends close C before A. Each menu needs its own end entry,
// and the stack must be empty after the last one.
void buildMenuBar(QMenuBar *bar, std::initializer_list<MenuEntry> entries, const std::function<void(QAction *)> &beforeEach)
{
    // The menus open at this point of the table, innermost last; with none open,
    // entries go onto the bar itself.
    struct Open {
        QMenu *menu;
        // Points into the caller's list, which outlives this call but not necessarily the menus.
        const MenuEntry *entry;
    };
    std::vector<Open> open;
    auto container = [&]() -> QWidget * { return open.empty() ? static_cast<QWidget *>(bar) : open.back().menu; };

    for (const MenuEntry &entry : entries) {
        // Read before the switch changes the stack, so a new menu is attached to its parent and
        // not to itself.
        QWidget *into = container();
        switch (entry.kind) {
        case MenuEntry::Kind::Menu: {
            auto *menu = new QMenu(into);
            menu->setObjectName(QString::fromLatin1(entry.name));
            menu->menuAction()->setObjectName(menu->objectName());
            showCaption(menu->menuAction(), entry);
            into->addAction(menu->menuAction());
            open.push_back({menu, &entry});
            break;
        }
        case MenuEntry::Kind::End:
            Q_ASSERT(!open.empty());
            // Runs at the end entry, not when the menu is opened, so that what it adds follows the
            // table's own entries and submenus.
            if (open.back().entry->fill)
                open.back().entry->fill(open.back().menu);
            open.pop_back();
            break;
        case MenuEntry::Kind::Separator: {
            auto *separator = new QAction(into);
            separator->setSeparator(true);
            into->addAction(separator);
            break;
        }
        case MenuEntry::Kind::Command:
        case MenuEntry::Kind::Choice:
        case MenuEntry::Kind::Check: {
            auto *action = new QAction(into);
            action->setObjectName(QString::fromLatin1(entry.name));
            showCaption(action, entry);
            if (!entry.shortcut.isEmpty())
                action->setShortcut(entry.shortcut);
            if (entry.kind == MenuEntry::Kind::Choice) {
                const QString groupName = QString::fromLatin1(entry.group);
                // The group belongs to the menu it is used in. Choices there share it even with
                // other entries between them, while the same name in another menu, or a submenu,
                // gives a separate group.
                auto *group = into->findChild<QActionGroup *>(groupName, Qt::FindDirectChildrenOnly);
                if (!group) {
                    group = new QActionGroup(into);
                    group->setObjectName(groupName);
                    // Choosing the ticked action again unticks it and still runs its function, so
                    // the tick has to be set anew from the setting.
                    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
                }
                action->setCheckable(true);
                action->setData(entry.value);
                group->addAction(action);
            }
            if (entry.kind == MenuEntry::Kind::Check) {
                action->setCheckable(true);
                // Connected to triggered, which setChecked() does not emit: ticking from code runs
                // no command. The functions are captured by copy because the table is gone by the
                // time the user clicks. The action already has its new state when beforeEach sees
                // it.
                QObject::connect(action, &QAction::triggered, action, [action, beforeEach, toggled = entry.toggled](bool on) {
                    if (beforeEach)
                        beforeEach(action);
                    toggled(on);
                });
            } else {
                QObject::connect(action, &QAction::triggered, action, [action, beforeEach, chosen = entry.chosen] {
                    if (beforeEach)
                        beforeEach(action);
                    // Called without a test, so a command or choice must come with a function.
                    chosen();
                });
            }
            into->addAction(action);
            break;
        }
        }
    }
    Q_ASSERT(open.empty());
}

// With the values 1, 2 and 3 in the group, 2 ticks the second action and 5 clears them all.
void checkChoice(QActionGroup *group, const QVariant &value)
{
    if (!group)
        return;
    for (QAction *action : group->actions())
        action->setChecked(action->data() == value);
}

} // namespace window
