// The scene's state, the settings commands, the rebuild after a settings change,
// and the start-up routine that shows the about box.

#include "scene/scene.h"

#include "drawing/picture.h"
#include "drawing/stage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace scene {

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
    return QCoreApplication::translate("scene::texts", "Kraft F%1 kann verschoben werden").arg(load);
}

QString texts::Status::translated() const
{
    if (load > 0)
        return forceMovable(load);
    if (picked > 0)
        return figurePicked(picked);
    if (picked < 0)
        return linesPicked.translated();
    if (pieces > 0 && cable)
        return fitting == pieces ? cableClosed(pieces) : cablePiecesFit(fitting, pieces);
    if (pieces > 0)
        return fitting == pieces ? archClosed(pieces) : piecesFit(fitting, pieces);
    return text.source ? text.translated() : QString();
}

Scene::Scene(const SceneControls &controls)
    : m_c(controls)
{
}

void Scene::setStatus(texts::Status status)
{
    m_status = status;
    // A plain text is a step's; the others speak of the figures in the drawing.
    if (status.load == 0 && status.pieces == 0 && status.picked == 0)
        m_stepStatus = status;
    m_c.statusBar->showMessage(status.translated());
}

void Scene::retranslateStatus()
{
    // Only a status the scene set and that is still shown.
    if (!m_c.statusBar->currentMessage().isEmpty())
        m_c.statusBar->showMessage(m_status.translated());
    showValueLabels();
    showFinishedArch();
}

std::array<int, kMaxLoads + 1> Scene::forceButtonLevels() const
{
    std::array<int, kMaxLoads + 1> levels{};
    for (int j = 1; j <= loadCount(); ++j) {
        const ForceFigure &f = m_construction.figure(j);
        levels[j] = m_c.forceImages[j]->top() + f.loadTop.y() + (f.loadTip.y() - f.loadTop.y() - forceButtonHeight()) / 2;
    }
    return levels;
}

std::array<int, kMaxLoads + 1> Scene::forceButtonTops() const
{
    return buttonTops(forceButtonLevels(), loadCount(), forceButtonHeight());
}

// Button j belongs to force image j and stands level with its load's row on the
// load line where that image lies now, if the buttons all have room there inside
// the drawing area; else as near it as buttonTops allows.
void Scene::showForceButtons(bool show)
{
    m_forceButtonsShown = show;
    if (!show)
        m_frontFigure = 0;
    const int loads = loadCount();
    const std::array<int, kMaxLoads + 1> tops = forceButtonTops();
    for (int j = 1; j <= kMaxLoads; ++j) {
        QPushButton *button = m_c.forceButtons[j];
        if (j > loads) {
            button->hide();
            continue;
        }
        button->setText(QStringLiteral("F%1").arg(m_construction.loadOfImage(j)));
        const QRect place = m_c.stage->widgetGeometry(button);
        m_c.stage->setWidgetGeometry(button, QRect(place.x(), tops[j], place.width(), forceButtonHeight()));
        button->setVisible(show);
    }
}

void Scene::showSpacingControls(bool show)
{
    m_c.spacingLabel->setVisible(show);
    m_c.spacingEdit->setVisible(show);
    m_c.redrawButton->setVisible(show);
}

void Scene::applySettings(const LoadsAndPole &settings)
{
    endLoadCase();
    m_construction = Construction(settings);
    reportSettings();
    rebuild();
    valuesMayHaveChanged();
}

void Scene::reportSettings() const
{
    if (m_c.settingsChanged)
        m_c.settingsChanged();
}

void Scene::rebuild()
{
    const int loads = m_construction.count();
    showForceButtons(false);
    drawInitialScene();
    m_c.measuringLines->hide();
    m_c.train->hide();
    m_c.bridgePhoto->hide();
    m_c.linesOfAction->hide();
    for (int i = 1; i <= loads; ++i)
        m_c.loadArrows[i]->hide();
    m_c.rayCopy->setWidth(rayCopyWidth());
    m_c.rayCopy->setLeft(geometry::homeLeft + (m_construction.cable() ? 0 : m_construction.poleDistance()));
    // The figures a status spoke of (a load to move, the fitting arch pieces) are
    // gone: the status goes back to the last step's text, or to none.
    if (m_status.load != 0 || m_status.pieces != 0) {
        m_status = m_stepStatus;
        if (m_status.text.source)
            m_c.statusBar->showMessage(m_status.translated());
        else
            m_c.statusBar->clearMessage();
    }
}

void Scene::setLoadCount(int count)
{
    LoadsAndPole settings = loadsAndPole();
    settings.count = count;
    settings.weights = equalWeights();
    applySettings(fittingSettings(settings));
}

void Scene::setPoleDistance(int distance)
{
    LoadsAndPole settings = loadsAndPole();
    settings.poleDistance = distance;
    applySettings(fittingSettings(settings));
}

void Scene::setSpeed(Speed speed)
{
    endLoadCase();
    m_speed = speed;
    reportSettings();
}

void Scene::hideEverything()
{
    for (drawing::Picture *picture : m_c.stage->stackingOrder())
        picture->hide();
    for (int j = 1; j <= kMaxLoads; ++j)
        m_c.forceButtons[j]->hide();
    showSpacingControls(false);
    m_c.statusBar->clearMessage();
}

void Scene::startUp(std::function<void()> done)
{
    setLoadsAndPole(LoadsAndPole{}); // the default settings
    auto afterAboutBox = [this, done = std::move(done)] {
        setSpeed(Speed::Medium);
        if (done)
            done();
    };
    if (m_c.showAboutBox)
        m_c.showAboutBox(std::move(afterAboutBox));
    else
        afterAboutBox();
}

} // namespace scene
