/*
 * Turns a flat table of entries into a nested menu bar. The MenuEntry makers only fill in data;
 * buildMenuBar then walks the table in order, a menu entry opening a level, an end entry closing
 * it, and the entries between going into the innermost open menu. Each action it makes carries its
 * own callback and, where the entry asks for it, records an undo step first or hands that
 * recording to a dialog. checkChoice later sets the ticks from a value without running a command.
 */
#include "window/menutable.h"

#include "window/language.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <vector>

namespace window {

MenuEntry MenuEntry::menu(const char *name, const char *caption, std::function<void(QMenu *)> fill)
{
    return {.kind = Kind::Menu, .name = name, .caption = caption, .fill = std::move(fill)};
}

MenuEntry MenuEntry::end()
{
    return {.kind = Kind::End};
}

MenuEntry MenuEntry::command(const char *name, const char *caption, std::function<void()> chosen,
                             const QKeySequence &shortcut)
{
    return {.kind = Kind::Command, .name = name, .caption = caption, .shortcut = shortcut, .chosen = std::move(chosen)};
}

MenuEntry MenuEntry::dialog(const char *name, const char *caption,
                            std::function<void(std::function<void()> recordStep)> opened, const QKeySequence &shortcut)
{
    // The step is left to `opened`, which gets it as a function, so a dialog that is cancelled
    // need not leave an undo step behind.
    return {.kind = Kind::Command, .name = name, .caption = caption, .shortcut = shortcut, .undo = Undo::WhenAccepted,
            .opened = std::move(opened)};
}

MenuEntry MenuEntry::choice(const char *group, const char *name, const char *caption, const QVariant &value,
                            std::function<void()> chosen)
{
    return {.kind = Kind::Choice, .name = name, .caption = caption, .group = group, .value = value, .chosen = std::move(chosen)};
}

MenuEntry MenuEntry::check(const char *name, const char *caption, std::function<void(bool)> toggled)
{
    return {.kind = Kind::Check, .name = name, .caption = caption, .toggled = std::move(toggled)};
}

MenuEntry MenuEntry::separator()
{
    return MenuEntry();
}

MenuEntry MenuEntry::untranslated() const
{
    // Works on a copy, so the call can be chained onto a maker's result in the table.
    MenuEntry entry = *this;
    entry.translated = false;
    return entry;
}

MenuEntry MenuEntry::undoable() const
{
    // Meant for entries whose work is in `chosen` or `toggled`. A dialog() entry also passes this
    // check, but must keep WhenAccepted: its `chosen` is empty.
    Q_ASSERT(kind == Kind::Command || kind == Kind::Choice || kind == Kind::Check);
    MenuEntry entry = *this;
    entry.undo = Undo::Before;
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

void buildMenuBar(QMenuBar *bar, std::initializer_list<MenuEntry> entries, const std::function<void(QAction *)> &recordStep)
{
    // The menus open at this point of the table, innermost last; with none open,
    // entries go onto the bar itself.
    struct Open {
        QMenu *menu;
        // Points into the caller's list, which lives until buildMenuBar returns.
        const MenuEntry *entry;
    };
    std::vector<Open> open;
    auto container = [&]() -> QWidget * { return open.empty() ? static_cast<QWidget *>(bar) : open.back().menu; };

    for (const MenuEntry &entry : entries) {
        // Taken before a menu entry is pushed, so a submenu lands in its parent and not in itself.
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
            // Runs at the end entry, so whatever `fill` adds follows the entries listed in the
            // table.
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
                // The first choice of a group creates it and later ones find it by name, even with
                // other entries in between. Only direct children count, so the same name in
                // another menu gives a separate group.
                auto *group = into->findChild<QActionGroup *>(groupName, Qt::FindDirectChildrenOnly);
                if (!group) {
                    group = new QActionGroup(into);
                    group->setObjectName(groupName);
                    // Allows no tick at all. Choosing the ticked item again therefore clears its
                    // tick, while `chosen` still runs.
                    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
                }
                action->setCheckable(true);
                action->setData(entry.value);
                group->addAction(action);
            }
            if (entry.kind == MenuEntry::Kind::Check)
                action->setCheckable(true);
            // The step of this action, for undo.
            const auto step = [action = QPointer<QAction>(action), recordStep] {
                // A dialog can hold the step longer than the action lives; the pointer is then
                // null and nothing is recorded.
                if (action && recordStep)
                    recordStep(action);
            };
            // What choosing the action does, given the state a check item takes.
            std::function<void(bool)> run;
            if (entry.kind == MenuEntry::Kind::Check)
                run = entry.toggled;
            else if (entry.undo == MenuEntry::Undo::WhenAccepted)
                run = [opened = entry.opened, step](bool) { opened(step); };
            else
                run = [chosen = entry.chosen](bool) { chosen(); };
            // Connected to triggered, which setChecked does not emit, so ticking from the program
            // runs no command. The step comes before `run`, to keep the state that the command is
            // about to change. The captures are copies, because the table is gone by the time an
            // item is chosen.
            QObject::connect(action, &QAction::triggered, action, [run, step, before = entry.undo == MenuEntry::Undo::Before](bool on) {
                if (before)
                    step();
                run(on);
            });
            into->addAction(action);
            break;
        }
        }
    }
    // A menu left without its end entry would never have its `fill` run.
    Q_ASSERT(open.empty());
}

void checkChoice(QActionGroup *group, const QVariant &value)
{
    if (!group)
        return;
    // With items holding 1, 2 and 5, the value 2 ticks the second alone, and 3 leaves all
    // unticked.
    for (QAction *action : group->actions())
        action->setChecked(action->data() == value);
}

} // namespace window
