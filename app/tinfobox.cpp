/*
 * Builds a fixed-size dialog in its constructor: a silver window, a bevelled panel on it, and two
 * local helpers that fill the panel with pictures and captions at fixed pixel positions. Each
 * widget is created with a parent, so Qt deletes them all with the dialog. The button's click ends
 * the dialog through Button1Click().
 */
#include "app/tinfobox.h"

#include "app/bevelpanel.h"
#include "platform/jpegdecoder.h"
#include "platform/programfont.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

QLabel *photograph(QWidget *parent, const QString &name, const QRect &geometry, const QString &resource)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    // Stretches the picture to the label's rectangle without keeping its proportions.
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
    // This is a copy, so the black text takes effect only through setPalette() below.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

} // namespace

TInfoBox::TInfoBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("InfoBox"));
    setWindowTitle(QStringLiteral("Info"));
    setFixedSize(555, 279);
    // Children without a font of their own, such as the button, inherit this one.
    setFont(platform::programFont(13, false));
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    silver.setColor(QPalette::Button, QColor(192, 192, 192));
    setPalette(silver);
    setAutoFillBackground(true);

    auto *panel = new BevelPanel(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(24, 8, 505, 209);

    // Pictures 113 wide, placed every 164 pixels, leave 32 at both panel edges: 360 + 113 = 473 of
    // 505.
    photograph(panel, QStringLiteral("ProgramIcon"), QRect(32, 16, 113, 89), QStringLiteral(":/pictures/info1.jpg"));
    photograph(panel, QStringLiteral("Image5"), QRect(196, 16, 113, 89), QStringLiteral(":/pictures/info2.jpg"));
    photograph(panel, QStringLiteral("Image1"), QRect(360, 16, 113, 89), QStringLiteral(":/pictures/info3.jpg"));
    label(panel, QStringLiteral("Produktname"), QRect(178, 140, 149, 24), QStringLiteral("Wölbkraft"),
          platform::programFont(21, true));
    label(panel, QStringLiteral("Label2"), QRect(16, 184, 159, 14), QStringLiteral("Lernprogramm zum Brückenbau"),
          platform::programFont(11, false));

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(208, 232, 137, 33);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TInfoBox::Button1Click);
}

void TInfoBox::Button1Click()
{
    // Hides the dialog and ends a running exec() with Accepted; it does not delete the object.
    done(QDialog::Accepted);
}
