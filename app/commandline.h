#pragma once

// The command line: options that set a preference or a setting for one run.
// Every option is optional; with none the program starts as it always does.

#include <QString>
#include <QStringList>

#include <optional>

namespace app {

// The construction step whose picture --export writes.
enum class ExportStep { Initial, TotalForce, Components, Parallelograms };

struct Options {
    std::optional<int> zoomPercent; // --zoom: 100, 150 or 200 for this run
    bool fullScreen = false;        // --fullscreen
    QString exportFile;             // --export: write the picture here and end; ends in .png or .pdf
    ExportStep exportStep = ExportStep::Initial; // --step
};

struct ParsedCommandLine {
    // Set when the program should end at once with this status: 0 after --help
    // (the text went to standard output), 2 after a bad option or value (one line
    // went to standard error, naming the option).
    std::optional<int> exitCode;
    QString output; // what to print before exiting: the help, or the one error line
    Options options;
};

// Reads `arguments` (the program name first, as QCoreApplication::arguments()
// gives them). Prints nothing itself.
ParsedCommandLine parseCommandLine(const QStringList &arguments);

} // namespace app
