// "Tafel": the lesson led by finger or pen on an interactive board. A press takes
// the nearest line of a figure or of the measuring lines within a reach fit for a
// finger; moved, it drags what it took, and released where it was pressed it is a
// tap: one tap picks a figure or the lines, the next says where they go.

#include "scene/scene.h"

#include "drawing/picture.h"
#include "drawing/stage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace scene {

namespace {

// Reach of a press, and how far a press may wander and still be a tap, in pixels
// of the screen (logical pixels): a fingertip covers about this much of a board.
constexpr double kReachOnScreen = 24;
constexpr double kTapSlopOnScreen = 10;

// The mark of a choice: orange, thicker than any line of the construction; drawn on
// a picture of its own above the others, never on the figures.
constexpr QRgb kMarkColour = qRgb(255, 120, 0);
constexpr int kMarkWidth = 3;

const QString kMarkPicture = QStringLiteral("boardMark");

double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    double t = length2 > 0 ? QPointF::dotProduct(p - a, ab) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

int onScreen(double screenPixels, qreal magnification)
{
    return static_cast<int>(std::ceil(screenPixels / std::max<qreal>(magnification, 1) - 1e-9));
}

// While "Tafel" is on, the force buttons' captions take the stage's font (which
// the magnification sets) at the size of the canvas's board text, and follow it
// when the magnification changes; off, they take the stage's font again.
class BoardCaptions : public QObject {
public:
    BoardCaptions(QWidget &stage, const std::array<QPushButton *, kMaxLoads + 1> &buttons)
        : QObject(&stage)
        , m_stage(stage)
        , m_buttons(buttons)
    {
        setObjectName(QStringLiteral("boardCaptions"));
        stage.installEventFilter(this);
    }

    void setOn(bool on)
    {
        m_on = on;
        apply();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_on && watched == &m_stage && event->type() == QEvent::FontChange)
            apply();
        return false;
    }

private:
    void apply()
    {
        for (QPushButton *button : m_buttons) {
            if (!button)
                continue;
            if (!m_on) {
                button->setFont(QFont()); // the stage's again
                continue;
            }
            QFont font = m_stage.font();
            const double larger = double(drawing::Canvas::fontPixels(true)) / drawing::Canvas::fontPixels(false);
            if (font.pixelSize() > 0)
                font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * larger)));
            else
                font.setPointSizeF(font.pointSizeF() * larger);
            button->setFont(font);
        }
    }

    QWidget &m_stage;
    std::array<QPushButton *, kMaxLoads + 1> m_buttons;
    bool m_on = false;
};

BoardCaptions &boardCaptions(QWidget &stage, const std::array<QPushButton *, kMaxLoads + 1> &buttons)
{
    if (auto *made = stage.findChild<QObject *>(QStringLiteral("boardCaptions"), Qt::FindDirectChildrenOnly))
        return *static_cast<BoardCaptions *>(made);
    return *new BoardCaptions(stage, buttons);
}

} // namespace

QString texts::figurePicked(int load)
{
    return QCoreApplication::translate("scene::texts", "F%1 gewählt: auf ihre Wirkungslinie tippen").arg(load);
}

void Scene::setBoard(bool on)
{
    if (!on) {
        boardCancelled();
        dropBoardChoice();
    }
    m_board = on;
    // Seen from the back of the room: the construction's pictures take lines at
    // least 2 pixels wide and the larger captions from their next fill (the next
    // step that draws them afresh), so that a line drawn again to erase it has the
    // width it was drawn with. The value labels and the finished arch are drawn
    // afresh at once, in the larger text, and the force buttons' captions grow.
    for (drawing::Picture *picture : m_c.stage->stackingOrder())
        if (picture != m_c.valueLabels && picture != m_c.stage->picture(kMarkPicture))
            picture->setBoard(on);
    boardCaptions(*m_c.stage, m_c.forceButtons).setOn(on);
    if (m_forceButtonsShown)
        showForceButtons(true);
    reportSettings();
    showFinishedArch();
    showValueLabels();
}

int Scene::forceButtonHeight() const
{
    return m_board ? geometry::boardButtonHeight : geometry::buttonHeight;
}

int Scene::boardReach() const
{
    return onScreen(kReachOnScreen, m_c.stage->magnification());
}

