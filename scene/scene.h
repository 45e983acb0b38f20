#pragma once

// The construction scene: its state and settings, and one handler per command of
// the construction. Every handler may run nested inside an animation of another
// (the step wait delivers pending events), so loops fix their bounds when they
// start and every index stays within 1 ... 11.

#include "scene/loadsandpole.h"
#include "scene/scenecontrols.h"

#include <QCoreApplication>
#include <QPoint>

#include <array>

namespace platform {
struct PictureMouseEvent;
}

namespace scene {

// The geometry of one load's force figure, in its force image's own pixels:
// the load runs down from loadTop to loadTip (the arrow's tip), its two
// components join these ends to the pole, and fourthCorner completes the
// parallelogram loadTop, pole, loadTip, fourthCorner.
struct ForceFigure {
    QPoint loadTop;
    QPoint loadTip;
    QPoint pole;
    QPoint fourthCorner;
};

// The lengths, in pixels, that follow from the number of loads.
struct LoadSetting {
    int count;   // 7, 9 or 11
    int length;  // drawn length of one load and height of its row on the load line
    int spacing; // distance between neighbouring loads on the bridge
};
const LoadSetting &loadSetting(int count); // 7, 9 or 11; any other count gives the 7

enum class Speed { Slow, Medium, Fast };
int speedStep(Speed speed); // pixels per step of the fast moves: 3, 9 or 17

// Client-pixel geometry of the scene.
namespace geometry {
inline constexpr int homeLeft = 530;       // force images at home
inline constexpr int homeTop = 13;
inline constexpr int loadLineTop = 99;     // the top load's upper end, in force-image pixels
inline constexpr int poleY = 243;          // the pole's height, in force-image pixels
inline constexpr int figureLeft = 5;       // the fourth corners' x, in force-image pixels
inline constexpr int forceImageWidth = 210;
inline constexpr int shortForceImage = 260; // height of the force images of the top third
inline constexpr int tallForceImage = 490;
inline constexpr int arrowTop = 301;       // load arrows hang from the deck here
inline constexpr int arrowLeft = 44;       // left edge of the first load arrow
inline constexpr int arrowShaft = 20;      // shaft's x inside a load arrow
inline constexpr int actionLineLeft = 48;  // first line of action, in linesOfAction pixels
inline constexpr int actionLineBottom = 241;
inline constexpr int linesTop = 60;        // linesOfAction
inline constexpr int linesHeight = 250;
inline constexpr int stackBase = 400;      // arrow n's slot top is stackBase - n * load length
inline constexpr int copyHeight = 395;     // rayCopy
inline constexpr int buttonHeight = 17;
inline constexpr int hitTolerance = 6;     // a press this close to a load line grabs the figure
inline constexpr int stepPauseBase = 5000; // microseconds; divided by the speed step
inline constexpr int fitTolerance = 1;      // a piece fits when its rise is this close to the polygon's
inline constexpr int snapReach = 4;         // a drop this close, each way, to a fitting place snaps there
inline constexpr int deckClearance = 15;    // the demonstrated arch's lowest suspension point above the deck (arrowTop)
} // namespace geometry

// The texts the scene shows, in German; each is translated when it is read, so a
// status shown before the language changes can be shown again in the new one.
namespace texts {
inline constexpr char context[] = "scene::texts"; // the translation context of these texts
struct Text {
    const char *source; // German, UTF-8
    QString translated() const { return QCoreApplication::translate(context, source); }
    operator QString() const { return translated(); }
};
inline constexpr Text nextTotalForce{QT_TRANSLATE_NOOP("scene::texts", "nächster Schritt:  Gesamtkraft darstellen")};
inline constexpr Text nextComponents{QT_TRANSLATE_NOOP("scene::texts", "nächster Schritt:  Teilkräfte darstellen")};
inline constexpr Text nextParallelograms{QT_TRANSLATE_NOOP("scene::texts", "nächster Schritt:  Kräfteparallelogramme herstellen")};
inline constexpr Text nextMoveForces{
    QT_TRANSLATE_NOOP("scene::texts", "nächster Schritt:  Einzelkräfte wieder an die Brücke schieben")};
inline constexpr Text measuringLines{
    QT_TRANSLATE_NOOP("scene::texts", "Messlinien können mit der linken Maustaste vertikal verschoben werden")};
inline constexpr Text spacingBelowOne{QT_TRANSLATE_NOOP("scene::texts", "Der Abstand muss mindestens 1 sein.")};
QString forceMovable(int load); // "Kraft F<load> kann verschoben werden"

// "<fitting> von <pieces> Bogenstücken passen." and
// "Der Bogen ist geschlossen: alle <pieces> Bogenstücke passen."
QString piecesFit(int fitting, int pieces);
QString archClosed(int pieces);

// The status the scene shows, kept so that it can be rendered again: a text,
// forceMovable(load) when load > 0, or the count of fitting arch pieces when
// pieces > 0 (archClosed when all of them fit).
struct Status {
    Status() = default;
    Status(Text shown) : text(shown) {}
    explicit Status(int movableLoad) : load(movableLoad) {}
    static Status fittingPieces(int fitting, int pieces)
    {
        Status status;
        status.fitting = fitting;
        status.pieces = pieces;
        return status;
    }
    QString translated() const;

