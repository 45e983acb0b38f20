// Taking the scene as it is and putting it back: the learner's way back through
// the construction, and the fresh start.

#include "scene/snapshot.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace scene {

Scene::AnimationScope::AnimationScope(Scene &scene)
    : m_scene(scene)
{
    if (m_scene.m_animationDepth++ == 0 && m_scene.m_c.animationChanged)
        m_scene.m_c.animationChanged();
}

Scene::AnimationScope::~AnimationScope()
{
    if (--m_scene.m_animationDepth == 0 && m_scene.m_c.animationChanged)
        m_scene.m_c.animationChanged();
}

Scene::Snapshot Scene::snapshot() const
{
    Snapshot s;
    s.stage = m_c.stage->snapshot();
    s.construction = m_construction;
    s.speed = m_speed;
    s.feedback = m_feedback;
    s.scales = m_scales;
    s.progress = m_progress;
    s.lineSpacing = m_lineSpacing;
    s.measuringLinesDrawn = m_measuringLinesDrawn;
    s.forceButtonsShown = m_forceButtonsShown;
    s.frontFigure = m_frontFigure;
    s.status = m_status;
    s.statusShown = !m_c.statusBar->currentMessage().isEmpty();
    for (int j = 1; j <= kMaxLoads; ++j) {
        const QPushButton *button = m_c.forceButtons[j];
        s.forceButtons[j] = {!button->isHidden(), m_c.stage->widgetGeometry(button), button->text()};
    }
    // The three spacing controls are shown and hidden together.
    s.spacingShown = !m_c.spacingEdit->isHidden();
    s.spacingText = m_c.spacingEdit->text();
    return s;
}

void Scene::restore(const Snapshot &s)
{
    // A demonstration running below this command sees that the scene changed.
    ++m_sceneChanges;
    m_draggingFigure = false;
    m_draggingLines = false;
    m_c.stage->restore(s.stage);
    // A load case is no part of a snapshot: the one shown ends, its picture as well.
    ++m_trainRuns;
    m_trainShift.reset();
    m_loadCase.reset();
    if (m_c.loadCase && m_c.loadCase->isVisible()) {
        m_c.loadCase->canvas().fillWhite();
        m_c.loadCase->hide();
    }

    m_construction = s.construction;
    m_speed = s.speed;
    m_feedback = s.feedback;
    m_scales = s.scales;
    m_progress = s.progress;
    m_lineSpacing = s.lineSpacing;
    m_measuringLinesDrawn = s.measuringLinesDrawn;
    m_forceButtonsShown = s.forceButtonsShown;
    m_frontFigure = s.frontFigure;

    // Buttons kept while "Tafel" was the other way take this one's height.
    const std::array<int, kMaxLoads + 1> tops = forceButtonTops();
    for (int j = 1; j <= kMaxLoads; ++j) {
        QPushButton *button = m_c.forceButtons[j];
        const Snapshot::Button &b = s.forceButtons[j];
        button->setText(b.text);
        QRect place = b.place;
        if (j <= loadCount() && place.height() != forceButtonHeight())
            place = QRect(place.x(), tops[j], place.width(), forceButtonHeight());
        m_c.stage->setWidgetGeometry(button, place);
        button->setVisible(b.shown);
    }
    showSpacingControls(s.spacingShown);
    m_c.spacingEdit->setText(s.spacingText);

    m_status = s.status;
    if (s.statusShown)
        m_c.statusBar->showMessage(m_status.translated());
    else
        m_c.statusBar->clearMessage();
    reportSettings();
    // "Kräfte und Maße" is not part of the history: its labels and window follow
    // the scene put back.
    valuesMayHaveChanged();
}

void Scene::startOver(const Snapshot &built)
{
    const Construction construction = m_construction;
    const QString spacingText = m_c.spacingEdit->text();
    Snapshot fresh = built;
    fresh.construction = construction;
    fresh.speed = m_speed;
    fresh.feedback = m_feedback;
    fresh.scales = m_scales;
    fresh.spacingText = spacingText;
    restore(fresh);
    rebuild();
}

} // namespace scene
