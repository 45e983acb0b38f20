// Feedback while the learner moves the forces: which arch pieces fit, a dropped
// figure snapping onto the place where it fits, a tick above every fitting piece and
// a status text that counts them.

#include "scene/scene.h"

#include <QCoreApplication>

#include "drawing/picture.h"
#include "drawing/stage.h"

#include <QStatusBar>

#include <algorithm>

namespace scene {

namespace {

// The ticks: dark green with a pale rim, so that they stand out on the photograph
// and, by their shape, on a grey print. Exactly white would be see-through.
constexpr QRgb kTickColour = qRgb(0, 128, 0);
constexpr QRgb kTickRim = qRgb(240, 255, 240);

// A tick whose corner lies 12 pixels above `centre` (the middle of its piece), clear
// of the piece's own line for every slope the settings give.
void drawTick(drawing::Canvas &canvas, QPoint centre)
{
    const QPoint corner = centre + QPoint(-1, -12);
    const QPoint path[] = {corner + QPoint(-4, -4), corner, corner + QPoint(7, -7)};
    auto stroke = [&](QPoint offset) {
        canvas.moveTo(path[0].x() + offset.x(), path[0].y() + offset.y());
        for (const QPoint &p : path)
            canvas.lineTo(p.x() + offset.x(), p.y() + offset.y());
    };
    canvas.pen() = {kTickRim, 3, drawing::PenStyle::Solid, drawing::PenMode::Copy};
    for (const QPoint offset : {QPoint(-1, -1), QPoint(1, -1), QPoint(-1, 1), QPoint(1, 1)})
        stroke(offset);
    canvas.pen().color = kTickColour;
    stroke({0, 0});
    // lineTo leaves out its end pixel: the tick's last one.
    canvas.lineTo(path[2].x() + 1, path[2].y());
}

} // namespace

QString texts::piecesFit(int fitting, int pieces)
{
    return QCoreApplication::translate("scene::texts", "%1 von %2 Bogenstücken passen.").arg(fitting).arg(pieces);
}

QString texts::archClosed(int pieces)
{
    return QCoreApplication::translate("scene::texts", "Der Bogen ist geschlossen: alle %1 Bogenstücke passen.").arg(pieces);
}

QString texts::cablePiecesFit(int fitting, int pieces)
{
    return QCoreApplication::translate("scene::texts", "%1 von %2 Seilstücken passen.").arg(fitting).arg(pieces);
}

QString texts::cableClosed(int pieces)
{
    return QCoreApplication::translate("scene::texts", "Das Seil ist geschlossen: alle %1 Seilstücke passen.").arg(pieces);
}

void Scene::setFeedback(bool on)
{
    m_feedback = on;
    if (!on && m_c.archMarks->isVisible()) {
        m_c.archMarks->canvas().fillWhite();
        m_c.archMarks->hide();
    }
    reportSettings();
}

void Scene::sceneChanged()
{
    ++m_sceneChanges;
    endLoadCase();
    if (m_c.archMarks->isVisible()) {
        m_c.archMarks->canvas().fillWhite();
        m_c.archMarks->hide();
    }
    if (m_c.finishedArch && m_c.finishedArch->isVisible()) {
        m_c.finishedArch->canvas().fillWhite();
        m_c.finishedArch->hide();
    }
}

QPoint Scene::figurePlace(int load) const
{
    return m_c.forceImages[std::clamp(m_construction.imageOfLoad(load), 1, kMaxLoads)]->geometry().topLeft();
}

FigurePlaces Scene::figurePlaces() const
{
    FigurePlaces places{};
    for (int n = 1; n <= m_construction.count(); ++n)
        places[n] = figurePlace(n);
    return places;
}

bool Scene::pieceFits(int piece) const
{
    if (piece < 1 || piece > m_construction.pieces())
        return false;
    return m_construction.pieceFits(piece, figurePlace(piece), figurePlace(piece + 1));
}

int Scene::fittingPieces() const
{
    int fitting = 0;
    for (int piece = 1; piece <= m_construction.pieces(); ++piece)
        fitting += pieceFits(piece);
    return fitting;
}

int Scene::markFittingPieces()
{
    drawing::Picture &marks = *m_c.archMarks;
    drawing::Canvas &canvas = marks.canvas();
    canvas.fillWhite();
    int fitting = 0;
    for (int piece = 1; piece <= m_construction.pieces(); ++piece) {
        if (!pieceFits(piece))
            continue;
        ++fitting;
        const QPoint left = m_construction.suspensionPoint(piece, figurePlace(piece));
        const QPoint right = m_construction.suspensionPoint(piece + 1, figurePlace(piece + 1));
        drawTick(canvas, pieceMiddle(left, right) - marks.geometry().topLeft());
    }
    marks.setVisible(fitting > 0);
    if (fitting > 0)
        marks.bringToFront();
    return fitting;
}

void Scene::showFitStatus(int fitting)
{
    setStatus(texts::Status::fittingPieces(fitting, m_construction.pieces(), m_construction.cable()));
}

// Feedback is given while the force buttons are shown over complete figures, the
// step "Kräfte verschieben".
bool Scene::feedbackApplies(int i) const
{
    return m_feedback && m_forceButtonsShown && m_progress == Progress::Parallelograms && i >= 1 && i <= m_construction.count();
}

// A dropped figure lands where Construction::snapPlace puts it; one moved by a
// step of the arrow keys keeps its place where the snap would take it back
// against the step, so that single pixels can leave a fitting place.
void Scene::dropFigure(int i, std::optional<QPoint> step)
{
    if (feedbackApplies(i)) {
        drawing::Picture &image = *m_c.forceImages[i];
        const QPoint place = image.geometry().topLeft();
        const QPoint snapped = m_construction.snapPlace(m_construction.loadOfImage(i), place, figurePlaces());
        if (!step || QPoint::dotProduct(snapped - (place - *step), *step) > 0)
            image.setGeometry(QRect(snapped, image.geometry().size()));
        showFitStatus(markFittingPieces());
    } else if (m_status.pieces > 0 && !m_c.archMarks->isVisible()) {
        // Moved without the feedback: the count of fitting pieces no longer holds.
        // The status names the figure that came forward last, as before the count.
        texts::Status named;
        const std::vector<drawing::Picture *> &order = m_c.stage->stackingOrder();
        const auto first = m_c.forceImages.begin() + 1;
        const auto last = first + m_construction.count();
        for (auto it = order.rbegin(); it != order.rend() && *it != m_c.linesOfAction; ++it) {
            if (const auto image = std::find(first, last, *it); image != last) {
                named = texts::Status(m_construction.loadOfImage(static_cast<int>(image - m_c.forceImages.begin())));
                break;
            }
        }
        setStatus(named);
    }
    valuesMayHaveChanged();
}

} // namespace scene