    Text text{nullptr};
    int load = 0;
    int fitting = 0;
    int pieces = 0;
};
} // namespace texts

class Scene {
public:
    explicit Scene(const SceneControls &controls);
    Scene(const Scene &) = delete;
    Scene &operator=(const Scene &) = delete;

    // State, read-only from outside. Lengths in pixels.
    int loadCount() const { return m_load.count; }
    int loadLength() const { return m_load.length; } // of a load of weight 1.0
    int loadSpacing() const { return m_load.spacing; }
    int poleDistance() const { return m_poleDistance; }
    Speed speed() const { return m_speed; }
    int speedStep() const { return m_speedStep; }
    int stepPauseUs() const { return m_stepPauseUs; } // after each one-pixel step
    int lineSpacing() const { return m_lineSpacing; } // of the measuring lines
    bool draggingFigure() const { return m_draggingFigure; }
    bool draggingLines() const { return m_draggingLines; }
    QPoint dragStart() const { return m_dragStart; } // press point, in the pressed picture's pixels
    // In each force image's own pixels.
    const std::array<ForceFigure, kMaxLoads + 1> &figures() const { return m_figures; }
    const std::array<platform::Picture *, kMaxLoads + 1> &loadArrows() const { return m_c.loadArrows; }
    const std::array<platform::Picture *, kMaxLoads + 1> &forceImages() const { return m_c.forceImages; }
    const std::array<QPushButton *, kMaxLoads + 1> &forceButtons() const { return m_c.forceButtons; }
    const SceneControls &controls() const { return m_c; }

    // Unequal loads and a free pole (loadsandpole.cpp). A new load count from the
    // settings menu makes the loads equal again; the pole keeps its height.
    const LoadWeights &weights() const { return m_weights; }
    const LoadLengths &loadLengths() const { return m_lengths; } // by load number
    int poleHeight() const { return m_poleHeight; }
    const QRect &forceImageHome(int i) const { return m_imageHomes[i]; } // i = 1 ... 11
    LoadsAndPole loadsAndPole() const;
    // Applies like a change of the settings: the drawing area is blanked and
    // settingsChanged is called.
    void setLoadsAndPole(const LoadsAndPole &setup);


    // Shows the current status text again, in the language now chosen.
    void retranslateStatus();

    // The start-up routine, run once: when the main window first becomes active,
    // or a moment after it was shown if it has not become active by then. Sets the
    // default settings through setLoadsAndPole and setSpeed, like any other change.
    void startUp();
    // What the drawing area shows until the start-up routine has run: its
    // background and an empty status bar. Hides every picture, the force buttons
    // and the measuring controls where they are, moving and drawing nothing.
    void hideEverything();

    // Settings: each calls settingsChanged; a new load count or pole distance
    // rebuilds the (blank) scene.
    void setLoadCount(int count); // 7, 9 or 11
    void setPoleDistance(int distance);
    void setSpeed(Speed speed);

