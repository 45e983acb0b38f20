#include "window/infowindow.h"

#include "window/fixedlayout.h"
#include "drawing/jpegdecoder.h"
#include "drawing/programfont.h"
#include "window/modalwindow.h"

#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// The window's size inside its frame, menu included: an outer size of 781 x 556
// with a frame of 4 pixels each side and 23 for the title, the frame the main
// window's layout allows for (800 x 600 outside for 792 x 554 below the menu).
constexpr QSize kClientSize(773, 529);
} // namespace

// A dialog window: with a parent it is transient for the parent's window, so it has
// no taskbar entry of its own and stays above the window it blocks.
InfoWindow::InfoWindow(std::function<QString()> languageCode, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_languageCode(std::move(languageCode))
{
    setObjectName(QStringLiteral("infoWindow"));
    setFont(drawing::programFont());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_menu = new QMenuBar(this);
    m_menu->setObjectName(QStringLiteral("menuBar"));
    m_back = m_menu->addAction(QString());
    m_back->setObjectName(QStringLiteral("backAction"));
    connect(m_back, &QAction::triggered, this, &QDialog::accept);
    layout->setMenuBar(m_menu);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrollArea"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->verticalScrollBar()->setTracking(true);
    m_scroll->setWidgetResizable(false);
    layout->addWidget(m_scroll);

    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("content"));

    m_examplesPage = new QLabel(m_content);
    m_examplesPage->setObjectName(QStringLiteral("examplesPage"));
    m_examplesPage->setScaledContents(true);
    m_examplesPage->setGeometry(80, 8, 592, 818);

    m_programPage = new QLabel(m_content);
    m_programPage->setObjectName(QStringLiteral("programPage"));
    m_programPage->setGeometry(16, 5, 714, 1010);
    showTexts();

    m_scroll->setWidget(m_content);
    fitContent();
    setFixedSize(kClientSize.width(), kClientSize.height());
}

void InfoWindow::setMagnification(qreal factor)
{
    if (factor == m_factor)
        return;
    m_factor = factor;
    setFont(factor == 1.0 ? drawing::programFont()
                          : drawing::programFont(qRound(drawing::kProgramFontPixels * factor), false));
    // At 100 % the program page shows its picture pixel for pixel.
    m_programPage->setScaledContents(factor != 1.0);
    window::scaleFixedLayout(m_content, factor);
    fitContent();
    setFixedSize(qRound(kClientSize.width() * factor), qRound(kClientSize.height() * factor));
}

void InfoWindow::fitContent()
{
    // The scroll range reaches just past the lowest visible page, as far below it
    // as the visible page lies from the top.
    QRect bounds;
    for (const QLabel *page : {m_examplesPage, m_programPage})
        if (!page->isHidden())
            bounds |= page->geometry();
    m_content->resize(bounds.right() + 1 + bounds.left(), bounds.bottom() + 1 + bounds.top());
}

void InfoWindow::showTexts()
{
    // The pages' pictures in the program's language, decoded once a page is first
    // shown rather than while the program starts (about 25 ms before the main
    // window's first frame).
    const QString code = m_languageCode ? m_languageCode() : QString();
    const QString suffix = code.isEmpty() || code == QLatin1String("de") ? QString() : QLatin1Char('_') + code;
    if (m_shown != Page::None && (m_picturesSuffix != suffix || m_examplesPage->pixmap().isNull())) {
        m_picturesSuffix = suffix;
        m_examplesPage->setPixmap(
            QPixmap::fromImage(drawing::loadJpegResource(QStringLiteral(":/pictures/beispiele%1.jpg").arg(suffix))));
        m_programPage->setPixmap(QPixmap::fromImage(QImage(QStringLiteral(":/pictures/programm%1.png").arg(suffix))));
    }
    m_back->setText(tr("zurück"));
    switch (m_shown) {
    case Page::None:
        setWindowTitle(tr("Informationen"));
        break;
    case Page::Examples:
        setWindowTitle(tr("Informationen - Brückenbeispiele"));
        break;
    case Page::Program:
        setWindowTitle(tr("Informationen zum Programm"));
        break;
    }
}

void InfoWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        showTexts();
    QDialog::changeEvent(event);
}

void InfoWindow::showBridgeExamples()
{
    m_shown = Page::Examples;
    showTexts();
    m_programPage->hide();
    m_examplesPage->show();
    fitContent();
    window::openModal(this);
}

void InfoWindow::showProgramPage()
{
    m_shown = Page::Program;
    showTexts();
    m_examplesPage->hide();
    m_programPage->show();
    fitContent();
    window::openModal(this);
}
