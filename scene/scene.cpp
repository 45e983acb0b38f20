// The scene's state, the settings commands, the rebuild after a settings change,
// and the start-up routine that shows the about box.

#include "scene/scene.h"

#include "platform/picture.h"
#include "platform/stage.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace scene {

namespace {

constexpr std::array<LoadSetting, 3> kLoadSettings{{
    {7, 41, 68},
    {9, 32, 51},
    {11, 26, 41},
}};

// Checks the group's action whose data is `value`, or none when no action has it.
void checkValue(QActionGroup *group, int value)
{
    if (!group)
        return;
    for (QAction *action : group->actions())
        action->setChecked(action->data().toInt() == value);
}

} // namespace

const LoadSetting &loadSetting(int count)
{
    for (const LoadSetting &setting : kLoadSettings)
        if (setting.count == count)
            return setting;
    return kLoadSettings.front();
}

int speedStep(Speed speed)
{
    switch (speed) {
    case Speed::Slow:
        return 3;
    case Speed::Fast:
        return 17;
    case Speed::Medium:
        break;
    }
    return 9;
}

QString texts::forceMovable(int load)
{
    return QStringLiteral("Kraft F%1 kann verschoben werden").arg(load);
}

Scene::Scene(const SceneControls &controls)
    : m_c(controls)
{
}

void Scene::setStatus(const QString &text)
{
    m_c.statusBar->showMessage(text);
}

void Scene::showForceButtons(bool show)
{
    const int loads = loadCount();
    for (int j = 1; j <= kMaxLoads; ++j) {
        QPushButton *button = m_c.forceButtons[j];
        if (j > loads) {
            button->hide();
            continue;
        }
        // Button j belongs to force image j, which carries load F(loads + 1 - j);
        // it sits level with that load's row on the load line.
        button->setText(QStringLiteral("F%1").arg(loads + 1 - j));
        const int top = m_c.forceImages[j]->top() + m_figures[j].loadTop.y() + (loadLength() - geometry::buttonHeight) / 2;
        const QRect place = m_c.stage->widgetGeometry(button);
        m_c.stage->setWidgetGeometry(button, QRect(QPoint(place.x(), top), place.size()));
        button->setVisible(show);
    }
}

void Scene::showSpacingControls(bool show)
{
    m_c.spacingLabel->setVisible(show);
    m_c.spacingEdit->setVisible(show);
    m_c.redrawButton->setVisible(show);
}

void Scene::rebuild()
{
    const int loads = loadCount();
    const int loadLineX = m_poleDistance + geometry::figureLeft;
    for (int i = 1; i <= loads; ++i) {
        ForceFigure &f = m_figures[i];
        f.loadTop = {loadLineX, geometry::loadLineTop + (i - 1) * loadLength()};
        f.loadTip = {loadLineX, geometry::loadLineTop + i * loadLength()};
        f.pole = {2 * m_poleDistance + geometry::figureLeft, geometry::poleY};
        f.fourthCorner = {geometry::figureLeft, f.loadTop.y() + f.loadTip.y() - f.pole.y()};
    }
    showForceButtons(false);
    drawInitialScene();
    m_c.measuringLines->hide();
    m_c.train->hide();
    m_c.bridgePhoto->hide();
    m_c.linesOfAction->hide();
    for (int i = 1; i <= loads; ++i)
        m_c.loadArrows[i]->hide();
    m_c.rayCopy->setWidth(loadLineX);
    m_c.rayCopy->setLeft(m_poleDistance + geometry::homeLeft);
}

void Scene::setLoadCount(int count)
{
    m_load = loadSetting(count);
    checkValue(m_c.loadCountGroup, m_load.count);
    rebuild();
}

void Scene::setPoleDistance(int distance)
{
    m_poleDistance = distance;
    checkValue(m_c.poleDistanceGroup, m_poleDistance);
    rebuild();
}

void Scene::setSpeed(Speed speed)
{
    m_speedStep = scene::speedStep(speed);
    m_stepPauseUs = geometry::stepPauseBase / m_speedStep;
    checkValue(m_c.speedGroup, static_cast<int>(speed));
}

void Scene::startUp()
{
    m_load = loadSetting(7);
    m_poleDistance = 60;
    rebuild();
    if (m_c.showAboutBox)
        m_c.showAboutBox();
    setSpeed(Speed::Medium);
}

} // namespace scene
