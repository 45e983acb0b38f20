#include "window/valueswindow.h"

#include "window/language.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWindow>

namespace window {

namespace {

constexpr int kVisibleRows = 16; // the table's height in rows before it scrolls

} // namespace

ValuesWindow::ValuesWindow(QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Tool)
{
    setObjectName(QStringLiteral("valuesWindow"));
    // A window inherits no font by itself: this one takes the main window's, and
    // with it the magnification.
    setAttribute(Qt::WA_WindowPropagation);
    setWindowTitle(tr("Kräfte und Maße"));

    auto *layout = new QVBoxLayout(this);
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("valuesTable"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    layout->addWidget(m_table);

    m_check = new QLabel(this);
    m_check->setObjectName(QStringLiteral("riseCheck"));
    m_check->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_check);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_copy = new QPushButton(this);
    m_copy->setObjectName(QStringLiteral("copyButton"));
    setCaption(m_copy, "window::ValuesWindow", QT_TRANSLATE_NOOP("window::ValuesWindow", "Kopieren"));
    m_copy->setAutoDefault(false);
    connect(m_copy, &QPushButton::clicked, this, &ValuesWindow::copyTable);
    buttons->addWidget(m_copy);
    layout->addLayout(buttons);
}


void ValuesWindow::showValues(const statics::ForceValues &values)
{
    m_values = values;
    showTable();
}

// The table is the clipboard's text, cell for cell, and the check line under it
// is the clipboard's last line: what "Kopieren" copies is what the window shows.
void ValuesWindow::showTable()
{
    if (!m_values)
        return;
    QStringList lines = statics::valuesTableLines(*m_values);
    const QStringList titles = lines.isEmpty() ? QStringList() : lines.takeFirst().split(QLatin1Char('\t'));
    m_table->setColumnCount(int(titles.size()));
    m_table->setHorizontalHeaderLabels(titles);
    m_table->setRowCount(int(lines.size()));
    for (int row = 0; row < lines.size(); ++row) {
        const QStringList cells = lines[row].split(QLatin1Char('\t'));
        for (int column = 0; column < cells.size(); ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            // Numbers line up at the right, names and units at the left.
            item->setTextAlignment(column == 1 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
            m_table->setItem(row, column, item);
        }
    }
    // Rows as high as the font needs; the window as wide as the columns, so that
    // it takes little room beside the main window.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    const int rows = std::min(int(lines.size()), kVisibleRows);
    m_table->setMinimumHeight(m_table->horizontalHeader()->sizeHint().height() + rows * m_table->verticalHeader()->defaultSectionSize()
                              + 2 * m_table->frameWidth());
    m_table->setFixedWidth(m_table->horizontalHeader()->length() + m_table->verticalScrollBar()->sizeHint().width()
                             + 2 * m_table->frameWidth());
    m_check->setText(statics::riseCheckText(*m_values));
}

void ValuesWindow::copyTable()
{
    if (m_values)
        QApplication::clipboard()->setText(statics::valuesTableText(*m_values));
}

void ValuesWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("Kräfte und Maße"));
        retranslateCaptions(this);
        showTable();
    } else if (event->type() == QEvent::FontChange) {
        showTable(); // rows and columns for the new size
        adjustSize();
    }
    QWidget::changeEvent(event);
}

// A tool window stays above its main window. Window systems see to that; a web
// page, which shows every window on one canvas, raises the window pressed, so a
// press on the main window raises this one again after it.
void ValuesWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (QWindow *mainWindow = parentWidget() ? parentWidget()->windowHandle() : nullptr)
        mainWindow->installEventFilter(this);
}

bool ValuesWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && isVisible())
        raise();
    return QWidget::eventFilter(watched, event);
}

void ValuesWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        Q_EMIT closedByUser();
}

} // namespace window
