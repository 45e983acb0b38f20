#pragma once

// The scene kept for later: what "Rückgängig", "Wiederholen" and "Neu beginnen"
// put back.

#include "drawing/stage.h"
#include "scene/scene.h"

#include <QRect>
#include <QString>

#include <array>

namespace scene {

struct Scene::Snapshot {
    drawing::Stage::Snapshot stage;

    // The settings.
    Construction construction;
    Speed speed = Speed::Medium;
    bool feedback = false;
    Scales scales;

    // How the scene goes on from here.
    Progress progress = Progress::None;
    int lineSpacing = 0;
    bool measuringLinesDrawn = false;
    bool forceButtonsShown = false;
    int frontFigure = 0;
    texts::Status status;
    bool statusShown = false; // an empty status bar shows no status at all

    // The controls the scene shows, hides, moves and labels. The spacing caption
    // and "neu zeichnen" keep the places the window gives them.
    struct Button {
        bool shown = false;
        QRect place; // drawing pixels
        QString text;
    };
    std::array<Button, kMaxLoads + 1> forceButtons{};
    bool spacingShown = false;
    QString spacingText;
};

} // namespace scene
