/*
 * Builds a fixed-size dialog that holds both pages as labels in one scrolled content widget and is
 * reused for each showing. A command sets which label is hidden, has fitContent size the content
 * to the other one, then blocks in exec. The menu's back entry ends that exec through done, which
 * hides the dialog without deleting it.
 */
#include "infopages/tform3.h"

#include "platform/jpegdecoder.h"
#include "platform/programfont.h"

#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// The window's outer size; the frame that the window manager adds is estimated from
// the main window's design (800 x 600 outside for 792 x 554 below the menu).
constexpr QSize kClientSize(773, 529);
} // namespace

TForm3::TForm3(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Informationen"));
    setFont(platform::programFont());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_menu = new QMenuBar(this);
    m_menu->setObjectName(QStringLiteral("MainMenu1"));
    QAction *back = m_menu->addAction(QStringLiteral("zurück"));
    back->setObjectName(QStringLiteral("zurck1"));
    connect(back, &QAction::triggered, this, &TForm3::zurck1Click);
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

    Image1 = new QLabel(m_content);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setPixmap(QPixmap::fromImage(platform::loadJpegResource(QStringLiteral(":/pictures/beispiele.jpg"))));
    Image1->setGeometry(80, 8, 592, 818);

    Image2 = new QLabel(m_content);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(QPixmap::fromImage(QImage(QStringLiteral(":/pictures/programm.png"))));
    Image2->setGeometry(16, 5, 714, 1010);

    // The scroll area owns the content from here on; until this call it has no parent.
    m_scroll->setWidget(m_content);
    fitContent();
    setFixedSize(kClientSize.width(), kClientSize.height());
}

void TForm3::fitContent()
{
    // The scroll range reaches just past the lowest visible page, as far below it
    // as the visible page lies from the top.
    QRect bounds;
    // isHidden rather than isVisible: while the dialog is closed neither label is visible, but
    // only an explicitly hidden one counts as hidden.
    for (const QLabel *page : {Image1, Image2})
        if (!page->isHidden())
            bounds |= page->geometry();
    // right() and bottom() name the last pixel inside, hence the + 1. Image1 spans x 80 to 671 and
    // y 8 to 825, which gives 752 x 834; Image2 gives 746 x 1020.
    m_content->resize(bounds.right() + 1 + bounds.left(), bounds.bottom() + 1 + bounds.top());
}

void TForm3::zumProgramm1Click()
{
    setWindowTitle(QStringLiteral("Informationen - Brückenbeispiele"));
    Image2->hide();
    Image1->show();
    // Must follow the switch, whose flags it reads, and precede exec, which returns only on
    // closing.
    fitContent();
    exec();
}

void TForm3::zumProgramm2Click()
{
    setWindowTitle(QStringLiteral("Informationen zum Programm"));
    Image1->hide();
    Image2->show();
    fitContent();
    exec();
}

void TForm3::zurck1Click()
{
    done(QDialog::Accepted);
}
