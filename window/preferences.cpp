#include "window/preferences.h"

namespace window {

namespace {

// A value kept under `key`, read as `fallback` while it is not.
template<typename T>
struct Kept {
    const char *key;
    T fallback;
};

// The keys, as every version of the program has kept them, with their defaults.
constexpr Kept<bool> kFeedback{"feedback", false};
constexpr Kept<bool> kValuesShown{"values", false};
constexpr Kept<bool> kArchShown{"showArch", false};
constexpr Kept<int> kKilonewtonsPerLoad{"kilonewtonsPerLoad", statics::Scales{}.kilonewtonsPerLoad};
constexpr Kept<int> kSpanMetres{"spanMetres", statics::Scales{}.spanMetres};
constexpr Kept<int> kMagnification{"magnification", 100};
constexpr Kept<const char *> kLanguage{"language", ""};
constexpr Kept<bool> kWhiteBackground{"whiteBackground", false};
constexpr Kept<const char *> kPictureFolder{"saveFolder", ""};
constexpr Kept<bool> kWorksheetTask{"worksheet/task", WorksheetChoice{}.task};
constexpr Kept<bool> kWorksheetSolution{"worksheet/solution", WorksheetChoice{}.solution};
constexpr Kept<bool> kWorksheetLandscape{"worksheet/landscape", WorksheetChoice{}.landscape};
constexpr Kept<bool> kWorksheetPrinter{"worksheet/printer", WorksheetChoice{}.printer};
constexpr Kept<const char *> kWorksheetFolder{"worksheet/folder", ""};
constexpr Kept<bool> kBoard{"board", false};

// Every value is read and written here, in the form it has always had: true and
// false, whole numbers, text.
template<typename T>
T read(const QSettings &settings, const Kept<T> &value)
{
    return settings.value(QLatin1String(value.key), value.fallback).template value<T>();
}

QString read(const QSettings &settings, const Kept<const char *> &text)
{
    return settings.value(QLatin1String(text.key), QString::fromUtf8(text.fallback)).toString();
}

template<typename T>
void write(QSettings &settings, const Kept<T> &value, const QVariant &written)
{
    settings.setValue(QLatin1String(value.key), written);
}

const Kept<const char *> &folderKept(Preferences::Folder kind)
{
    return kind == Preferences::Folder::Pictures ? kPictureFolder : kWorksheetFolder;
}

} // namespace

QList<output::Sheet> WorksheetChoice::sheets() const
{
    QList<output::Sheet> sheets;
    if (task)
        sheets << output::Sheet::Task;
    if (solution)
        sheets << output::Sheet::Solution;
    return sheets;
}

bool Preferences::feedback() const
{
    return read(m_settings, kFeedback);
}

void Preferences::setFeedback(bool on)
{
    write(m_settings, kFeedback, on);
}

bool Preferences::archShown() const
{
    return read(m_settings, kArchShown);
}

void Preferences::setArchShown(bool on)
{
    write(m_settings, kArchShown, on);
}

bool Preferences::board() const
{
    return read(m_settings, kBoard);
}

void Preferences::setBoard(bool on)
{
    write(m_settings, kBoard, on);
}

bool Preferences::valuesShown() const
{
    return read(m_settings, kValuesShown);
}

void Preferences::setValuesShown(bool on)
{
    write(m_settings, kValuesShown, on);
}

statics::Scales Preferences::scales() const
{
    return {read(m_settings, kKilonewtonsPerLoad), read(m_settings, kSpanMetres)};
}

void Preferences::setScales(const statics::Scales &scales)
{
    write(m_settings, kKilonewtonsPerLoad, scales.kilonewtonsPerLoad);
    write(m_settings, kSpanMetres, scales.spanMetres);
}

int Preferences::magnification() const
{
    return read(m_settings, kMagnification);
}

void Preferences::setMagnification(int percent)
{
    write(m_settings, kMagnification, percent);
}

QString Preferences::languageCode() const
{
    return read(m_settings, kLanguage);
}

void Preferences::setLanguageCode(const QString &code)
{
    write(m_settings, kLanguage, code);
}

bool Preferences::whiteBackground() const
{
    return read(m_settings, kWhiteBackground);
}

void Preferences::setWhiteBackground(bool on)
{
    write(m_settings, kWhiteBackground, on);
}

WorksheetChoice Preferences::worksheetChoice() const
{
    WorksheetChoice choice{read(m_settings, kWorksheetTask), read(m_settings, kWorksheetSolution),
                           read(m_settings, kWorksheetLandscape), read(m_settings, kWorksheetPrinter)};
    // A choice without a sheet is never kept; preferences edited by hand may hold one.
    if (!choice.task && !choice.solution)
        choice.task = choice.solution = true;
    return choice;
}

void Preferences::setWorksheetChoice(const WorksheetChoice &choice)
{
    write(m_settings, kWorksheetTask, choice.task);
    write(m_settings, kWorksheetSolution, choice.solution);
    write(m_settings, kWorksheetLandscape, choice.landscape);
    write(m_settings, kWorksheetPrinter, choice.printer);
}

QString Preferences::folder(Folder kind) const
{
    return read(m_settings, folderKept(kind));
}

void Preferences::setFolder(Folder kind, const QString &path)
{
    write(m_settings, folderKept(kind), path);
}

} // namespace window
