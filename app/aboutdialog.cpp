/*
 * Builds a fixed-size dialog from child widgets placed at absolute coordinates, with no layout to
 * move them. The constructor creates the bevelled panel, fills it through the two helpers, adds
 * the button and ends with showTexts(). A language change runs the last part again: changeEvent()
 * first renews the captions, then showTexts() sets the title and measures the subtitle, so the
 * width is taken from the new text.
 */
#include "app/aboutdialog.h"

#include "app/bevelpanel.h"
#include "app/language.h"
#include "app/programinfo.h"
#include "platform/jpegdecoder.h"
#include "platform/programfont.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>

namespace {

QLabel *photograph(QWidget *parent, const QString &name, const QRect &geometry, const QString &resource)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    // The picture is stretched to fill the label exactly, without regard to its own proportions.
    label->setScaledContents(true);
    label->setPixmap(QPixmap::fromImage(platform::loadJpegResource(resource)));
    return label;
}

QLabel *label(QWidget *parent, const QString &name, const QRect &geometry, const QString &text, const QFont &font)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(font);
    // palette() gives a read-only reference, so the colour is changed in a copy and set back.
    // Fixing it to black keeps the text independent of the desktop's colours.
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
    setFixedSize(555, 279);
    setFont(platform::programFont(13, false));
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
    label(panel, QStringLiteral("titleLabel"), QRect(178, 140, 149, 24), app::programName(),
          platform::programFont(21, true));
    // From x = 16 the 505-pixel panel leaves 489 pixels, so a wider translation can grow to the
    // right of the 159 laid out.
    m_subtitle = label(panel, QStringLiteral("subtitleLabel"), QRect(16, 184, kSubtitleWidth, 14), QString(), platform::programFont());
    app::setCaption(m_subtitle, "AboutDialog", QT_TR_NOOP("Lernprogramm zum Brückenbau"));

    auto *okButton = new QPushButton(this);
    app::setCaption(okButton, "AboutDialog", QT_TR_NOOP("OK"));
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(208, 232, 137, 33);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    // Must come after m_subtitle has been created and given its caption, as both are used here.
    showTexts();
}

void AboutDialog::showTexts()
{
    setWindowTitle(tr("Info"));
    // The subtitle keeps its laid-out width unless a translation needs more.
    m_subtitle->resize(std::max(kSubtitleWidth, m_subtitle->sizeHint().width()), m_subtitle->height());
}

void AboutDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        app::retranslateCaptions(this);
        showTexts();
    }
    QDialog::changeEvent(event);
}
