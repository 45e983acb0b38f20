#pragma once

// The program's language: German (the language of the source texts) or English.
// Choosing one installs the program's translation and Qt's own (message-box and
// dialog buttons) and sets the default locale, by which the information window
// picks its pages' pictures; every window then receives QEvent::LanguageChange and sets its texts
// again.

#include <QString>

#include <optional>

class QLocale;
class QObject;

namespace window {

enum class Language { German, English };

QString languageCode(Language language); // "de" or "en"
std::optional<Language> languageFromCode(const QString &code); // "de" or "en"; anything else gives none

// With nothing chosen: English when the desktop's first UI language is English,
// German for every other language and for the C or POSIX locale.
Language desktopLanguage(const QLocale &system);

// The choice made under "Extras" ▸ "Sprache", kept in the preferences.
std::optional<Language> savedLanguage();
void saveLanguage(Language language);

// The language to start in: the one given for this run, else the saved choice,
// else the desktop's.
Language startLanguage(std::optional<Language> forThisRun);

Language currentLanguage();
void applyLanguage(Language language);

// Captions that follow the language. The German source text, marked for
// translation with QT_TRANSLATE_NOOP(context, source) where it is written, stays
// with the object; retranslateCaptions() sets the translation again on every
// QAction (its text; a menu's title is its menuAction()), QAbstractButton and
// QLabel below `root` that has one.
void setCaption(QObject *object, const char *context, const char *source);
void retranslateCaptions(QObject *root);
// The caption set with setCaption(), in the language in effect; empty for an
// object that has none.
QString caption(const QObject *object);

} // namespace window
