#pragma once

// The menu bar as one table: each entry is a menu (closed by an End entry), a
// command, one of an exclusive group of choices, a check item or a separator, in
// the order the bar and its menus show them. Captions are German source texts in
// the "MainWindow" translation context (marked with QT_TRANSLATE_NOOP where they
// are written) and follow the language; a caption that is not to be translated
// (a language named in itself) says so.

#include <QKeySequence>
#include <QVariant>

#include <functional>
#include <initializer_list>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;

namespace window {

struct MenuEntry {
    enum class Kind { Menu, End, Command, Choice, Check, Separator };
    // What undo keeps of a command: nothing; the scene before the command runs;
    // or the scene when the command's dialog is accepted. A step is named by the
    // entry's caption (window/history.h).
    enum class Undo { None, Before, WhenAccepted };

    Kind kind = Kind::Separator;
    const char *name = nullptr;    // object name of the action, and of the menu it opens
    const char *caption = nullptr; // German source text, or the text itself when !translated
    bool translated = true;
    QKeySequence shortcut{};
    const char *group = nullptr; // Choice: object name of its QActionGroup, one per name
    QVariant value{};            // Choice: its value in the group (the action's data())
    Undo undo = Undo::None;
    std::function<void()> chosen{};     // Command, Choice
    std::function<void(bool)> toggled{}; // Check: the new state, when the user changes it
    std::function<void(QMenu *)> fill{}; // Menu: adds entries of its own after the table's
    // A command whose dialog is a step once accepted: opens the dialog, which calls
    // `recordStep` when accepted, before the accepted values apply.
    std::function<void(std::function<void()> recordStep)> opened{};

    static MenuEntry menu(const char *name, const char *caption, std::function<void(QMenu *)> fill = {});
    static MenuEntry end();
    static MenuEntry command(const char *name, const char *caption, std::function<void()> chosen,
                             const QKeySequence &shortcut = {});
    static MenuEntry dialog(const char *name, const char *caption,
                            std::function<void(std::function<void()> recordStep)> opened,
                            const QKeySequence &shortcut = {});
    static MenuEntry choice(const char *group, const char *name, const char *caption, const QVariant &value,
                            std::function<void()> chosen);
    static MenuEntry check(const char *name, const char *caption, std::function<void(bool)> toggled);
    static MenuEntry separator();
    MenuEntry untranslated() const; // the same entry, its caption shown as written
    MenuEntry undoable() const;     // the same entry, kept by undo before each time it runs
};

// Adds the entries to `bar` in order. A Choice group lets none be checked (a
// setting's value may lie outside the menu's choices); the caller ticks choices
// with checkChoice() and check items with QAction::setChecked. `recordStep` keeps
// the scene for undo as the step of an entry's action: before an undoable entry's
// function runs, and when a dialog entry's dialog is accepted.
void buildMenuBar(QMenuBar *bar, std::initializer_list<MenuEntry> entries,
                  const std::function<void(QAction *)> &recordStep = {});

// Checks the action of `group` whose value is `value`, none when no action has it.
void checkChoice(QActionGroup *group, const QVariant &value);

} // namespace window
