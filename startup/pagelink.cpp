#include "startup/pagelink.h"

#include "output/download.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QStatusBar>
#include <QWindow>

#include <emscripten.h>

// clang-format off
EM_JS(void, woelbkraft_setPageText, (const char *id, const char *text), {
    const element = document.getElementById(UTF8ToString(id));
    if (element)
        element.textContent = UTF8ToString(text);
});

// The page shows `text` in place of the program (web/index.html).
EM_JS(void, woelbkraft_endPage, (const char *text), {
    if (typeof woelbkraftEnded === 'function')
        woelbkraftEnded(UTF8ToString(text));
});
// clang-format on

namespace startup {

namespace {

void setPageText(const char *id, const QString &text)
{
    woelbkraft_setPageText(id, text.toUtf8().constData());
}

// Windows that show or hide may change the dialog in front; it is read once the
// change has settled.
//
// Every window of the page lies on one canvas, where the window last activated
// or pressed goes on top, above the main window's tool windows too (the answer
// panel of a task, shown as the main window becomes active after the about box,
// went behind it and stayed out of sight). A window system keeps tool windows
// above their main window; here they are raised again once a window shows or the
// main window is pressed.
class DialogWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool pressed = event->type() == QEvent::MouseButtonPress && watched == m_mainWindow->windowHandle();
        if ((event->type() == QEvent::Show || event->type() == QEvent::Hide || pressed) && watched->isWindowType() && !m_posted) {
            m_posted = true;
            QMetaObject::invokeMethod(this, [this] {
                m_posted = false;
                const QWindow *modal = QGuiApplication::modalWindow();
                setPageText("programDialog", modal && modal->isVisible() ? modal->title() : QString());
                if (!modal)
                    raiseToolWindows();
            }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void raiseToolWindows() const
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget->parentWidget() == m_mainWindow && widget->windowType() == Qt::Tool)
                widget->raise();
    }

    QWidget *m_mainWindow = qobject_cast<QWidget *>(parent());
    bool m_posted = false;
};

} // namespace

void linkToPage(MainWindow &window)
{
    output::setDownloadOffer([](const QByteArray &content, const QString &fileName) { QFileDialog::saveFileContent(content, fileName); });
    if (auto *statusBar = window.findChild<QStatusBar *>(QStringLiteral("statusBar")))
        QObject::connect(statusBar, &QStatusBar::messageChanged, statusBar, [](const QString &text) { setPageText("programStatus", text); });
    QCoreApplication::instance()->installEventFilter(new DialogWatch(&window));
    // The event loop of a page never ends ("Ende" ends nothing there): the page
    // says instead that the program has ended.
    QObject::connect(&window, &MainWindow::ended, &window, [] { woelbkraft_endPage(MainWindow::farewell().toUtf8().constData()); });
}

} // namespace startup
