#include "window/preferences.h"

namespace window {

namespace {

// The keys, as every version of the program has kept them.
const QString kFeedbackKey = QStringLiteral("feedback");
const QString kValuesKey = QStringLiteral("values");
const QString kKilonewtonsKey = QStringLiteral("kilonewtonsPerLoad");
const QString kSpanKey = QStringLiteral("spanMetres");
const QString kMagnificationKey = QStringLiteral("magnification");
const QString kLanguageKey = QStringLiteral("language");
const QString kWhiteBackgroundKey = QStringLiteral("whiteBackground");
const QString kPictureFolderKey = QStringLiteral("saveFolder");
const QString kWorksheetTaskKey = QStringLiteral("worksheet/task");
const QString kWorksheetSolutionKey = QStringLiteral("worksheet/solution");
const QString kWorksheetLandscapeKey = QStringLiteral("worksheet/landscape");
const QString kWorksheetPrinterKey = QStringLiteral("worksheet/printer");
const QString kWorksheetFolderKey = QStringLiteral("worksheet/folder");

const QString &folderKey(Preferences::Folder kind)
{
    return kind == Preferences::Folder::Pictures ? kPictureFolderKey : kWorksheetFolderKey;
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
    return m_settings.value(kFeedbackKey, false).toBool();
}

void Preferences::setFeedback(bool on)
{
    m_settings.setValue(kFeedbackKey, on);
}

bool Preferences::valuesShown() const
{
    return m_settings.value(kValuesKey, false).toBool();
}

void Preferences::setValuesShown(bool on)
{
    m_settings.setValue(kValuesKey, on);
}

statics::Scales Preferences::scales() const
{
    const statics::Scales defaults;
    return {m_settings.value(kKilonewtonsKey, defaults.kilonewtonsPerLoad).toInt(),
            m_settings.value(kSpanKey, defaults.spanMetres).toInt()};
}

void Preferences::setScales(const statics::Scales &scales)
{
    m_settings.setValue(kKilonewtonsKey, scales.kilonewtonsPerLoad);
    m_settings.setValue(kSpanKey, scales.spanMetres);
}

int Preferences::magnification() const
{
    return m_settings.value(kMagnificationKey, 100).toInt();
}

void Preferences::setMagnification(int percent)
{
    m_settings.setValue(kMagnificationKey, percent);
}

QString Preferences::languageCode() const
{
    return m_settings.value(kLanguageKey).toString();
}

void Preferences::setLanguageCode(const QString &code)
{
    m_settings.setValue(kLanguageKey, code);
}

bool Preferences::whiteBackground() const
{
    return m_settings.value(kWhiteBackgroundKey, false).toBool();
}

void Preferences::setWhiteBackground(bool on)
{
    m_settings.setValue(kWhiteBackgroundKey, on);
}

WorksheetChoice Preferences::worksheetChoice() const
{
    const WorksheetChoice defaults;
    WorksheetChoice choice;
    choice.task = m_settings.value(kWorksheetTaskKey, defaults.task).toBool();
    choice.solution = m_settings.value(kWorksheetSolutionKey, defaults.solution).toBool();
    choice.landscape = m_settings.value(kWorksheetLandscapeKey, defaults.landscape).toBool();
    choice.printer = m_settings.value(kWorksheetPrinterKey, defaults.printer).toBool();
    // A choice without a sheet is never kept; preferences edited by hand may hold one.
    if (!choice.task && !choice.solution)
        choice.task = choice.solution = true;
    return choice;
}

void Preferences::setWorksheetChoice(const WorksheetChoice &choice)
{
    m_settings.setValue(kWorksheetTaskKey, choice.task);
    m_settings.setValue(kWorksheetSolutionKey, choice.solution);
    m_settings.setValue(kWorksheetLandscapeKey, choice.landscape);
    m_settings.setValue(kWorksheetPrinterKey, choice.printer);
}

QString Preferences::folder(Folder kind) const
{
    return m_settings.value(folderKey(kind)).toString();
}

void Preferences::setFolder(Folder kind, const QString &path)
{
    m_settings.setValue(folderKey(kind), path);
}

} // namespace window
