/*
 * Chooses the program's language, puts it into effect and renews captions already shown.
 * startLanguage() only picks one; applyLanguage() makes it current and exchanges the translators,
 * which live as children of the application object. setCaption() leaves context and source text on
 * an object as properties, from which retranslateCaptions() looks the text up again. That must
 * therefore run after applyLanguage(), or it finds the old translations.
 */
#include "window/language.h"

#include "window/preferences.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace window {

namespace {

constexpr char kContextProperty[] = "captionContext";
constexpr char kSourceProperty[] = "captionSource";

Language g_current = Language::German;

// The application's translator of the given name, created on first use; it lives
// as long as the application object.
QTranslator *translator(const QString &name)
{
    // The application object must exist before this is called.
    QCoreApplication *application = QCoreApplication::instance();
    if (auto *existing = application->findChild<QTranslator *>(name, Qt::FindDirectChildrenOnly))
        return existing;
    auto *created = new QTranslator(application);
    created->setObjectName(name);
    return created;
}

} // namespace

QString languageCode(Language language)
{
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("de");
}

std::optional<Language> languageFromCode(const QString &code)
{
    // The match is exact: "EN", "en_GB" or an empty code gives no language, and startLanguage()
    // then goes on to the desktop's.
    if (code == QLatin1String("de"))
        return Language::German;
    if (code == QLatin1String("en"))
        return Language::English;
    return std::nullopt;
}

Language desktopLanguage(const QLocale &system)
{
    if (system.language() == QLocale::C)
        return Language::German;
    const QStringList languages = system.uiLanguages();
    // Only the first choice counts: "en-US", "de-DE" gives English, but "fr-FR", "en-US" gives
    // German.
    if (!languages.isEmpty() && QLocale(languages.constFirst()).language() == QLocale::English)
        return Language::English;
    return Language::German;
}

std::optional<Language> savedLanguage()
{
    return languageFromCode(Preferences().languageCode());
}

void saveLanguage(Language language)
{
    Preferences().setLanguageCode(languageCode(language));
}

Language startLanguage(std::optional<Language> forThisRun)
{
    if (forThisRun)
        return *forThisRun;
    if (const std::optional<Language> saved = savedLanguage())
        return *saved;
    return desktopLanguage(QLocale::system());
}

Language currentLanguage()
{
    return g_current;
}

void applyLanguage(Language language)
{
    // Set before the translators change, since removing or installing one sends LanguageChange,
    // and a handler may ask for the current language or format with the default locale.
    g_current = language;
    const QString code = languageCode(language);
    QLocale::setDefault(language == Language::English ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                                                       : QLocale(QLocale::German, QLocale::Germany));

    // The program's texts are German in the source: German needs no translation.
    QTranslator *program = translator(QStringLiteral("programTranslator"));
    // Removed first, so that German ends with none installed and a repeated call does not install
    // it twice.
    QCoreApplication::removeTranslator(program);
    if (language != Language::German && program->load(QStringLiteral(":/i18n/woelbkraft_%1.qm").arg(code)))
        QCoreApplication::installTranslator(program);

    // Qt's own texts, where Qt's translations are installed, else from the
    // program's resources (the browser build embeds them under :/qt-i18n/).
    QTranslator *qt = translator(QStringLiteral("qtTranslator"));
    QCoreApplication::removeTranslator(qt);
    // Loaded for German too, as Qt's own texts are English in its source.
    const QString qtCatalogue = QStringLiteral("qtbase_%1").arg(code);
    if (qt->load(qtCatalogue, QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || qt->load(qtCatalogue, QStringLiteral(":/qt-i18n")))
        QCoreApplication::installTranslator(qt);
}

QString caption(const QObject *object)
{
    const QByteArray source = object->property(kSourceProperty).toByteArray();
    if (source.isEmpty())
        return QString();
    return QCoreApplication::translate(object->property(kContextProperty).toByteArray().constData(), source.constData());
}

namespace {

void showCaption(QObject *object)
{
    // Objects without a stored caption keep their text instead of being blanked.
    if (object->property(kSourceProperty).toByteArray().isEmpty())
        return;
    const QString text = caption(object);
    if (auto *action = qobject_cast<QAction *>(object))
        action->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(object))
        button->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(object))
        label->setText(text);
}

} // namespace

void setCaption(QObject *object, const char *context, const char *source)
{
    // Both strings are copied into the properties, so they need not outlive the call.
    object->setProperty(kContextProperty, QByteArray(context));
    object->setProperty(kSourceProperty, QByteArray(source));
    showCaption(object);
}

void retranslateCaptions(QObject *root)
{
    // Reaches descendants at any depth, but not `root` itself. An undo or redo item loses its step
    // name here, so History::updateActions() has to follow.
    for (QObject *object : root->findChildren<QObject *>())
        showCaption(object);
}

} // namespace window
