#pragma once

// The worksheet to hand out: the task sheet (the bridge as a line drawing with
// its loads, the load line with its pole, the scales and the task, free space for
// the arch, fields for the answers) and the solution sheet (the same with the
// pole's rays, the finished arch, its rise, the answers filled in and the
// values), on white A4, drawn as vectors with real text.
//
// Everything on a sheet comes from the Construction and the ForceValues of its
// settings and scales: the sheet lays them out and paints them, it decides no
// number of its own. The bridge is drawn at a round length scale (1 m ≙ 1, 2,
// 2,5, 4 or 5 mm × 10^k) and the force polygon at a round force scale (100 kN ≙
// 1, 2, 2,5 or 5 mm × 10^k), each the largest that lets its drawing fill its part
// of the page, so a pupil constructs with a ruler: the load line is ΣF at the
// force scale and the pole stands H at the force scale to its right. Both sheets
// of one content share the scales and places. Directions are kept (each drawing
// is scaled alike in x and y), so a ray and its arch piece stay parallel.

#include "statics/construction.h"
#include "statics/forcevalues.h"
#include "statics/task.h"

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
inline const QColor pole{150, 75, 0};
} // namespace worksheetColors

struct WorksheetContent {
    statics::Construction construction;
    statics::Scales scales;
    QLocale locale; // decimals of the numbers on the sheet
    // What the answer fields ask besides H, f and the check H · f = M₀: the force
    // in arch piece `askedPiece` (S_n, 1 ... pieces) and the height of the arch at
    // load `askedHeight` (h_n, 1 ... count); 0 asks for the middle load's.
    int askedPiece = 1;
    int askedHeight = 0;
    // The task's code, printed on both sheets; empty outside a task.
    QString code{};
};

// The sheets of a task: its loads, pole and scales, its questions, its code.
WorksheetContent worksheetOfTask(const statics::Task &task, const QLocale &locale = QLocale());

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
