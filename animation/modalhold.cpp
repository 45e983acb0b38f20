/*
 * Follows one modal window at a time with two event filters: one on the application, which catches
 * a modal window as it shows, and one on that window, which catches its hiding. Hiding and
 * destruction both queue windowGone(), which ends the hold and emits released().
 */
#include "animation/modalhold.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

namespace animation {

bool ModalHold::holdFor(QWindow *modal)
{
    if (!modal) {
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return false;
        modal = QGuiApplication::modalWindow();
        if (!modal)
            return false;
    }
    m_holding = true;
    Q_EMIT held();
    if (modal != m_modal) {
        if (m_modal)
            m_modal->removeEventFilter(this);
        m_modal = modal;
        modal->installEventFilter(this);
        // Unique, because holding again for an earlier window would otherwise connect it twice.
        connect(modal, &QObject::destroyed, this, &ModalHold::windowGone,
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    }
    return true;
}

void ModalHold::watch(bool watch)
{
    if (watch == m_watching || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    m_watching = watch;
    if (watch)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
}

bool ModalHold::eventFilter(QObject *watched, QEvent *event)
{
    // isWindowType() must come first: it makes the cast to QWindow below valid.
    if (event->type() == QEvent::Show && watched->isWindowType() && m_watching && !m_holding) {
        auto *window = static_cast<QWindow *>(watched);
        if (window->modality() != Qt::NonModal)
            holdFor(window);
    }
    // The window leaves the application's modal windows after its hide event.
    if (watched == m_modal && event->type() == QEvent::Hide)
        QMetaObject::invokeMethod(this, &ModalHold::windowGone, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void ModalHold::windowGone()
{
    // After a hide and a destruction the second call finds no hold; a window shown again by now
    // keeps it.
    if (!m_holding || (m_modal && m_modal->isVisible()))
        return;
    if (m_modal)
        m_modal->removeEventFilter(this);
    // Cleared before the signal, since a slot may call holdFor() again.
    m_modal = nullptr;
    m_holding = false;
    Q_EMIT released();
}

} // namespace animation
