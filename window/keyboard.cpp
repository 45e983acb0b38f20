/*
 * Gives a window's menus a proxy style that follows the Alt key through an application-wide event
 * filter. The filter updates one flag, styleHint() answers from it whether mnemonics are
 * underlined, and a change of the flag repaints the bars and open menus that use this style. F10
 * is handled apart from this, by an action added to the window.
 */
#include "window/keyboard.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyleFactory>

namespace window {

// The proxy takes ownership of its base style, so it gets a fresh instance instead of the one the
// application is using.
KeyboardCueStyle::KeyboardCueStyle(QObject *parent)
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
{
    setParent(parent);
    // Alt is watched wherever the keyboard focus is.
    qApp->installEventFilter(this);
}

int KeyboardCueStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                                QStyleHintReturn *returnData) const
{
    if (hint == SH_UnderlineShortcut)
        return m_altHeld ? 1 : 0;
    if (hint == SH_MenuBar_AltKeyNavigation)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

bool KeyboardCueStyle::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Alt)
            setAltHeld(event->type() == QEvent::KeyPress);
        else
            setAltHeld(key->modifiers().testFlag(Qt::AltModifier));
        break;
    }
    case QEvent::ApplicationDeactivate:
        // Alt+Tab to another program: its release comes to that one.
        setAltHeld(false);
        break;
    default:
        break;
    }
    return QProxyStyle::eventFilter(watched, event);
}

void KeyboardCueStyle::setAltHeld(bool held)
{
    // A held Alt key repeats its press; without this check each repeat would repaint the menus.
    if (held == m_altHeld)
        return;
    m_altHeld = held;
    // Redrawn with or without the underlines.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // Menu bars are searched for inside the top-level windows, whereas an open menu is a
        // top-level widget itself.
        for (QMenuBar *bar : widget->findChildren<QMenuBar *>())
            if (bar->style() == this)
                bar->update();
        if (auto *menu = qobject_cast<QMenu *>(widget); menu && menu->style() == this && menu->isVisible())
            menu->update();
    }
}

void enableMenuKeyboard(QMainWindow &window)
{
    QMenuBar *bar = window.menuBar();
    auto *style = new KeyboardCueStyle(bar);
    // setStyle() does not take ownership; the style lives on as a child of the bar.
    bar->setStyle(style);
    for (QMenu *menu : window.findChildren<QMenu *>())
        menu->setStyle(style);

    // F10 opens the first menu, from anywhere in the window.
    auto *open = new QAction(&window);
    open->setObjectName(QStringLiteral("openMenuBarAction"));
    open->setShortcut(QKeySequence(Qt::Key_F10));
    open->setShortcutContext(Qt::WindowShortcut);
    window.addAction(open);
    QObject::connect(open, &QAction::triggered, bar, [bar] {
        if (!bar->actions().isEmpty())
            bar->setActiveAction(bar->actions().constFirst());
    });
}

} // namespace window
