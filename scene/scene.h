#pragma once

// The construction scene: its state and settings, and one handler per command of
// the construction. Every handler may run nested inside an animation of another
// (the animation wait delivers pending events), so loops fix their bounds when they
// start and every index stays within 1 ... 11.

#include "scene/scenecontrols.h"

#include <array>

namespace platform {
struct PictureMouseEvent;
}

namespace scene {

// The geometry of one load's force figure, in a force image's own pixels:
// P0 the load's upper end, P1 its lower end (arrow tip), P2 the pole, P3 the fourth
// corner of the parallelogram P0 P2 P1 P3.
struct Kraftfigur {
    int x0 = 0, y0 = 0;
    int x1 = 0, y1 = 0;
    int x2 = 0, y2 = 0;
    int x3 = 0, y3 = 0;
};

// The lengths that follow from the number of loads.
struct LoadSetting {
    int anzahl;
    int kraftlaenge;
    int lastabstand;
};
const LoadSetting &loadSetting(int anzahl); // 7, 9 or 11; anything else gives the 7

// Client-pixel geometry of the scene.
namespace geometry {
inline constexpr int homeLeft = 530;       // force images at home
inline constexpr int homeTop = 13;
inline constexpr int loadLineTop = 99;     // P0 of the first row, in force-image pixels
inline constexpr int poleY = 243;          // the pole's height, in force-image pixels
inline constexpr int forceImageWidth = 210;
inline constexpr int shortForceImage = 260; // height of the top third of force images
inline constexpr int tallForceImage = 490;
inline constexpr int arrowTop = 301;       // load arrows hang from the deck here
inline constexpr int arrowLeft = 44;       // left edge of the first load arrow
inline constexpr int arrowShaft = 20;      // shaft's x inside a load arrow
inline constexpr int actionLineLeft = 48;  // first line of action, in Image4 pixels
inline constexpr int actionLineBottom = 241;
inline constexpr int linesTop = 60;        // Image4
inline constexpr int linesHeight = 250;
inline constexpr int stackBase = 400;      // arrow n's slot top is stackBase - n * kraftlaenge
inline constexpr int copyHeight = 395;     // vv
inline constexpr int buttonHeight = 17;
} // namespace geometry

namespace texts {
inline const QString nextTotalForce = QStringLiteral("nächster Schritt:  Gesamtkraft darstellen");
inline const QString nextComponents = QStringLiteral("nächster Schritt:  Teilkräfte darstellen");
inline const QString nextParallelograms = QStringLiteral("nächster Schritt:  Kräfteparallelogramme herstellen");
inline const QString nextMoveForces = QStringLiteral("nächster Schritt:  Einzelkräfte wieder an die Brücke schieben");
inline const QString measuringLines = QStringLiteral("Messlinien können mit der linken Maustaste vertikal verschoben werden");
inline const QString spacingBelowOne = QStringLiteral("Der Abstand muss mindestens 1 sein.");
QString forceMovable(int load); // "Kraft F<load> kann verschoben werden"
} // namespace texts

class Scene {
public:
    explicit Scene(const SceneControls &controls);
    Scene(const Scene &) = delete;
    Scene &operator=(const Scene &) = delete;

    // Settings and state. All lengths in pixels.
    int anzahl = 7;       // number of loads: 7, 9 or 11
    int kraftlaenge = 41; // drawn length of one load and height of its row
    int lastabstand = 68; // spacing of the loads on the bridge
    int zpa = 60;         // pole distance
    int vg = 9;           // speed: step of the fast moves, divisor of schrittpause
    int schrittpause = 0; // microseconds after each one-pixel step
    int messabstand = 0;  // spacing of the measuring lines
    bool ziehen = false;       // a force image is being dragged
    bool linienziehen = false; // the measuring overlay is being dragged
    int startx = 0;            // press point of a drag, in the pressed picture's pixels
    int starty = 0;
    std::array<platform::Picture *, kMaxLoads + 1> k{};
    std::array<platform::Picture *, kMaxLoads + 1> vk{};
    std::array<QPushButton *, kMaxLoads + 1> fknopf{};
    std::array<Kraftfigur, kMaxLoads + 1> figur{};

    const SceneControls &controls() const { return m_c; }

    // Helpers.
    void knoepfe(bool show);
    void messanzeige(bool show);
    void neuaufbau();
    void grundbild();

    // The start-up routine, run once at the main window's first activation.
    void FormActivate();

    // Settings commands.
    void N7Krfte1Click();
    void N9Krfte1Click();
    void N11Krfte1Click();
    void ZPA60Click();
    void ZPA80Click();
    void ZPA100Click();
    void vglClick();
    void vgmClick();
    void vgsClick();

    // Construction commands.
    void ausgangszustClick();
    void vektorenzusammenClick();
    void teilkraefteClick();
    void krparalClick();
    void kr_verschClick();
    void ButtonClick(int j); // Button1Click ... Button11Click
    void linienClick();
    void neuClick();

    // Dragging a force image (i = 1 ... 11) and the measuring overlay.
    bool treffer(int i, int X, int Y) const;
    void ziehe(int i, int X, int Y);
    void vkMouseDown(int i, const platform::PictureMouseEvent &event);
    void vkMouseMove(int i, const platform::PictureMouseEvent &event);
    void vkMouseUp(int i, const platform::PictureMouseEvent &event);
    void Image1MouseDown(const platform::PictureMouseEvent &event);
    void Image1MouseMove(const platform::PictureMouseEvent &event);
    void Image1MouseUp(const platform::PictureMouseEvent &event);

private:
    void setLoads(int loads);
    void setPoleDistance(int distance);
    void setStatus(const QString &text);

    // The four moves of a load arrow during "Gesamtkraft".
    void schnellrechts(platform::Picture &c, int rand);
    void langsamrechts(platform::Picture &c, int zielX);
    void hoch(platform::Picture &c, int n);
    void runter(platform::Picture &c, int n);

    SceneControls m_c;
};

} // namespace scene
