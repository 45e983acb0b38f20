#include "window/magnifier.h"

#include "window/drawingarea.h"
#include "window/language.h"
#include "window/preferences.h"
#include "drawing/programfont.h"
#include "drawing/stage.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QApplication>
#include <QStyle>
#include <QWindow>
#include <QScreen>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace window {

namespace {
QFont magnifiedFont(qreal factor)
{
    return drawing::programFont(qRound(drawing::kProgramFontPixels * factor), false);
}
} // namespace

bool Magnifier::isChoice(int percent)
{
    return std::find(std::begin(kPercents), std::end(kPercents), percent) != std::end(kPercents);
}

Magnifier::Magnifier(QMainWindow &window, DrawingArea &area)
    : QObject(&window)
    , m_window(window)
    , m_area(area)
{
    // Escape leaves full screen; outside it the key stays with the controls.
    m_leaveAction = new QAction(&window);
    m_leaveAction->setObjectName(QStringLiteral("leaveFullScreenAction"));
    m_leaveAction->setShortcut(QKeySequence(Qt::Key_Escape));
    m_leaveAction->setEnabled(false);
    window.addAction(m_leaveAction);
    connect(m_leaveAction, &QAction::triggered, this, [this] { setFullScreen(false); });
    // The window manager may end full screen itself; the first show centres the window.
    window.installEventFilter(this);
}

void Magnifier::fillMenu(QMenu *submenu)
{
    // A choice that does not fit says why when the pointer rests on it.
    submenu->setToolTipsVisible(true);
    connect(submenu, &QMenu::aboutToShow, this, &Magnifier::updateChoices);
    m_group = new QActionGroup(submenu);
    for (const int percent : kPercents) {
        // The mnemonic is the first digit that no other choice starts with: 1, 5, 2.
        QString caption = QStringLiteral("%1 %").arg(percent);
        caption.insert(percent == 150 ? 1 : 0, QLatin1Char('&'));
        auto *action = new QAction(caption, m_group);
        action->setObjectName(QStringLiteral("zoom%1Action").arg(percent));
        action->setCheckable(true);
        action->setData(percent);
        submenu->addAction(action);
        connect(action, &QAction::triggered, this, [this, percent] { setPercent(percent, true); });
    }
    m_fullScreenAction = new QAction(submenu);
    m_fullScreenAction->setObjectName(QStringLiteral("fullScreenAction"));
    setCaption(m_fullScreenAction, "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "&Vollbild"));
    m_fullScreenAction->setCheckable(true);
    m_fullScreenAction->setShortcut(QKeySequence(Qt::Key_F11));
    submenu->addAction(m_fullScreenAction);
    connect(m_fullScreenAction, &QAction::triggered, this, [this](bool on) { setFullScreen(on); });
}

bool Magnifier::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_window && event->type() == QEvent::WindowStateChange && m_fullScreen &&
        !m_window.windowState().testFlag(Qt::WindowFullScreen))
        setFullScreen(false);
    // Before the window system shows it, centred on the screen it opens on.
    if (watched == &m_window && event->type() == QEvent::Show && !m_centred) {
        m_centred = true;
        // Moved to another screen, the window takes the choices that fit there.
        if (QWindow *handle = m_window.windowHandle(); handle && !m_watchingScreen) {
            m_watchingScreen = true;
            connect(handle, &QWindow::screenChanged, this, &Magnifier::updateChoices);
        }
        // Placed on another screen than the one it was laid out for.
        updateChoices();
        if (const QScreen *screen = m_window.screen())
            centreOn(screen->availableGeometry().center(), m_window.size());
    }
    return QObject::eventFilter(watched, event);
}

void Magnifier::start()
{
    const int remembered = Preferences().magnification();
    // At 100 % too, the window takes its fixed size from here.
    setPercent(isChoice(remembered) ? remembered : 100, false);
    updateChoices();
}

void Magnifier::setPercent(int percent, bool remember)
{
    if (!isChoice(percent))
        return;
    if (remember)
        Preferences().setMagnification(percent);
    m_percent = percent;
    m_shownPercent = fittingPercent(percent);
    for (QAction *action : m_group->actions())
        action->setChecked(action->data().toInt() == m_shownPercent);
    if (!m_fullScreen)
        setFactor(m_shownPercent / 100.0);
}

int Magnifier::menuBarHeight(int percent)
{
    QMenuBar *bar = m_window.menuBar();
    if (!m_fullScreen && qRound(m_factor * 100) == percent)
        return bar->sizeHint().height();
    // Measured in that font, then inheriting the window's again.
    bar->setFont(percent == 100 ? QApplication::font() : magnifiedFont(percent / 100.0));
    const int height = bar->sizeHint().height();
    bar->setFont(QFont());
    return height;
}

bool Magnifier::fits(int percent)
{
    const QScreen *screen = m_window.screen();
    if (percent == 100 || !screen)
        return true;
    const QSize available = screen->availableGeometry().size();
    // The window manager's frame, once the window has one (none before the first show).
    const QSize frame = m_window.frameGeometry().size() - m_window.geometry().size();
    const QSize drawing = m_area.stage().drawingSize();
    // The stage's size, rounded up as the stage rounds it.
    const QSize stage((drawing.width() * percent + 99) / 100, (drawing.height() * percent + 99) / 100);
    const QSize window(stage.width(), menuBarHeight(percent) + stage.height());
    return window.width() + frame.width() <= available.width() && window.height() + frame.height() <= available.height();
}

int Magnifier::fittingPercent(int percent)
{
    for (auto it = std::rbegin(kPercents); it != std::rend(kPercents); ++it)
        if (*it <= percent && fits(*it))
            return *it;
    return kPercents[0];
}

