#pragma once

// The controls of the main window that the scene works on, filled in by the main
// window at start-up. Index 0 of the arrays is unused: loads count from 1 to 11.

#include <QString>

#include <array>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace platform {
class Picture;
class Stage;
} // namespace platform

namespace scene {

inline constexpr int kMaxLoads = 11;

struct SceneControls {
    platform::Stage *stage = nullptr;
    platform::Picture *hauptbild = nullptr; // the bridge photograph
    platform::Picture *Image1 = nullptr;    // the measuring overlay
    platform::Picture *Image4 = nullptr;    // the lines of action
    platform::Picture *zug = nullptr;       // the train drawing
    platform::Picture *vv = nullptr;        // the moving copy of a ray
    std::array<platform::Picture *, kMaxLoads + 1> k{};  // load arrows k1 ... k11
    std::array<platform::Picture *, kMaxLoads + 1> vk{}; // force images vk1 ... vk11
    std::array<QPushButton *, kMaxLoads + 1> buttons{};  // Button1 ... Button11

    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *neu = nullptr;
    QStatusBar *StBar = nullptr;

    // The check marks of the settings menu.
    QAction *N7Krfte1 = nullptr;
    QAction *N9Krfte1 = nullptr;
    QAction *N11Krfte1 = nullptr;
    QAction *ZPA60 = nullptr;
    QAction *ZPA80 = nullptr;
    QAction *ZPA100 = nullptr;
    QAction *vgl = nullptr;
    QAction *vgm = nullptr;
    QAction *vgs = nullptr;

    // Shows the about box modally and returns when it is closed.
    std::function<void()> showAboutBox;
    // Shows an error text in a modal message box and returns when it is closed.
    std::function<void(const QString &)> showError;
};

} // namespace scene
