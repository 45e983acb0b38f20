/*
 * Registers two embedded font files with Qt and builds QFont objects that ask for their family by
 * name.
 */
#include "drawing/programfont.h"

#include <QFontDatabase>

namespace drawing {

namespace {
const QString kFamily = QStringLiteral("Liberation Sans");
} // namespace

bool installProgramFonts()
{
    static const bool installed = [] {
        bool ok = true;
        // Each file is registered before && looks at ok, so a failed regular face does not keep
        // the bold one out.
        for (const char *file : {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf"})
            ok = QFontDatabase::addApplicationFont(QString::fromLatin1(file)) >= 0 && ok;
        return ok;
    }();
    return installed;
}

QFont programFont()
{
    return programFont(kProgramFontPixels, false);
}

QFont programFont(int pixelSize, bool bold)
{
    QFont font(kFamily);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace drawing
