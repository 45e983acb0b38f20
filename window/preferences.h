#pragma once

// Everything the program keeps from one run to the next, in QSettings under the
// names that startup::setApplicationNames() sets. Each key and the form its value
// is stored in are written here and nowhere else, so preferences kept by an
// earlier version keep working. A value is read when it is asked for and written
// when it is set; one never set stays unwritten, and the next start takes its
// default.

#include "output/worksheet.h"
#include "statics/forcevalues.h"
#include "statics/loadsandpole.h"

#include <QList>
#include <QPageLayout>
#include <QSettings>
#include <QString>

#include <optional>

namespace window {

// "Arbeitsblatt …": which sheets (task, solution or both), the page (A4 portrait
// or landscape) and where they go (a PDF file or the printer).
struct WorksheetChoice {
    bool task = true;
    bool solution = true;
    bool landscape = false;
    bool printer = false; // else a PDF file

    QList<output::Sheet> sheets() const; // the task first
    QPageLayout::Orientation orientation() const { return landscape ? QPageLayout::Landscape : QPageLayout::Portrait; }
    bool operator==(const WorksheetChoice &) const = default;
};

// "Lasten und Pol …" as last accepted: the loads, the pole and whether it builds
// the hanging cable, and whether the pole was set by "Auflager auf gleicher Höhe".
struct LoadsAndPoleChoice {
    statics::LoadsAndPole settings;
    bool levelSupports = false;
    bool operator==(const LoadsAndPoleChoice &) const = default;
};

class Preferences {
public:
    // "Rückmeldung beim Verschieben".
    bool feedback() const;
    void setFeedback(bool on);
    // "Tafel".
    bool board() const;
    void setBoard(bool on);
    // "Kräfte und Maße".
    bool valuesShown() const;
    void setValuesShown(bool on);
    // "Bogen zeigen".
    bool archShown() const;
    void setArchShown(bool on);
    // The scales of "Lasten und Pol …".
    statics::Scales scales() const;
    void setScales(const statics::Scales &scales);
    // The loads and pole last accepted in "Lasten und Pol …", which its button
    // "Zuletzt verwendet" fills in; none when none was kept, or when what is kept
    // lies outside the limits (preferences edited by hand). The program itself
    // always starts from the default loads and pole.
    std::optional<LoadsAndPoleChoice> lastLoadsAndPole() const;
    void setLastLoadsAndPole(const LoadsAndPoleChoice &choice);
    // "Vergrößerung" in percent, as kept (100 when none is): the magnifier takes
    // only its own choices.
    int magnification() const;
    void setMagnification(int percent);
    // "Sprache": the language's code as window::languageCode() writes it, empty
    // when none was chosen.
    QString languageCode() const;
    void setLanguageCode(const QString &code);
    // "Bild speichern …": "weißer Hintergrund".
    bool whiteBackground() const;
    void setWhiteBackground(bool on);
    // "Arbeitsblatt …": the last choice made, else the defaults; never one without
    // a sheet.
    WorksheetChoice worksheetChoice() const;
    void setWorksheetChoice(const WorksheetChoice &choice);

    // The folder that last took a file of each kind, empty when none has.
    enum class Folder { Pictures, Worksheets };
    QString folder(Folder kind) const;
    void setFolder(Folder kind, const QString &path);

private:
    QSettings m_settings;
};

} // namespace window