    // Construction commands.
    void showInitialScene();
    void animateTotalForce();
    void drawComponents();
    void animateParallelograms();
    void startMovingForces();
    void bringForceToFront(int j); // force button j = 1 ... 11
    void drawMeasuringLines();

    // Dragging a force image (i = 1 ... 11) and the measuring overlay.
    bool hitsLoad(int i, QPoint point) const; // point in force image i's pixels
    void figurePressed(int i, const platform::PictureMouseEvent &event);
    void figureMoved(int i, const platform::PictureMouseEvent &event);
    void figureReleased(int i, const platform::PictureMouseEvent &event);
    void linesPressed(const platform::PictureMouseEvent &event);
    void linesMoved(const platform::PictureMouseEvent &event);
    void linesReleased(const platform::PictureMouseEvent &event);

    // The arch on the bridge (archfit.cpp, demonstration.cpp). Load n = 1 ... loadCount
    // counts from the left on the bridge and is carried by force image loadCount + 1 - n;
    // arch piece n joins loads n and n + 1. A figure's place is its force image's
    // top-left corner; its suspension point is where its load line starts (loadTop).
    void setFeedback(bool on); // feedback while moving the forces; off clears the marks; calls settingsChanged
    bool feedback() const { return m_feedback; }
    int lineOfActionX(int load) const; // client x of load n's line of action on the bridge
    QPoint figurePlace(int load) const;
    // How far load n + 1's suspension point lies below load n's when piece n follows
    // the force polygon: spacing x the shared ray's vertical extent / pole distance,
    // to the nearest pixel (halves away from zero).
    int pieceRise(int piece) const;
    // The fit test: both figures on their lines of action, and load n + 1's suspension
    // point within fitTolerance of pieceRise(n) below load n's.
    bool pieceFits(int piece, QPoint leftPlace, QPoint rightPlace) const;
    bool pieceFits(int piece) const; // the figures where they are now
    int fittingPieces() const;
    void demonstrateArch(); // "Bogen vorführen"

private:
    void rebuild();
    void drawInitialScene();
    void showForceButtons(bool show);
    void showSpacingControls(bool show);
    void dragFigure(int i, QPoint point);
    void setStatus(texts::Status status);

    // Every command that changes the scene calls this first: it takes the marks off
    // and counts the change, so the demonstration sees a command chosen inside it.
    void sceneChanged();
    bool onLineOfAction(int load, QPoint place) const;
    void giveFeedback(int i); // force image i has been dropped
    void snapFigure(int i);
    int markFittingPieces(); // returns their number
    void showFitStatus(int fitting);
    bool moveFigureTo(int i, QPoint place, int changes);

    // The four moves of a load arrow during "Gesamtkraft".
    void slideRightFast(platform::Picture &arrow, int edge);
    void slideRightSlowly(platform::Picture &arrow, int targetLeft);
    void riseToSlot(platform::Picture &arrow, int n);
    void sinkToSlot(platform::Picture &arrow, int n);

    const SceneControls m_c;
    LoadSetting m_load = loadSetting(7);
    int m_poleDistance = 60;
    int m_poleHeight = 0;
    LoadWeights m_weights = equalWeights();
    LoadLengths m_lengths{};
    std::array<QRect, kMaxLoads + 1> m_imageHomes{};
    Speed m_speed = Speed::Medium;
    int m_speedStep = scene::speedStep(m_speed);
    int m_stepPauseUs = geometry::stepPauseBase / m_speedStep;
    int m_lineSpacing = 0;
    bool m_draggingFigure = false;
    bool m_draggingLines = false;
    QPoint m_dragStart;
    texts::Status m_status;
    texts::Status m_stepStatus; // the text the last step command set, which a settings change keeps
    std::array<ForceFigure, kMaxLoads + 1> m_figures{};

    // The construction steps run since the scene was last drawn afresh, in order.
    enum class Progress { None, TotalForce, Components, Parallelograms };
    Progress m_progress = Progress::None;
    bool m_forceButtonsShown = false;
    bool m_feedback = false;
    int m_sceneChanges = 0;
};

} // namespace scene
