// A prepared lesson and the scene: the scene as a lesson (what "Stunde speichern …"
// keeps), and a lesson put on the screen (what "Stunde öffnen …" shows).

#include "scene/snapshot.h"

#include "statics/lesson.h"
#include "animation/clock.h"
#include "drawing/picture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

#include <algorithm>

namespace scene {

using statics::Lesson;

namespace {

Speed sceneSpeed(Lesson::Speed speed)
{
    switch (speed) {
    case Lesson::Speed::Slow:
        return Speed::Slow;
    case Lesson::Speed::Fast:
        return Speed::Fast;
    case Lesson::Speed::Medium:
        break;
    }
    return Speed::Medium;
}

Lesson::Speed lessonSpeed(Speed speed)
{
    switch (speed) {
    case Speed::Slow:
        return Lesson::Speed::Slow;
    case Speed::Fast:
        return Lesson::Speed::Fast;
    case Speed::Medium:
        break;
    }
    return Lesson::Speed::Medium;
}

// While it lives, the pauses after each parallelogram take no time: a lesson's
// steps are done at once, as the command line's pictures are.
class [[nodiscard]] NoPauses {
public:
    NoPauses() { animation::Clock::setSleep([](int) {}); }
    ~NoPauses() { animation::Clock::setSleep({}); }
    NoPauses(const NoPauses &) = delete;
    NoPauses &operator=(const NoPauses &) = delete;
};

} // namespace

Lesson Scene::takeLesson() const
{
    Lesson lesson;
    const LoadsAndPole settings = loadsAndPole();
    lesson.count = settings.count;
    lesson.weights = settings.weights;
    lesson.poleDistance = settings.poleDistance;
    lesson.poleHeight = settings.poleHeight;
    lesson.cable = settings.cable;
    lesson.scales = m_scales;
    lesson.speed = lessonSpeed(m_speed);

    // The steps in the construction's order, as far as the drawing shows them.
    if (!m_c.bridgePhoto->isVisible())
        lesson.step = Lesson::Step::None;
    else if (measuringLinesStepShown() && m_measuringLinesDrawn)
        lesson.step = Lesson::Step::MeasuringLines;
    else if (m_forceButtonsShown && m_progress == Progress::Parallelograms)
        lesson.step = Lesson::Step::MoveForces;
    else if (m_progress == Progress::Parallelograms)
        lesson.step = Lesson::Step::Parallelograms;
    else if (m_progress == Progress::Components)
        lesson.step = Lesson::Step::Components;
    else if (m_progress == Progress::TotalForce)
        lesson.step = Lesson::Step::TotalForce;
    else
        lesson.step = Lesson::Step::Initial;
    if (statics::showsPlacedFigures(lesson.step)) {
        lesson.figures = figurePlaces();
        // What came forward since the forces began to move, bottom to top: the lines of
        // action came forward with "Ausgangszustand", after every figure, and a figure or
        // the ticks above them came forward since. The fit status counts as the ticks
        // even where no piece fits and no tick shows; it is then the last thing done.
        lesson.front = [&] {
            std::vector<int> front;
            bool aboveLines = false;
            for (const drawing::Picture *picture : m_c.stage->stackingOrder()) {
                if (picture == m_c.linesOfAction) {
                    aboveLines = true;
                    continue;
                }
                if (!aboveLines)
                    continue;
                if (picture == m_c.archMarks && m_c.archMarks->isVisible()) {
                    front.push_back(Lesson::kFitEntry);
                    continue;
                }
                for (int load = 1; load <= loadCount(); ++load) {
                    if (picture == m_c.forceImages[m_construction.imageOfLoad(load)])
                        front.push_back(load);
                }
            }
            const bool fitShown = m_status.pieces > 0;
            if (fitShown && std::find(front.begin(), front.end(), Lesson::kFitEntry) == front.end())
                front.push_back(Lesson::kFitEntry);
            return front;
        }();
        // A figure moved without the feedback took the ticks away and left the status.
        lesson.fitTicksShown = m_c.archMarks->isVisible() || fittingPieces() == 0
            || std::find(lesson.front.begin(), lesson.front.end(), Lesson::kFitEntry) == lesson.front.end();
    }
    // The buttons stand level with where the figures lay when they began to move.
    if (lesson.step == Lesson::Step::MoveForces) {
        for (int load = 1; load <= loadCount(); ++load)
            lesson.buttonTops.push_back(m_c.stage->widgetGeometry(m_c.forceButtons[m_construction.imageOfLoad(load)]).y());
    }
    lesson.linesTop = m_c.measuringLines->top();
    lesson.spacingText = m_c.spacingEdit->text();

    lesson.valuesShown = m_valuesShown;
    lesson.feedback = m_feedback;
    lesson.archShown = m_archShown;
    if (m_loadCase && statics::showsPlacedFigures(lesson.step))
        lesson.loadCase.assign(m_loadCase->begin() + 1, m_loadCase->begin() + loadCount() + 1);
    return lesson;
}

void Scene::restoreLesson(const Lesson &lesson, const Snapshot &built)
{
    if (animationRunning())
        return;
    // From the drawing area as the window built it, whatever came before: the
    // overlay empty, the first stacking order. The settings as the lesson has them.
    Snapshot fresh = built;
    fresh.construction = Construction(statics::lessonSettings(lesson));
    fresh.speed = sceneSpeed(lesson.speed);
    fresh.feedback = lesson.feedback;
    fresh.scales = lesson.scales;
    fresh.spacingText = lesson.spacingText;
    restore(fresh);
    // As the start-up routine leaves it: blank, without a status.
    setLoadsAndPole(fresh.construction.settings());
    // "Kräfte und Maße" before the overlay's place: shown, the overlay reaches over
    // the whole drawing area, and the lesson's top is that overlay's.
    m_valuesShown = lesson.valuesShown;
    m_archShown = lesson.archShown;
    fitMeasuringOverlay();
    m_c.measuringLines->setTop(lesson.linesTop);

    // The steps, each as its command does it, the animations at once.
    const auto reached = [&](Lesson::Step step) { return lesson.step >= step; };
    {
        const NoPauses noPauses;
        if (reached(Lesson::Step::Initial))
            showInitialScene();
        if (reached(Lesson::Step::TotalForce)) {
            animateTotalForce();
            m_scheduler.finish();
        }
        if (reached(Lesson::Step::Components))
            drawComponents();
        if (reached(Lesson::Step::Parallelograms)) {
            animateParallelograms();
            m_scheduler.finish();
        }
    }
    if (reached(Lesson::Step::MoveForces)) {
        startMovingForces();
        for (int load = 1; load <= std::min<int>(loadCount(), static_cast<int>(lesson.buttonTops.size())); ++load) {
            QPushButton *button = m_c.forceButtons[m_construction.imageOfLoad(load)];
            const QRect place = m_c.stage->widgetGeometry(button);
            m_c.stage->setWidgetGeometry(button, QRect(place.x(), lesson.buttonTops[static_cast<std::size_t>(load - 1)], place.width(), place.height()));
        }
        if (lesson.figures) {
            for (int load = 1; load <= loadCount(); ++load) {
                drawing::Picture &image = *m_c.forceImages[m_construction.imageOfLoad(load)];
                image.setGeometry(QRect((*lesson.figures)[load], image.geometry().size()));
            }
            // Forward again in the order they came, the ticks and the status with them.
            for (const int entry : lesson.front) {
                if (entry == Lesson::kFitEntry) {
                    const int fitting = markFittingPieces();
                    if (!lesson.fitTicksShown && m_c.archMarks->isVisible()) {
                        m_c.archMarks->canvas().fillWhite();
                        m_c.archMarks->hide();
                    }
                    showFitStatus(fitting);
                } else
                    bringForceToFront(m_construction.imageOfLoad(entry));
            }
        }
    }
    if (reached(Lesson::Step::MeasuringLines))
        drawMeasuringLines();

    // The additions, and the values of the drawing as it now stands.
    reportSettings();
    valuesMayHaveChanged();
    if (!lesson.loadCase.empty()) {
        statics::CaseWeights weights{};
        for (int n = 1; n <= std::min<int>(loadCount(), static_cast<int>(lesson.loadCase.size())); ++n)
            weights[n] = lesson.loadCase[static_cast<std::size_t>(n - 1)];
        showLoadCase(weights);
    }
}

} // namespace scene
