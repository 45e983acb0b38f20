#include "app/magnifier.h"

#include "app/language.h"
#include "app/mainwindow.h"
#include "platform/programfont.h"
#include "platform/stage.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>

#include <algorithm>
#include <cmath>

namespace app {

namespace {
const QString kSettingsKey = QStringLiteral("magnification"); // percent
constexpr int kFontPixels = 11;                               // the program font at 100 %
} // namespace

bool Magnifier::isChoice(int percent)
{
    return std::find(std::begin(kPercents), std::end(kPercents), percent) != std::end(kPercents);
}

Magnifier::Magnifier(MainWindow &window, platform::Stage &stage, QMenu *menu)
    : QObject(&window)
    , m_window(window)
    , m_stage(stage)
{
    QMenu *submenu = menu->addMenu(QString());
    submenu->setObjectName(QStringLiteral("magnificationMenu"));
    submenu->menuAction()->setObjectName(QStringLiteral("magnificationMenu"));
    setCaption(submenu->menuAction(), "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Vergrößerung"));
    m_group = new QActionGroup(submenu);
    for (const int percent : kPercents) {
        auto *action = new QAction(QStringLiteral("%1 %").arg(percent), m_group);
        action->setObjectName(QStringLiteral("zoom%1Action").arg(percent));
        action->setCheckable(true);
        action->setData(percent);
        submenu->addAction(action);
        connect(action, &QAction::triggered, this, [this, percent] { setPercent(percent, true); });
    }
    m_fullScreenAction = new QAction(submenu);
    m_fullScreenAction->setObjectName(QStringLiteral("fullScreenAction"));
    setCaption(m_fullScreenAction, "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Vollbild"));
    m_fullScreenAction->setCheckable(true);
    m_fullScreenAction->setShortcut(QKeySequence(Qt::Key_F11));
    submenu->addAction(m_fullScreenAction);
    connect(m_fullScreenAction, &QAction::triggered, this, [this](bool on) { setFullScreen(on); });

    // Escape leaves full screen; outside it the key stays with the controls.
    m_leaveAction = new QAction(&window);
    m_leaveAction->setObjectName(QStringLiteral("leaveFullScreenAction"));
    m_leaveAction->setShortcut(QKeySequence(Qt::Key_Escape));
    m_leaveAction->setEnabled(false);
    window.addAction(m_leaveAction);
    connect(m_leaveAction, &QAction::triggered, this, [this] { setFullScreen(false); });
    // The window manager may end full screen itself.
    window.installEventFilter(this);
}

bool Magnifier::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_window && event->type() == QEvent::WindowStateChange && m_fullScreen &&
        !m_window.windowState().testFlag(Qt::WindowFullScreen))
        setFullScreen(false);
    return QObject::eventFilter(watched, event);
}

void Magnifier::start()
{
    const int remembered = QSettings().value(kSettingsKey, 100).toInt();
    // At 100 % too, the window takes its fixed size from here.
    setPercent(isChoice(remembered) ? remembered : 100, false);
}

void Magnifier::setPercent(int percent, bool remember)
{
    if (!isChoice(percent))
        return;
    for (QAction *action : m_group->actions())
        action->setChecked(action->data().toInt() == percent);
    if (remember)
        QSettings().setValue(kSettingsKey, percent);
    m_percent = percent;
    if (!m_fullScreen)
        setFactor(percent / 100.0);
}

void Magnifier::setFullScreen(bool on)
{
    m_fullScreenAction->setChecked(on);
    if (on == m_fullScreen)
        return;
    m_fullScreen = on;
    m_leaveAction->setEnabled(on);
    if (on) {
        m_window.setMinimumSize(0, 0);
        m_window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        m_window.showFullScreen();
        // Without a window manager that honours the request the window covers the
        // screen itself.
        if (const QScreen *screen = m_window.screen())
            m_window.setGeometry(screen->geometry());
        setFactor(fullScreenFactor());
    } else {
        m_window.showNormal();
        setFactor(m_percent / 100.0);
    }
}

qreal Magnifier::fullScreenFactor()
{
    const QScreen *screen = m_window.screen();
    if (!screen)
        return 1.0;
    const QSize area = screen->geometry().size();
    const QSize drawing = m_stage.drawingSize();
    // The menu bar's height grows with its font: fit with the height at the first
    // estimate, then again with the height at that factor (not taller than before).
    qreal factor = 1.0;
    int menuHeight = m_window.menuBar()->sizeHint().height();
    for (int pass = 0; pass < 2; ++pass) {
        factor = std::min(qreal(area.width()) / drawing.width(), qreal(area.height() - menuHeight) / drawing.height());
        factor = std::max(factor, 1.0);
        m_window.setFont(platform::programFont(qRound(kFontPixels * factor), false));
        menuHeight = std::max(menuHeight, m_window.menuBar()->sizeHint().height());
    }
    return std::floor(factor * 100) / 100;
}

void Magnifier::setFactor(qreal factor)
{
    m_factor = factor;
    apply();
}

void Magnifier::apply()
{
    m_stage.setMagnification(m_factor);
    // At 100 % the window and its menus keep the application's font.
    const QFont font = m_factor == 1.0 ? QFont() : platform::programFont(qRound(kFontPixels * m_factor), false);
    m_window.setFont(font);
    // Menus are windows of their own: the window's font does not reach them.
    for (QMenu *menu : m_window.findChildren<QMenu *>())
        menu->setFont(font);
    m_window.fitSpacingLabel();
    if (m_fullScreen)
        return;
    const QSize oldSize = m_window.size();
    const QPoint centre = m_window.frameGeometry().center();
    const QSize size(m_stage.width(), m_window.menuBar()->sizeHint().height() + m_stage.height());
    m_window.setFixedSize(size);
    // Grows and shrinks about its centre. Before it is first shown the window
    // centres itself.
    if (m_window.isVisible() && oldSize != size)
        m_window.centreOn(centre, size);
}

} // namespace app
