// "Kräfte und Maße": the scales, the values of what the drawing shows, and the
// labels that write them into the drawing while they are shown.

#include "scene/scene.h"

#include "drawing/picture.h"
#include "scene/valuelabels.h"

#include <QPushButton>

#include <algorithm>

namespace scene {

void Scene::setScales(const Scales &scales)
{
    endLoadCase();
    m_scales.kilonewtonsPerLoad
        = std::clamp(scales.kilonewtonsPerLoad, limits::minKilonewtonsPerLoad, limits::maxKilonewtonsPerLoad);
    m_scales.spanMetres = std::clamp(scales.spanMetres, limits::minSpanMetres, limits::maxSpanMetres);
    reportSettings();
    valuesMayHaveChanged();
}

void Scene::setValuesShown(bool on)
{
    m_valuesShown = on;
    fitMeasuringOverlay();
    reportSettings();
    valuesMayHaveChanged();
}

// The figures count once "Teilkräfte" has drawn them: empty force images carry
// no arch, even when one has been dragged onto its line of action.
ForceValues Scene::values() const
{
    DrawnSoFar drawn;
    drawn.components = m_progress == Progress::Components || m_progress == Progress::Parallelograms;
    if (drawn.components && m_c.forceImages[1]->isVisible())
        drawn.figures = figurePlaces();
    return ForceValues(m_construction, m_scales, drawn);
}

void Scene::valuesMayHaveChanged()
{
    if (m_c.valuesChanged)
        m_c.valuesChanged();
    // The finished arch first: the labels keep clear of it.
    showFinishedArch();
    showValueLabels();
}

void Scene::showValueLabels()
{
    drawing::Picture *labels = m_c.valueLabels;
    if (!labels)
        return;
    // A blank drawing area (after a change of the settings) has nothing to label.
    // During a task the scale bars show whether the values are shown or not.
    if ((!m_valuesShown && !m_numbersHidden) || !m_c.bridgePhoto->isVisible()) {
        if (labels->isVisible())
            labels->hide();
        return;
    }
    const ForceValues shown = values();
    ValueLabelInput input{m_construction, shown};
    input.componentsDrawn = shown.thrust.has_value();
    input.figuresShown = input.componentsDrawn && m_c.forceImages[1]->isVisible();
    if (input.figuresShown)
        input.places = figurePlaces();
    input.photo = m_c.bridgePhoto->geometry();
    if (m_measuringLinesDrawn && m_c.measuringLines->isVisible())
        input.measuringLines = m_c.measuringLines->geometry();
    input.lineSpacing = m_lineSpacing;
    input.arrowsOnBridge = m_progress == Progress::None && m_c.loadArrows[1]->isVisible();
    input.forceButtonsShown = m_c.forceButtons[1] && m_c.forceButtons[1]->isVisible();
    input.riseShownByTheArch = m_c.finishedArch && m_c.finishedArch->isVisible();
    input.board = m_board;
    // The labels keep clear of the construction as it is drawn now.
    input.scaleBarsOnly = m_numbersHidden;
    input.drawn = drawnBeneathLabels(*m_c.stage, *labels, *m_c.bridgePhoto, *m_c.train,
                                     input.measuringLines ? m_c.measuringLines : nullptr, m_lineSpacing, m_board);

    drawing::Canvas &canvas = labels->canvas();
    canvas.setBoard(m_board);
    canvas.fillWhite();
    drawValueLabels(canvas, input);
    labels->show();
    labels->bringToFront();
}

} // namespace scene
