#pragma once

// The controls of the drawing area that the scene works on, filled in when the
// drawing area is built, and the window's services the scene calls. Index 0 of the arrays is unused: loads count from
// 1 to 11.

#include "scene/fromstatics.h"

#include <QString>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace drawing {
class Picture;
class Stage;
} // namespace drawing

namespace scene {

namespace geometry {
// The force buttons, client pixels: they stand in one column, each at a top the
// scene chooses.
inline constexpr int forceButtonLeft = 744;
inline constexpr int forceButtonWidth = 33;
inline constexpr int buttonHeight = 17;
// "Tafel": high enough for a fingertip.
inline constexpr int boardButtonHeight = 24;
} // namespace geometry

struct SceneControls {
    drawing::Stage *stage = nullptr;
    drawing::Picture *bridgePhoto = nullptr;
    drawing::Picture *measuringLines = nullptr; // the see-through overlay of measuring lines
    drawing::Picture *linesOfAction = nullptr;
    drawing::Picture *train = nullptr;
    drawing::Picture *rayCopy = nullptr; // the moving copy of a lower ray
    // See-through marks on the fitting arch pieces, above the other pictures; it
    // lets the mouse through to the figures beneath it.
    drawing::Picture *archMarks = nullptr;
    // See-through: the finished arch ("Bogen zeigen") above the figures, in the
    // saved and printed picture too; it lets the mouse through. Hidden unless
    // the arch is shown.
    drawing::Picture *finishedArch = nullptr;
    // See-through: a load case ("Lastfall …") over the construction, in the saved
    // and printed picture too; it lets the mouse through. Hidden unless a case is shown.
    drawing::Picture *loadCase = nullptr;
    // See-through labels of forces and dimensions, above every other picture
    // while they are shown; it lets the mouse through. Hidden unless the values
    // are shown.
    drawing::Picture *valueLabels = nullptr;
    std::array<drawing::Picture *, kMaxLoads + 1> loadArrows{};
    std::array<drawing::Picture *, kMaxLoads + 1> forceImages{};
    std::array<QPushButton *, kMaxLoads + 1> forceButtons{};

    QLabel *spacingLabel = nullptr;
    QLineEdit *spacingEdit = nullptr;
    QPushButton *redrawButton = nullptr;
    QStatusBar *statusBar = nullptr;

    // Opens the about box modally and returns at once; `closed` runs when the box
    // has been closed.
    std::function<void(std::function<void()> closed)> showAboutBox;
    // Opens a modal message box with an error text and returns at once.
    std::function<void(const QString &)> showError;
    // Called after every change of the scene's settings (load count, weights, pole,
    // speed, feedback), the start-up routine's defaults included; the scene's
    // accessors already give the new values.
    std::function<void()> settingsChanged;
    // Called after anything that can change Scene::values(): each construction
    // step, a figure's drop, a figure's arrival in "Bogen vorführen", a change of
    // the settings or scales, and showing the values. Never once per pixel of an
    // animation.
    std::function<void()> valuesChanged;
    // Called when an animation starts while none runs, and when the last one ends.
    std::function<void()> animationChanged;
};

} // namespace scene
