#include "window/valueswindow.h"

#include "window/language.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWindow>

namespace window {

namespace {

constexpr int kVisibleRows = 16; // the table's height in rows before it scrolls

// Room for the title bar's buttons beside the title, in title bar heights: the
// window system draws them, at its own size.
constexpr int kTitleButtons = 4;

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
    // Every column in view: the table is as wide as its columns.
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_table);

    m_check = new QLabel(this);
    m_check->setObjectName(QStringLiteral("riseCheck"));
    m_check->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The check line breaks within the table's width, so that the window stays
    // as narrow as its table.
    m_check->setWordWrap(true);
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


void ValuesWindow::showValues(const statics::ForceValues &values, const std::optional<statics::LoadCaseValues> &loadCase)
{
    m_values = values;
    m_loadCase = loadCase;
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
    if (m_loadCase)
        lines += statics::loadCaseTableLines(*m_loadCase);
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
    m_table->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents); // now, at the font in effect
    m_table->setFixedWidth(m_table->horizontalHeader()->length() + m_table->verticalScrollBar()->sizeHint().width()
                             + 2 * m_table->frameWidth());
    // Where the check line breaks, each number keeps its unit.
    QString check = statics::riseCheckText(*m_values);
    for (const QString &unit : {QStringLiteral("kNm"), QStringLiteral("kN"), QStringLiteral("m")})
        check.replace(QLatin1Char(' ') + unit, QChar(0x00A0) + unit);
    m_check->setText(check);
    m_check->setFixedWidth(m_table->width());
    // The title too, in the window system's font (the program's own, unmagnified,
    // as far as we know it) beside its buttons.
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    setMinimumWidth(QFontMetrics(QApplication::font()).horizontalAdvance(windowTitle()) + kTitleButtons * titleBar);
}

namespace {

// The frame that the window system puts round `widget`'s window now: as its
// platform window says (the widget's own idea of it can lag behind a change of
// state); none before it has one.
QMargins frameOf(const QWidget &widget)
{
    const QWindow *handle = widget.windowHandle();
    return handle && widget.isVisible() ? handle->frameMargins() : QMargins();
}

} // namespace

int ValuesWindow::frameWidth() const
{
    const QMargins frame = frameOf(*this);
    return width() + frame.left() + frame.right();
}

bool ValuesWindow::fitWidth(int room)
{
    const QWidget *mainWindow = parentWidget();
    QFont font = mainWindow ? mainWindow->font() : QFont();
    const QFont own = QApplication::font();
    setFont(QFont()); // the main window's again
    adjustSize();
    if (frameWidth() <= room)
        return true;
    // Magnified fonts have a pixel size; the program's own has a point size.
    const int ownPixels = QFontInfo(own).pixelSize();
    for (int pixels = QFontInfo(font).pixelSize() - 1; pixels >= ownPixels; --pixels) {
        font.setPixelSize(pixels);
        setFont(pixels == ownPixels ? own : font);
        adjustSize();
        if (frameWidth() <= room)
            return true;
    }
    return false;
}

void ValuesWindow::placeBesideMainWindow()
{
    QWidget *mainWindow = parentWidget();
    const QScreen *screen = mainWindow ? mainWindow->screen() : nullptr;
    if (!mainWindow || !screen || m_placing)
        return;
    m_placing = true;
    // Full screen, or covering it where no window manager does that for it.
    const bool fullScreen = mainWindow->isFullScreen() || mainWindow->geometry().contains(screen->geometry());
    const QRect available = fullScreen ? screen->geometry() : screen->availableGeometry();
    QRect beside = mainWindow->geometry().marginsAdded(frameOf(*mainWindow));
    if (fullScreen) {
        // The drawing is centred on the screen: beside it lies the screen's edge.
        if (const auto *drawing = mainWindow->findChild<QWidget *>(QStringLiteral("stage")))
            beside = QRect(drawing->mapToGlobal(QPoint(0, 0)), drawing->size());
    }
    const int rightRoom = available.right() - beside.right();
    const int leftRoom = beside.left() - available.left();
    // In full screen only the right; beside the window the right first, then the
    // left, then the roomier one at a smaller font.
    bool right = true;
    if (!fitWidth(rightRoom) && !fullScreen) {
        if (fitWidth(leftRoom))
            right = false;
        else if (leftRoom > rightRoom) {
            right = false;
            fitWidth(leftRoom);
        } else {
            fitWidth(rightRoom);
        }
    }
    const QSize size(frameWidth(), height() + frameOf(*this).top() + frameOf(*this).bottom());
    QPoint place(right ? beside.right() + 1 : beside.left() - size.width(), beside.top());
    // On the screen as far as it goes.
    place.setX(std::max(available.left(), std::min(place.x(), available.right() + 1 - size.width())));
    place.setY(std::max(available.top(), std::min(place.y(), available.bottom() + 1 - size.height())));
    move(place);
    m_placing = false;
}

void ValuesWindow::copyTable()
{
    if (m_values)
        QApplication::clipboard()->setText(statics::valuesTableText(
            *m_values, QLocale(), m_loadCase ? statics::loadCaseTableLines(*m_loadCase) : QStringList()));
}

void ValuesWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("Kräfte und Maße"));
        retranslateCaptions(this);
        showTable();
        // Another title and other column titles: another width.
        if (isVisible())
            placeBesideMainWindow();
    } else if (event->type() == QEvent::FontChange) {
        showTable(); // rows and columns for the new size
        adjustSize();
        if (isVisible())
            placeBesideMainWindow();
    }
    QWidget::changeEvent(event);
}

// A tool window stays above its main window: window systems see to that, and on
// the web page startup/pagelink raises the main window's tool windows again.
// This one follows its main window's place.
void ValuesWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (parentWidget())
        parentWidget()->installEventFilter(this);
    placeBesideMainWindow();
}

bool ValuesWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && isVisible()
        && (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange))
        placeBesideMainWindow();
    return QWidget::eventFilter(watched, event);
}

void ValuesWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        Q_EMIT closedByUser();
}

} // namespace window
