#pragma once

// The worksheet to hand out: the task sheet (the bridge as a line drawing with
// its loads, the load line with its pole, the scales and the task, free space for
// the arch) and the solution sheet (the same with the pole's rays, the finished
// arch, its rise and the values), on white A4, drawn as vectors with real text.
//
// Everything on a sheet comes from the Construction and the ForceValues of its
// settings and scales: the sheet lays them out and paints them, it decides no
// number of its own. Both drawings (bridge and force polygon) are the program's
// drawing pixels scaled alike onto the paper, so every direction is kept, the
// load arrows are as long as their loads on the load line, and the scale bars
// are true on paper: a bar of 10 m is as long as 10 m of the drawn bridge, a
// bar of 100 kN as long as 100 kN of the drawn load line.

#include "statics/construction.h"
#include "statics/forcevalues.h"

#include <QColor>
#include <QList>
#include <QLocale>
#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;
class QPainter;
class QRectF;

class QIODevice;

namespace output {

enum class Sheet { Task, Solution };

// The title every sheet carries, in the language in effect.
QString worksheetTitle();

// Colours of the parts that a reader (and a test) tells apart on the page.
namespace worksheetColors {
inline const QColor linesOfAction{0, 150, 0};
inline const QColor loadLine{0, 0, 255};
inline const QColor lengthBar{0, 130, 130};
inline const QColor forceBar{130, 0, 130};
inline const QColor rays{230, 120, 0};
inline const QColor arch{220, 0, 0};
} // namespace worksheetColors

struct WorksheetContent {
    statics::Construction construction;
    statics::Scales scales;
    QLocale locale; // decimals of the numbers on the sheet
};

// Paints one sheet into `content`, the page's printable area in the painter's
// device units, at `unitsPerMm` device units per millimetre.
void paintWorksheet(QPainter &painter, const QRectF &content, qreal unitsPerMm, Sheet sheet,
                    const WorksheetContent &worksheet);

// Paints `sheets`, one page each, onto `device` (a PDF writer or a printer) in
// A4 of the given orientation. False when the device cannot be painted on.
bool paintWorksheets(QPagedPaintDevice &device, const QList<Sheet> &sheets, QPageLayout::Orientation orientation,
                     const WorksheetContent &worksheet);

// Writes `sheets` as a PDF to `fileName`, complete or not at all. Returns an
// empty string, or why nothing was written (in the learner's language).
QString writeWorksheetPdf(const QString &fileName, const QList<Sheet> &sheets, QPageLayout::Orientation orientation,
                          const WorksheetContent &worksheet);

// The same PDF written to `out`.
QString writeWorksheetPdfTo(QIODevice &out, const QList<Sheet> &sheets, QPageLayout::Orientation orientation,
                            const WorksheetContent &worksheet);

} // namespace output