// The lines a figure shows, in its image's pixels: the load line once the
// components are drawn, the components, and the parallelogram's far sides once
// those are drawn too.
std::optional<Scene::BoardHit> Scene::boardHit(QPoint point, int skipImage) const
{
    const int reach = boardReach();
    std::optional<BoardHit> best;
    const bool figuresDrawn = m_progress == Progress::Components || m_progress == Progress::Parallelograms;
    const auto consider = [&](BoardHit hit) {
        if (hit.distance <= reach && (!best || hit.distance < best->distance))
            best = hit;
    };
    // Topmost first: of two lines equally near, the one in front wins.
    const std::vector<drawing::Picture *> &order = m_c.stage->stackingOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const drawing::Picture *picture = *it;
        if (!picture->isVisible())
            continue;
        if (picture == m_c.measuringLines) {
            if (!m_measuringLinesDrawn)
                continue;
            const QRect r = picture->geometry();
            const int row = nearestLineRow(point.y() - r.top());
            const int dx = point.x() < r.left() ? r.left() - point.x() : point.x() > r.right() ? point.x() - r.right() : 0;
            consider({.lines = true, .lineRow = row, .distance = std::hypot(double(dx), double(point.y() - r.top() - row))});
            continue;
        }
        if (!figuresDrawn)
            continue;
        for (int i = 1; i <= m_construction.count(); ++i) {
            if (picture != m_c.forceImages[i] || i == skipImage)
                continue;
            const ForceFigure &f = m_construction.figure(i);
            const QPointF p = point - picture->geometry().topLeft();
            double d = std::min({distanceToSegment(p, f.loadTop, f.loadTip), distanceToSegment(p, f.loadTip, f.pole),
                                 distanceToSegment(p, f.pole, f.loadTop)});
            if (m_progress == Progress::Parallelograms)
                d = std::min({d, distanceToSegment(p, f.loadTop, f.fourthCorner), distanceToSegment(p, f.loadTip, f.fourthCorner)});
            consider({.image = i, .distance = d});
        }
    }
    return best;
}

void Scene::markPicked()
{
    drawing::Picture *mark = m_c.stage->picture(kMarkPicture);
    if (!mark)
        return;
    drawing::Canvas &canvas = mark->canvas();
    canvas.fillWhite();
    const QPoint origin = mark->geometry().topLeft();
    const auto line = [&](QPoint a, QPoint b, int width) {
        canvas.pen() = {kMarkColour, width, drawing::PenStyle::Solid, drawing::PenMode::Copy};
        canvas.moveTo(a.x() - origin.x(), a.y() - origin.y());
        canvas.lineTo(b.x() - origin.x(), b.y() - origin.y());
        canvas.lineTo(b.x() - origin.x() + 1, b.y() - origin.y()); // lineTo leaves out its end pixel
    };
    if (m_pickedFigure > 0) {
        const ForceFigure &f = m_construction.figure(m_pickedFigure);
        const QPoint at = m_c.forceImages[m_pickedFigure]->geometry().topLeft();
        line(at + f.loadTop, at + f.loadTip, kMarkWidth);
        line(at + f.loadTip, at + f.pole, kMarkWidth);
        line(at + f.pole, at + f.loadTop, kMarkWidth);
        if (m_progress == Progress::Parallelograms) {
            line(at + f.loadTop, at + f.fourthCorner, kMarkWidth);
            line(at + f.loadTip, at + f.fourthCorner, kMarkWidth);
        }
    } else if (m_linesPicked) {
        const QRect r = m_c.measuringLines->geometry();
        const int last = nearestLineRow(r.height());
        for (int row = nearestLineRow(0); row <= last; row += std::max(m_lineSpacing, 1)) {
            line(QPoint(r.left(), r.top() + row), QPoint(r.right(), r.top() + row), row == m_pickedLineRow ? kMarkWidth : 1);
            if (m_lineSpacing < 1)
                break;
        }
    }
    mark->show();
    mark->bringToFront();
}

bool Scene::dropBoardChoice()
{
    const bool had = m_pickedFigure > 0 || m_linesPicked;
    m_pickedFigure = 0;
    m_linesPicked = false;
    if (drawing::Picture *mark = m_c.stage->picture(kMarkPicture); mark && mark->isVisible()) {
        mark->canvas().fillWhite();
        mark->hide();
    }
    // Only a status that still speaks of the choice.
    if (had && m_status.picked != 0)
        setStatus(m_statusBeforePick);
    return had;
}

void Scene::pickFigure(int j)
{
    if (!m_board || j < 1 || j > m_construction.count())
        return;
    const bool picking = m_pickedFigure == 0 && !m_linesPicked;
    if (picking)
        m_statusBeforePick = m_status;
    m_linesPicked = false;
    m_pickedFigure = j;
    m_c.forceImages[j]->bringToFront();
    if (m_forceButtonsShown)
        m_frontFigure = j;
    if (m_c.valueLabels && m_c.valueLabels->isVisible())
        m_c.valueLabels->bringToFront();
    markPicked();
    texts::Status status;
    status.picked = m_construction.loadOfImage(j);
    setStatus(status);
}