void Magnifier::updateChoices()
{
    if (!m_group)
        return;
    const QScreen *screen = m_window.screen();
    for (QAction *action : m_group->actions()) {
        const int percent = action->data().toInt();
        const bool fitting = fits(percent);
        action->setEnabled(fitting);
        action->setToolTip(fitting || !screen
                               ? QString()
                               : QCoreApplication::translate("MainWindow", "Zu groß für diesen Bildschirm: das Fenster braucht bei %1 % mehr als die freien %2 × %3 Pixel.")
                                     .arg(percent)
                                     .arg(screen->availableGeometry().width())
                                     .arg(screen->availableGeometry().height()));
    }
    // The preferred choice stays; the window shows the largest that fits here.
    const int shown = fittingPercent(m_percent);
    if (shown != m_shownPercent)
        setPercent(m_percent, false);
}

void Magnifier::retranslate()
{
    fitSpacingCaption();
    updateChoices();
}

qreal Magnifier::factorOf(const QWidget *widget)
{
    const QWidget *window = widget ? widget->window() : nullptr;
    const auto *magnifier = window ? window->findChild<Magnifier *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    return magnifier ? magnifier->factor() : 1.0;
}

void Magnifier::magnifyDialog(QWidget *dialog)
{
    const qreal factor = factorOf(dialog->parentWidget());
    if (factor == 1.0)
        return;
    dialog->setFont(magnifiedFont(factor));
    auto *box = qobject_cast<QMessageBox *>(dialog);
    if (!box)
        return;
    QStyle::StandardPixmap standard;
    switch (box->icon()) {
    case QMessageBox::Critical:
        standard = QStyle::SP_MessageBoxCritical;
        break;
    case QMessageBox::Warning:
        standard = QStyle::SP_MessageBoxWarning;
        break;
    case QMessageBox::Information:
        standard = QStyle::SP_MessageBoxInformation;
        break;
    case QMessageBox::Question:
        standard = QStyle::SP_MessageBoxQuestion;
        break;
    default:
        return;
    }
    const int size = qRound(box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box) * factor);
    // An icon drawn in one size only comes at that size: grown to the factor's.
    QPixmap pixmap = box->style()->standardIcon(standard, nullptr, box).pixmap(size);
    if (pixmap.deviceIndependentSize().toSize() != QSize(size, size))
        pixmap = pixmap.scaled(QSize(size, size) * pixmap.devicePixelRatio(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    box->setIconPixmap(pixmap);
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
    const QSize drawing = m_area.stage().drawingSize();
    // The menu bar's height grows with its font: fit with the height at the first
    // estimate, then again with the height at that factor (not taller than before).
    qreal factor = 1.0;
    int menuHeight = m_window.menuBar()->sizeHint().height();
    for (int pass = 0; pass < 2; ++pass) {
        factor = std::min(qreal(area.width()) / drawing.width(), qreal(area.height() - menuHeight) / drawing.height());
        factor = std::max(factor, 1.0);
        m_window.setFont(magnifiedFont(factor));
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
    drawing::Stage &stage = m_area.stage();
    stage.setMagnification(m_factor);
    // At 100 % the window and its menus keep the application's font.
    const QFont font = m_factor == 1.0 ? QFont() : magnifiedFont(m_factor);
    m_window.setFont(font);
    // Menus are windows of their own: the window's font does not reach them.
    for (QMenu *menu : m_window.findChildren<QMenu *>())
        menu->setFont(font);
    fitSpacingCaption();
    Q_EMIT factorChanged(m_factor);
    if (m_fullScreen)
        return;
    const QSize oldSize = m_window.size();
    const QPoint centre = m_window.frameGeometry().center();
    const QSize size(stage.width(), m_window.menuBar()->sizeHint().height() + stage.height());
    m_window.setFixedSize(size);
    // Grows and shrinks about its centre. Before it is first shown the window
    // centres itself.
    if (m_window.isVisible() && oldSize != size)
        centreOn(centre, size);
}

void Magnifier::centreOn(const QPoint &centre, const QSize &size)
{
    QPoint topLeft = centre - QPoint(size.width() / 2, size.height() / 2);
    if (const QScreen *s = m_window.screen()) {
        // Inside the screen as far as it goes; larger than the screen (magnified on
        // a low screen), the window keeps its top-left corner, and so its menu bar,
        // on the screen.
        const QRect available = s->availableGeometry();
        topLeft.setX(std::max(available.left(), std::min(topLeft.x(), available.right() + 1 - size.width())));
        topLeft.setY(std::max(available.top(), std::min(topLeft.y(), available.bottom() + 1 - size.height())));
    }
    m_window.move(topLeft);
}

void Magnifier::fitSpacingCaption()
{
    // At 100 % the label keeps its place for the German caption and grows to the
    // left by as much as a translation is wider. Magnified, the font's pixel size
    // is rounded up and grows faster than the label: there the label takes the
    // room that its caption's ink needs, at least its own magnified width.
    QLabel &label = m_area.spacingLabel();
    const QRect place = DrawingArea::kSpacingLabelPlace;
    const QFontMetrics metrics = label.fontMetrics();
    const qreal m = m_area.stage().magnification();
    int width = place.width();
    if (m == 1.0) {
        const int wider = metrics.horizontalAdvance(label.text())
                          - metrics.horizontalAdvance(QString::fromUtf8(DrawingArea::kSpacingCaption));
        width += std::max(0, wider);
    } else {
        width = std::max(width, qCeil((metrics.tightBoundingRect(label.text()).right() + 1) / m));
    }
    m_area.stage().setWidgetGeometry(&label, QRect(place.right() + 1 - width, place.top(), width, place.height()));
}

} // namespace window
