/*
 * Builds a fixed-size dialog from widgets placed by hand at 100 %. The photographs start as empty
 * labels that carry a resource path, and showEvent fills them. What depends on both language and
 * magnification is set in showTexts, which the constructor, setMagnification and changeEvent all
 * call.
 */
#include "window/aboutdialog.h"

#include "window/bevelpanel.h"
#include "window/language.h"
#include "programinfo.h"
#include "window/fixedlayout.h"
#include "drawing/jpegdecoder.h"
#include "drawing/programfont.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>

namespace {

// The photograph's pixmap is set when the box first shows (showEvent).
QLabel *photograph(QWidget *parent, const QString &name, const QRect &geometry, const QString &resource)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setScaledContents(true);
    // showEvent finds the labels to fill by this property; text labels lack it and are passed
    // over.
    label->setProperty("resource", resource);
    return label;
}

QLabel *label(QWidget *parent, const QString &name, const QRect &geometry, const QString &text, const QFont &font)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

} // namespace

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("aboutDialog"));
    setFixedSize(kSize);
    setFont(drawing::programFont(13, false));
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    silver.setColor(QPalette::Button, QColor(192, 192, 192));
    setPalette(silver);
    setAutoFillBackground(true);

    auto *panel = new BevelPanel(this);
    panel->setObjectName(QStringLiteral("frame"));
    panel->setGeometry(24, 8, 505, 209);

    photograph(panel, QStringLiteral("photo1"), QRect(32, 16, 113, 89), QStringLiteral(":/pictures/info1.jpg"));
    photograph(panel, QStringLiteral("photo2"), QRect(196, 16, 113, 89), QStringLiteral(":/pictures/info2.jpg"));
    photograph(panel, QStringLiteral("photo3"), QRect(360, 16, 113, 89), QStringLiteral(":/pictures/info3.jpg"));
    label(panel, QStringLiteral("titleLabel"), QRect(178, 140, 149, 24), woelbkraft::programName(),
          drawing::programFont(21, true));
    // Starts without text, but must exist before showTexts runs, which resizes it.
    m_subtitle = label(panel, QStringLiteral("subtitleLabel"), QRect(16, 184, kSubtitleWidth, 14), QString(), drawing::programFont());
    window::setCaption(m_subtitle, "AboutDialog", QT_TR_NOOP("Lernprogramm zum Brückenbau"));

    auto *okButton = new QPushButton(this);
    window::setCaption(okButton, "AboutDialog", QT_TR_NOOP("OK"));
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(208, 232, 137, 33);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    showTexts();
}

void AboutDialog::setMagnification(qreal factor)
{
    if (factor == m_factor)
        return;
    m_factor = factor;
    // Worked out from the 100 % size, not the current one, so rounding does not add up over
    // repeated changes: 1.5 gives 833 x 419, and 1.0 gives 555 x 279 again.
    setFixedSize(qRound(kSize.width() * factor), qRound(kSize.height() * factor));
    window::scaleFixedLayout(this, factor);
    // Comes after the scaling, because the subtitle's width follows from the new factor and its
    // size hint.
    showTexts();
}

// The search is recursive, so it reaches the labels inside the panel. A label that already has a
// pixmap is skipped, so later shows decode only what is still missing.
void AboutDialog::showEvent(QShowEvent *event)
{
    // Decoded when the box first shows, not while the program starts.
    for (QLabel *photo : findChildren<QLabel *>())
        if (const QString resource = photo->property("resource").toString(); !resource.isEmpty() && photo->pixmap().isNull())
            photo->setPixmap(QPixmap::fromImage(drawing::loadJpegResource(resource)));
    QDialog::showEvent(event);
}

void AboutDialog::showTexts()
{
    setWindowTitle(tr("Info"));
    // The subtitle keeps its laid-out width unless a translation needs more.
    const int width = qRound(kSubtitleWidth * m_factor);
    // At 100 % a hint of 120 leaves the width at 159, while a hint of 180 widens it to 180. The
    // left edge stays, so the label grows to the right.
    m_subtitle->resize(std::max(width, m_subtitle->sizeHint().width()), m_subtitle->height());
}

void AboutDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Captions go first: showTexts measures the subtitle's new text.
        window::retranslateCaptions(this);
        showTexts();
    }
    QDialog::changeEvent(event);
}