void Scene::boardPressed(QPoint point, Qt::MouseButton button)
{
    // Only the left button (a finger, a pen's tip) presses; another leaves a held press alone.
    if (!m_board || button != Qt::LeftButton)
        return;
    m_boardPress = true;
    m_boardDrag = false;
    m_boardPressAt = point;
    m_boardGrab = boardHit(point);
}

void Scene::boardMoved(QPoint point)
{
    if (!m_boardPress || !m_boardGrab)
        return;
    if (!m_boardDrag) {
        const int slop = onScreen(kTapSlopOnScreen, m_c.stage->magnification());
        if ((point - m_boardPressAt).manhattanLength() <= slop)
            return;
        // A drag: the choice goes, and the scene before it is kept for undo.
        dropBoardChoice();
        drawing::Picture &moving = m_boardGrab->lines ? *m_c.measuringLines : *m_c.forceImages[m_boardGrab->image];
        if (m_beforeBoardMove)
            m_beforeBoardMove(moving, m_boardGrab->lines ? 0 : m_construction.loadOfImage(m_boardGrab->image));
        m_boardFrom = moving.geometry();
        m_boardDrag = true;
        if (!m_boardGrab->lines) {
            sceneChanged();
            // A figure taken by finger shows in front while it moves, as after its button.
            moving.bringToFront();
            if (m_forceButtonsShown)
                m_frontFigure = m_boardGrab->image;
            if (m_c.valueLabels && m_c.valueLabels->isVisible())
                m_c.valueLabels->bringToFront();
        }
    }
    const QPoint offset = point - m_boardPressAt;
    if (m_boardGrab->lines)
        moveLinesTo(static_cast<long long>(m_boardFrom.top()) + offset.y());
    else
        m_c.forceImages[m_boardGrab->image]->setGeometry(m_boardFrom.translated(offset));
}

void Scene::boardReleased(QPoint point)
{
    if (!m_boardPress)
        return;
    boardMoved(point);
    m_boardPress = false;
    const std::optional<BoardHit> grab = m_boardGrab;
    m_boardGrab.reset();
    if (m_boardDrag) {
        m_boardDrag = false;
        if (!grab->lines)
            dropFigure(grab->image);
        return;
    }
    const int reach = boardReach();
    const bool inArea = point.y() >= 0 && point.y() < geometry::areaHeight;
    if (m_pickedFigure > 0) {
        const int i = m_pickedFigure;
        const int load = m_construction.loadOfImage(i);
        const std::optional<BoardHit> other = boardHit(point, i);
        const int dx = std::abs(point.x() - m_construction.lineOfActionX(load));
        if (inArea && dx <= reach && (!other || dx <= other->distance)) {
            dropBoardChoice();
            drawing::Picture &image = *m_c.forceImages[i];
            if (m_beforeBoardMove)
                m_beforeBoardMove(image, load);
            sceneChanged();
            const QPoint place = QPoint(m_construction.lineOfActionX(load), point.y()) - m_construction.figure(i).loadTop;
            image.setGeometry(QRect(place, image.geometry().size()));
            dropFigure(i);
            return;
        }
        if (grab && grab->image == i)
            return; // its own line again: still picked
    } else if (m_linesPicked) {
        const QRect r = m_c.measuringLines->geometry();
        if (inArea && point.x() >= r.left() - reach && point.x() <= r.right() + reach) {
            const int row = m_pickedLineRow;
            dropBoardChoice();
            if (m_beforeBoardMove)
                m_beforeBoardMove(*m_c.measuringLines, 0);
            moveLinesTo(static_cast<long long>(point.y()) - row);
            return;
        }
    }
    if (!grab) {
        dropBoardChoice();
        return;
    }
    if (grab->lines) {
        if (m_pickedFigure == 0 && !m_linesPicked)
            m_statusBeforePick = m_status;
        m_pickedFigure = 0;
        m_linesPicked = true;
        m_pickedLineRow = grab->lineRow;
        markPicked();
        texts::Status status;
        status.picked = -1;
        setStatus(status);
        return;
    }
    pickFigure(grab->image);
}

void Scene::boardCancelled()
{
    if (m_boardPress && m_boardDrag && m_boardGrab) {
        if (m_boardGrab->lines)
            moveLinesTo(m_boardFrom.top());
        else
            m_c.forceImages[m_boardGrab->image]->setGeometry(m_boardFrom);
    }
    m_boardPress = false;
    m_boardDrag = false;
    m_boardGrab.reset();
}

} // namespace scene
