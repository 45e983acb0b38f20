// Feedback while the learner moves the forces: which arch pieces fit, a dropped
// figure snapping onto the place where it fits, a tick above every fitting piece and
// a status text that counts them.

#include "scene/scene.h"

#include <QCoreApplication>

#include "platform/picture.h"

#include <QStatusBar>

#include <algorithm>
#include <cstdlib>

namespace scene {

namespace {

// The ticks: dark green with a pale rim, so that they stand out on the photograph
// and, by their shape, on a grey print. Exactly white would be see-through.
constexpr QRgb kTickColour = qRgb(0, 128, 0);
constexpr QRgb kTickRim = qRgb(240, 255, 240);

// numerator / denominator to the nearest whole number, halves away from zero, so
// that the two halves of a symmetric arch round alike. denominator > 0.
long long roundedQuotient(long long numerator, long long denominator)
{
    const long long magnitude = (2 * std::llabs(numerator) + denominator) / (2 * denominator);
    return numerator < 0 ? -magnitude : magnitude;
}

// A tick whose corner lies 12 pixels above `centre` (the middle of its piece), clear
// of the piece's own line for every slope the settings give.
void drawTick(platform::Canvas &canvas, QPoint centre)
{
    const QPoint corner = centre + QPoint(-1, -12);
    const QPoint path[] = {corner + QPoint(-4, -4), corner, corner + QPoint(7, -7)};
    auto stroke = [&](QPoint offset) {
        canvas.moveTo(path[0].x() + offset.x(), path[0].y() + offset.y());
        for (const QPoint &p : path)
            canvas.lineTo(p.x() + offset.x(), p.y() + offset.y());
    };
    canvas.pen() = {kTickRim, 3, platform::PenStyle::Solid, platform::PenMode::Copy};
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

void Scene::setFeedback(bool on)
{
    m_feedback = on;
    if (!on && m_c.archMarks->isVisible()) {
        m_c.archMarks->canvas().fillWhite();
        m_c.archMarks->hide();
    }
    if (m_c.settingsChanged)
        m_c.settingsChanged();
}

void Scene::sceneChanged()
{
    ++m_sceneChanges;
    if (m_c.archMarks->isVisible()) {
        m_c.archMarks->canvas().fillWhite();
        m_c.archMarks->hide();
    }
}

int Scene::lineOfActionX(int load) const
{
    // The shaft of the load's arrow hanging from the deck.
    return geometry::arrowLeft + geometry::arrowShaft + (load - 1) * m_load.spacing;
}

QPoint Scene::figurePlace(int load) const
{
    return m_c.forceImages[std::clamp(m_load.count + 1 - load, 1, kMaxLoads)]->geometry().topLeft();
}

bool Scene::onLineOfAction(int load, QPoint place) const
{
    return place.x() + m_figures[m_load.count + 1 - load].loadTop.x() == lineOfActionX(load);
}

// Load n's figure carries the ray from the joint of loads n and n + 1 on the load line
// (its loadTop) to the pole as its upper component; load n + 1's figure carries the
// same ray as the component that faces load n. On the bridge both start at their
// suspension points, so they lie on one line when the points differ by the ray's slope
// over the spacing.
int Scene::pieceRise(int piece) const
{
    const ForceFigure &left = m_figures[std::clamp(m_load.count + 1 - piece, 1, kMaxLoads)];
    const long long vertical = left.pole.y() - left.loadTop.y();
    const long long horizontal = left.pole.x() - left.loadTop.x(); // the pole distance
    return static_cast<int>(roundedQuotient(m_load.spacing * vertical, horizontal));
}

bool Scene::pieceFits(int piece, QPoint leftPlace, QPoint rightPlace) const
{
    const int loads = m_load.count;
    if (piece < 1 || piece >= loads)
        return false;
    if (!onLineOfAction(piece, leftPlace) || !onLineOfAction(piece + 1, rightPlace))
        return false;
    const long long leftHang = static_cast<long long>(leftPlace.y()) + m_figures[loads + 1 - piece].loadTop.y();
    const long long rightHang = static_cast<long long>(rightPlace.y()) + m_figures[loads - piece].loadTop.y();
    return std::llabs(rightHang - leftHang - pieceRise(piece)) <= geometry::fitTolerance;
}

bool Scene::pieceFits(int piece) const
{
    if (piece < 1 || piece >= m_load.count)
        return false;
    return pieceFits(piece, figurePlace(piece), figurePlace(piece + 1));
}

int Scene::fittingPieces() const
{
    int fitting = 0;
    for (int piece = 1; piece < m_load.count; ++piece)
        fitting += pieceFits(piece);
    return fitting;
}

// A figure dropped within snapReach of its line of action lands on it. Its
// neighbours are the nearest figures on their lines of action to its left and right;
// the place where it fits one of them (for a neighbour further off: where the pieces
// between will fit once their figures are in) takes it when the drop lies within
// snapReach of it, the nearer of the two when both do.
void Scene::snapFigure(int i)
{
    const int loads = m_load.count;
    const int load = loads + 1 - i;
    platform::Picture &image = *m_c.forceImages[i];
    const QPoint dropped = image.geometry().topLeft();
    const int onLineLeft = lineOfActionX(load) - m_figures[i].loadTop.x();
    if (std::abs(dropped.x() - onLineLeft) > geometry::snapReach)
        return;

    QPoint best(onLineLeft, dropped.y());
    int bestDistance = geometry::snapReach + 1;
    for (const int side : {-1, 1}) {
        int neighbour = load + side;
        while (neighbour >= 1 && neighbour <= loads && !onLineOfAction(neighbour, figurePlace(neighbour)))
            neighbour += side;
        if (neighbour < 1 || neighbour > loads)
            continue;
        int hang = figurePlace(neighbour).y() + m_figures[loads + 1 - neighbour].loadTop.y();
        for (int piece = std::min(load, neighbour); piece < std::max(load, neighbour); ++piece)
            hang += side < 0 ? pieceRise(piece) : -pieceRise(piece);
        const QPoint place(onLineLeft, hang - m_figures[i].loadTop.y());
        const bool adjacent = std::abs(neighbour - load) == 1;
        const bool fits = !adjacent
            || (side < 0 ? pieceFits(neighbour, figurePlace(neighbour), place) : pieceFits(load, place, figurePlace(neighbour)));
        const int distance = std::abs(place.y() - dropped.y());
        if (fits && distance < bestDistance) {
            best = place;
            bestDistance = distance;
        }
    }
    image.setGeometry(QRect(best, image.geometry().size()));
}

int Scene::markFittingPieces()
{
    platform::Picture &marks = *m_c.archMarks;
    platform::Canvas &canvas = marks.canvas();
    canvas.fillWhite();
    const int loads = m_load.count;
    int fitting = 0;
    for (int piece = 1; piece < loads; ++piece) {
        if (!pieceFits(piece))
            continue;
        ++fitting;
        const QPoint left = figurePlace(piece) + m_figures[loads + 1 - piece].loadTop;
        const QPoint right = figurePlace(piece + 1) + m_figures[loads - piece].loadTop;
        drawTick(canvas, QPoint((left.x() + right.x()) / 2, (left.y() + right.y()) / 2) - marks.geometry().topLeft());
    }
    marks.setVisible(fitting > 0);
    if (fitting > 0)
        marks.bringToFront();
    return fitting;
}

void Scene::showFitStatus(int fitting)
{
    const int pieces = m_load.count - 1;
    setStatus(texts::Status::fittingPieces(fitting, pieces));
}

// Feedback is given while the force buttons are shown over complete figures, the
// step "Kräfte verschieben".
void Scene::giveFeedback(int i)
{
    if (!m_feedback || !m_forceButtonsShown || m_progress != Progress::Parallelograms || i < 1 || i > m_load.count)
        return;
    snapFigure(i);
    showFitStatus(markFittingPieces());
}

} // namespace scene
