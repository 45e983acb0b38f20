/*
 * Turns the program's settings into typed values and back through QSettings. The constants pair a
 * key with its default, and the read and write helpers take such a pair, so a getter and its
 * setter meet in the same constant and cannot drift apart. Nothing is cached here: a Preferences
 * object made for a single call sees what another one in the process has just set, because
 * QSettings objects for the same store share their data. Simple values come back as kept, while
 * the last loads and pole and the worksheet choice are checked on reading, since the store can be
 * edited from outside.
 */
#include "window/preferences.h"

#include <cmath>

namespace window {

namespace {

// A value kept under `key`, read as `fallback` while it is not.
template<typename T>
struct Kept {
    // A slash puts the value into a QSettings group: "worksheet/task" is the key "task" in the
    // group "worksheet". Renaming a key loses what users have kept under the old name.
    const char *key;
    T fallback;
};

// The keys, as every version of the program has kept them, with their defaults.
constexpr Kept<bool> kFeedback{"feedback", false};
constexpr Kept<bool> kValuesShown{"values", false};
constexpr Kept<bool> kArchShown{"showArch", false};
// The defaults of both scales come from statics::Scales itself, so a change there also reaches
// users who have never set a scale.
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
// "Lasten und Pol …" as last accepted: the count, the weights in tenths as text
// ("10,10,15,…", F1 first), the pole in pixels as text with a decimal point, the
// level supports, the hanging cable.
constexpr Kept<int> kLastCount{"lastLoadsAndPole/count", 0};
constexpr Kept<const char *> kLastWeights{"lastLoadsAndPole/weights", ""};
constexpr Kept<const char *> kLastPoleDistance{"lastLoadsAndPole/poleDistance", ""};
constexpr Kept<const char *> kLastPoleHeight{"lastLoadsAndPole/poleHeight", ""};
constexpr Kept<bool> kLastLevelSupports{"lastLoadsAndPole/levelSupports", false};
constexpr Kept<bool> kLastCable{"lastLoadsAndPole/cable", false};

// Every value is read and written here, in the form it has always had: true and
// false, whole numbers, text.
template<typename T>
T read(const QSettings &settings, const Kept<T> &value)
{
    // The fallback stands in only for a missing key. A value that is there but does not convert
    // gives T's own default instead: text such as "abc" under a whole-number key reads as 0.
    return settings.value(QLatin1String(value.key), value.fallback).template value<T>();
}

// Text needs this overload because a QVariant cannot hand out a const char * that outlives it;
// being no template, it is preferred over the one above.
QString read(const QSettings &settings, const Kept<const char *> &text)
{
    return settings.value(QLatin1String(text.key), QString::fromUtf8(text.fallback)).toString();
}

// T serves only to accept any of the constants; the form stored is that of the QVariant the caller
// passes, so it must be one that read() can convert back.
template<typename T>
void write(QSettings &settings, const Kept<T> &value, const QVariant &written)
{
    settings.setValue(QLatin1String(value.key), written);
}

// Returns a reference to a constant of this file, so it stays valid. Whatever is not Pictures gets
// the worksheets' key, which a further kind of folder would share unless it is added here.
const Kept<const char *> &folderKept(Preferences::Folder kind)
{
    return kind == Preferences::Folder::Pictures ? kPictureFolder : kWorksheetFolder;
}

} // namespace

// With both flags off the list is empty; worksheetChoice() does not return such a choice.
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

// Fills the choice step by step and gives up at the first value that does not hold, so a caller
// gets a complete set or none, never a mixture of kept and default values.
std::optional<LoadsAndPoleChoice> Preferences::lastLoadsAndPole() const
{
    LoadsAndPoleChoice choice;
    statics::LoadsAndPole &settings = choice.settings;
    settings.count = read(m_settings, kLastCount);
    // With nothing kept the count is 0 and ends here. The range is tested first, so loadSetting()
    // is asked only about 1 to kMaxLoads, and the index into the weights below stays within that
    // range; a count it does not give back unchanged is refused.
    if (settings.count < 1 || settings.count > statics::kMaxLoads || statics::loadSetting(settings.count).count != settings.count)
        return std::nullopt;
    const QStringList weights = read(m_settings, kLastWeights).split(QLatin1Char(','));
    if (weights.size() != settings.count)
        return std::nullopt;
    // Loads count from 1, the split text from 0: "10,10,15" with count 3 puts 15 into weights[3]
    // from position 2. An entry that is no whole number, as in "10,x,15", fails toInt and discards
    // the whole set.
    for (int n = 1; n <= settings.count; ++n) {
        bool ok = false;
        settings.weights[n] = weights[n - 1].toInt(&ok);
        if (!ok || settings.weights[n] < statics::limits::minWeight || settings.weights[n] > statics::limits::maxWeight)
            return std::nullopt;
    }
    bool distanceOk = false;
    bool heightOk = false;
    settings.poleDistance = read(m_settings, kLastPoleDistance).toDouble(&distanceOk);
    settings.poleHeight = read(m_settings, kLastPoleHeight).toDouble(&heightOk);
    if (!distanceOk || !heightOk || !(settings.poleDistance >= statics::limits::minPoleDistance)
        || !(settings.poleDistance <= statics::limits::maxPoleDistance)
        || !(std::abs(settings.poleHeight) <= statics::limits::maxPoleHeight))
        return std::nullopt;
    choice.levelSupports = read(m_settings, kLastLevelSupports);
    settings.cable = read(m_settings, kLastCable);
    return choice;
}

void Preferences::setLastLoadsAndPole(const LoadsAndPoleChoice &choice)
{
    const statics::LoadsAndPole &settings = choice.settings;
    QStringList weights;
    // Only the first `count` weights are written, which keeps the length of the list equal to the
    // count that lastLoadsAndPole() compares it with.
    for (int n = 1; n <= settings.count; ++n)
        weights << QString::number(settings.weights[n]);
    write(m_settings, kLastCount, settings.count);
    write(m_settings, kLastWeights, weights.join(QLatin1Char(',')));
    // Exactly: the pole that comes back is the one accepted.
    write(m_settings, kLastPoleDistance, QString::number(settings.poleDistance, 'g', 17));
    write(m_settings, kLastPoleHeight, QString::number(settings.poleHeight, 'g', 17));
    write(m_settings, kLastLevelSupports, choice.levelSupports);
    write(m_settings, kLastCable, settings.cable);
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
    // The values are given by position, in the order the struct declares them. All four are bool,
    // so reordering the members would swap settings without an error from the compiler.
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
