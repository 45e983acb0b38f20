/*
 * Moves the scene back and forth through snapshots kept on two stacks, one for undo and one for
 * redo. New steps reach the undo stack through push(), either at once from record() or from a drag
 * once its picture has left its place. undo() and redo() both go through putBack(), which takes a
 * snapshot of the present scene for the opposite stack before it restores the kept one. The menu
 * items are refreshed when the stacks change, since their state and text depend on them.
 */
#include "window/history.h"

#include "drawing/picture.h"
#include "statics/lesson.h"
#include "window/language.h"

#include <QAction>

#include <unordered_set>

namespace window {

History::Label History::actionLabel(const QAction *action)
{
    // The caption is read when the label is called, so it follows a change of language; an action
    // deleted meanwhile gives an empty name.
    return [action = QPointer<const QAction>(action)] {
        if (!action)
            return QString();
        // The caption without its mnemonic marks ("&&" stands for one "&").
        QString text = action->text().replace(QLatin1String("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&'));
        for (const QString &ellipsis : {QStringLiteral("…"), QStringLiteral("...")})
            if (text.endsWith(ellipsis))
                text.chop(ellipsis.size());
        // Chopping the ellipsis leaves the space before it: "Stunde öffnen …" has become "Stunde
        // öffnen " by now.
        return text.trimmed();
    };
}

History::Label History::figureLabel(int load)
{
    return [load] { return tr("Kraft F%1 verschieben").arg(load); };
}

History::Label History::linesLabel()
{
    return [] { return tr("Messlinien verschieben"); };
}

History::History(scene::Scene &scene, int capacity, QObject *parent)
    : QObject(parent)
    , m_scene(scene)
    , m_capacity(capacity)
    , m_built(scene.snapshot())
{
}

History::~History() = default;

void History::push(Step step)
{
    m_undo.push_back(std::move(step));
    while (static_cast<int>(m_undo.size()) > m_capacity)
        m_undo.pop_front();
    m_redo.clear();
    updateActions();
}

void History::record(const Label &label)
{
    if (m_scene.animationRunning())
        return;
    // A drag still pending holds an older scene; pushed after this step, it would stand out of
    // order.
    m_drag.reset();
    push({label, snapshotUnderCase(), std::nullopt});
}

void History::beginDrag(const Label &label, const drawing::Picture &moving)
{
    // Before the check, so that a press during an animation leaves no earlier drag for dragMoved()
    // to find.
    m_drag.reset();
    if (m_scene.animationRunning())
        return;
    m_drag = Drag{{label, m_scene.snapshot(), std::nullopt}, &moving, moving.geometry()};
}

void History::dragMoved()
{
    // The first change of place makes the step and ends the watch, so further moves of the same
    // drag add nothing.
    if (!m_drag || m_drag->moving->geometry() == m_drag->from)
        return;
    Step step = std::move(m_drag->step);
    m_drag.reset();
    push(std::move(step));
}

void History::endDrag()
{
    m_drag.reset();
}

void History::startOver()
{
    if (m_scene.animationRunning())
        return;
    m_scene.startOver(m_built);
}

void History::openLesson(const statics::Lesson &lesson)
{
    if (m_scene.animationRunning())
        return;
    m_drag.reset();
    // The last step must be the one recorded for this command, as the additions are attached to
    // it. They are read before restoreLesson() replaces the scene they belong to.
    if (!m_undo.empty())
        m_undo.back().additions = takeAdditions();
    m_scene.restoreLesson(lesson, m_built);
    updateActions();
}

bool History::canUndo() const
{
    return !m_undo.empty() && !m_scene.animationRunning();
}

bool History::canRedo() const
{
    return !m_redo.empty() && !m_scene.animationRunning();
}

QString History::undoLabel() const
{
    return m_undo.empty() ? QString() : m_undo.back().label();
}

QString History::redoLabel() const
{
    return m_redo.empty() ? QString() : m_redo.back().label();
}

void History::undo()
{
    if (canUndo())
        putBack(m_undo, m_redo);
}

void History::redo()
{
    if (canRedo())
        putBack(m_redo, m_undo);
}

void History::putBack(std::deque<Step> &from, std::deque<Step> &to)
{
    m_drag.reset();
    Step step = std::move(from.back());
    from.pop_back();
    Step now{step.label, {}, std::nullopt};
    // The opposite step gets additions exactly when this one has them, so a lesson's step stays
    // one in both directions. They are read before endLoadCase(), after which the case shown would
    // be lost.
    if (step.additions)
        now.additions = takeAdditions();
    // A case ends with undo and redo; the status under it is the one kept.
    m_scene.endLoadCase();
    now.snapshot = m_scene.snapshot();
    // Not through push(), which would clear the redo steps.
    to.push_back(std::move(now));
    const bool feedbackBefore = m_scene.feedback();
    const statics::Scales scalesBefore = m_scene.scales();
    m_scene.restore(step.snapshot);
    if (step.additions)
        putAdditions(*step.additions);
    updateActions();
    const bool lesson = step.additions.has_value();
    Q_EMIT restored(!lesson && m_scene.feedback() != feedbackBefore, !lesson && m_scene.scales() != scalesBefore);
}

scene::Scene::Snapshot History::snapshotUnderCase()
{
    // A copy, needed to show the case again after it has ended.
    const std::optional<statics::CaseWeights> shown = m_scene.loadCase();
    if (!shown)
        return m_scene.snapshot();
    m_scene.endLoadCase();
    scene::Scene::Snapshot under = m_scene.snapshot();
    m_scene.showLoadCase(*shown);
    return under;
}

History::Additions History::takeAdditions()
{
    Additions additions{m_scene.valuesShown(), m_scene.archShown(), m_scene.loadCase()};
    if (additions.loadCase)
        m_scene.endLoadCase();
    return additions;
}

void History::putAdditions(const Additions &additions)
{
    // The finished arch before the labels, which keep clear of it.
    m_scene.setArchShown(additions.archShown);
    m_scene.setValuesShown(additions.valuesShown);
    if (additions.loadCase)
        m_scene.showLoadCase(*additions.loadCase);
}

std::size_t History::surfaceBytes() const
{
    // Shared by both stacks: a surface of 1000 bytes held by three steps adds 1000, not 3000.
    std::unordered_set<const drawing::PackedSurface *> counted;
    std::size_t bytes = 0;
    auto count = [&](const std::deque<Step> &steps) {
        for (const Step &step : steps)
            for (const drawing::Picture::State &picture : step.snapshot.stage.pictures)
                if (picture.surface && counted.insert(picture.surface.get()).second)
                    bytes += picture.surface->bytes();
    };
    count(m_undo);
    count(m_redo);
    return bytes;
}

void History::setActions(QAction *undo, QAction *redo)
{
    m_undoAction = undo;
    m_redoAction = redo;
    updateActions();
}

void History::updateActions()
{
    const auto show = [](QAction *action, bool enabled, const std::deque<Step> &steps) {
        if (!action)
            return;
        action->setEnabled(enabled);
        // Taken from the stored caption, not the item's present text, to which each call would add
        // another step name.
        const QString caption = window::caption(action);
        action->setText(steps.empty() ? caption : tr("%1: %2", "an undo or redo item: its caption, then the step").arg(caption, steps.back().label()));
    };
    show(m_undoAction, canUndo(), m_undo);
    show(m_redoAction, canRedo(), m_redo);
}

} // namespace window
