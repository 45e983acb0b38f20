#pragma once

// The construction scene: its state and settings, and one handler per command of
// the construction. The animations are routines that the scene's scheduler runs
// step by step (animation/scheduler.h); any command may be chosen while one waits
// between two steps. It runs then, to its end, and an animation that it starts goes
// on top of the scheduler's stack: the one below goes on when that has ended, with
// whatever the command left. So loops fix their bounds when they start, every index
// stays within 1 ... 11, and a routine reads afresh after each wait what a command
// may have changed.

#include "scene/fromstatics.h"
#include "scene/scenecontrols.h"
#include "statics/loadcase.h"

#include "animation/scheduler.h"

#include <QColor>
#include <QCoreApplication>
#include <QPoint>

#include <array>
#include <functional>
#include <optional>

namespace drawing {
struct PictureMouseEvent;
}
namespace statics {
struct Lesson;
}

namespace scene {

enum class Speed { Slow, Medium, Fast };

// The finished arch's lines and the plate of its rise's label ("Bogen zeigen").
inline constexpr QRgb finishedArchColor = qRgb(200, 0, 90);
inline constexpr QRgb finishedArchPlateColor = qRgb(255, 250, 230);
// The finished cable, its hangers and backstays (in tension); its towers, in
// compression, take the arch's colour.
inline constexpr QRgb finishedCableColor = qRgb(0, 90, 200);
int speedStep(Speed speed); // pixels per step of the fast moves: 3, 9 or 17
// A load case ("Lastfall …"): its loads, thrust line, eccentricities, moments and force polygon.
inline constexpr QRgb loadCaseColor = qRgb(0, 130, 60);

// Places and sizes of the scene's pictures and controls, and the reach of the
// mouse, in client pixels unless said otherwise. The construction's own places
// are in construction.h, the force buttons' in scenecontrols.h.
namespace geometry {
inline constexpr int actionLineBottom = 241; // lower end of the lines of action, in linesOfAction's pixels
inline constexpr int linesTop = 60;          // linesOfAction's top and height
inline constexpr int linesHeight = 250;
inline constexpr int copyHeight = 395;       // rayCopy's least height
inline constexpr int stepPauseBase = 5000;   // microseconds; divided by the speed step
inline constexpr int trainStepBase = 3600000; // "Zug fahren lassen": microseconds per load spacing, divided by the speed step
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
// "Tafel": what to tap after picking a figure or the measuring lines.
QString figurePicked(int load); // "F<load> gewählt: auf ihre Wirkungslinie tippen"
inline constexpr Text linesPicked{QT_TRANSLATE_NOOP("scene::texts", "Messlinien gewählt: auf die neue Höhe tippen")};
// While a load case is shown.
inline constexpr Text threeHinges{QT_TRANSLATE_NOOP(
    "scene::texts", "Drei Gelenke (an beiden Auflagern und in der Mitte) machen den Bogen statisch bestimmt: dort ist e = 0, "
                    "und Lasten auf den Auflagern gehen direkt in sie.")};

// "<fitting> von <pieces> Bogenstücken passen." and
// "Der Bogen ist geschlossen: alle <pieces> Bogenstücke passen."
QString piecesFit(int fitting, int pieces);
QString archClosed(int pieces);
// The same for the hanging cable: "<fitting> von <pieces> Seilstücken passen.",
// "Das Seil ist geschlossen: alle <pieces> Seilstücke passen."
QString cablePiecesFit(int fitting, int pieces);
QString cableClosed(int pieces);

// The status the scene shows, kept so that it can be rendered again: a text,
// forceMovable(load) when load > 0, or the count of fitting arch pieces when
// pieces > 0 (archClosed when all of them fit).
struct Status {
    Status() = default;
    Status(Text shown) : text(shown) {}
    explicit Status(int movableLoad) : load(movableLoad) {}
    static Status fittingPieces(int fitting, int pieces, bool cable = false)
    {
        Status status;
        status.fitting = fitting;
        status.pieces = pieces;
        status.cable = cable;
        return status;
    }
    QString translated() const;

    Text text{nullptr};
    int load = 0;
    int picked = 0; // on the board: figurePicked(picked) when > 0; -1 for linesPicked
    int fitting = 0;
    int pieces = 0;
    bool cable = false; // the pieces are the hanging cable's
};
} // namespace texts

class Scene {
public:
    explicit Scene(const SceneControls &controls);
    Scene(const Scene &) = delete;
    Scene &operator=(const Scene &) = delete;

    // The geometry that follows from the settings, rebuilt with every change of
    // them; and shorthands for what callers read most.
    const Construction &construction() const { return m_construction; }
    int loadCount() const { return m_construction.count(); }
    int loadLength() const { return m_construction.equalLength(); } // each load's when all weigh alike
    int loadSpacing() const { return m_construction.spacing(); }
    int poleDistance() const { return m_construction.poleDistance(); }

    // State, read-only from outside. Lengths in pixels.
    Speed speed() const { return m_speed; }
    int speedStep() const { return scene::speedStep(m_speed); }
    int stepPauseUs() const { return geometry::stepPauseBase / speedStep(); } // after each one-pixel step
    int lineSpacing() const { return m_lineSpacing; } // of the measuring lines
    bool draggingFigure() const { return m_draggingFigure; }
    bool draggingLines() const { return m_draggingLines; }
    QPoint dragStart() const { return m_dragStart; } // press point, in the pressed picture's pixels
    const std::array<drawing::Picture *, kMaxLoads + 1> &loadArrows() const { return m_c.loadArrows; }
    const std::array<drawing::Picture *, kMaxLoads + 1> &forceImages() const { return m_c.forceImages; }
    const std::array<QPushButton *, kMaxLoads + 1> &forceButtons() const { return m_c.forceButtons; }
    // Client tops for force buttons 1 ... loadCount() with the force images where
    // they lie now (index 0 and those beyond the count unused): each button's level,
    // centred on its load's row, and where "Kräfte verschieben" puts the buttons,
    // those levels as buttonTops keeps them inside and apart.
    std::array<int, kMaxLoads + 1> forceButtonLevels() const;
    std::array<int, kMaxLoads + 1> forceButtonTops() const;
    const SceneControls &controls() const { return m_c; }

    // Unequal loads and a free pole (loadsandpole.cpp). A new load count from the
    // settings menu makes the loads equal again; the pole keeps its height.
    LoadsAndPole loadsAndPole() const;
    // Applies like a change of the settings: the drawing area is blanked and
    // settingsChanged is called. Unlike the menu's settings it also empties the
    // status bar, as the start-up routine leaves it.
    void setLoadsAndPole(const LoadsAndPole &setup);

    // Shows the current status text, and the value labels when they are shown,
    // again in the language now chosen.
    void retranslateStatus();

    // The start-up routine, run once: when the main window first becomes active,
    // or a moment after it was shown if it has not become active by then. Sets the
    // default settings through setLoadsAndPole and setSpeed, like any other change:
    // the loads and the pole before the about box, the speed once it has been
    // closed, and then `done`.
    void startUp(std::function<void()> done = {});
    // What the drawing area shows until the start-up routine has run: its
    // background and an empty status bar. Hides every picture, the force buttons
    // and the measuring controls where they are, moving and drawing nothing.
    void hideEverything();

    // Settings: each calls settingsChanged; a new load count or pole distance
    // rebuilds the (blank) scene. Where the pole's height and the weights kept
    // from before would not let the arch fit, they give way (fittingSettings).
    void setLoadCount(int count); // 7, 9 or 11
    void setPoleDistance(int distance);
    void setSpeed(Speed speed);

    // Forces and dimensions in numbers ("Kräfte und Maße", scenevalues.cpp).
    // The scales turn the drawing's pixels into kN and m; scales outside their
    // limits are clamped. Showing the values draws their labels into the
    // valueLabels picture; off, that picture stays hidden and nothing of it is
    // drawn. Both call settingsChanged and valuesChanged, and neither blanks the
    // drawing.
    void setScales(const Scales &scales);
    Scales scales() const { return m_scales; }
    void setValuesShown(bool on);
    bool valuesShown() const { return m_valuesShown; }
    // The numbers of what the drawing shows now: the components once "Teilkräfte"
    // has drawn them; the figures' places while the figures are drawn and shown.
    ForceValues values() const;

    // Construction commands. The three animations ("Gesamtkraft",
    // "Kräfteparallelogramme", "Bogen vorführen") return after their first step;
    // scheduler() runs the rest from the event loop.
    void showInitialScene();
    void animateTotalForce();
    void drawComponents();
    void animateParallelograms();
    void startMovingForces();
    void bringForceToFront(int j); // force button j = 1 ... 11
    // The force image the learner works on in "Kräfte verschieben": the one last
    // brought to the front with its button or pressed to be dragged since the
    // force buttons were shown; 0 when there is none.
    int frontFigure() const { return m_frontFigure; }
    // Moves the front figure by `offset` pixels (the arrow keys), and gives the
    // feedback a drop there would give. Its snap is not made when it would take
    // the figure back to where it stood or behind that, against the move, so that
    // one-pixel steps can leave a fitting place as well as reach it. Moves nothing
    // and returns false outside "Kräfte verschieben", without a front figure or
    // while a drag is held.
    bool nudgeFrontFigure(QPoint offset);
    void drawMeasuringLines();
    // Whether "Messlinien" is the step shown: its spacing controls show exactly
    // then (every other step hides them). Otherwise lines that the overlay still
    // holds are left from an earlier step.
    bool measuringLinesStepShown() const;

    // Dragging a force image (i = 1 ... 11) and the measuring overlay.
    void figurePressed(int i, const drawing::PictureMouseEvent &event);
    void figureMoved(int i, const drawing::PictureMouseEvent &event);
    void figureReleased(int i, const drawing::PictureMouseEvent &event);
    void linesPressed(const drawing::PictureMouseEvent &event);
    void linesMoved(const drawing::PictureMouseEvent &event);
    void linesReleased(const drawing::PictureMouseEvent &event);

    // The arch on the bridge (archfit.cpp, demonstration.cpp), with the figures
    // where they are now; Construction has the geometry and the fit test.
    void setFeedback(bool on); // feedback while moving the forces; off clears the marks; calls settingsChanged
    bool feedback() const { return m_feedback; }
    QPoint figurePlace(int load) const; // load n's force image's top-left corner, client pixels
    bool pieceFits(int piece) const;
    int fittingPieces() const;
    void demonstrateArch(); // "Bogen vorführen"

    // "Bogen zeigen" (finishedarch.cpp): while on, and while every figure hangs on
    // its line of action after "Kräfteparallelogramme", the finishedArch picture
    // shows the arch drawn as one line on its supports, over the figures; it is
    // hidden whenever a figure leaves its line. Off, that picture stays hidden and
    // nothing of it is drawn. Blanks nothing and is no step of the construction;
    // calls settingsChanged.
    void setArchShown(bool on);
    bool archShown() const { return m_archShown; }

    // "Lastfall …" (loadcase.cpp): other loads on the finished arch, which keeps its
    // shape. Available once every arch piece fits. Showing a case (loads in tenths
    // by hanger, 0 ... 20) draws its thrust line, e, M and force polygon in the
    // loadCase picture over the construction and says in the status bar why three
    // hinges; off, that picture stays hidden and nothing of it is drawn. The case
    // ends with any step, drag, change of the settings or scales, undo or redo, and
    // with endLoadCase; the status before it comes back. A case is no step of the
    // construction and calls valuesChanged when it starts, changes and ends.
    bool loadCaseAvailable() const;
    bool showLoadCase(const statics::CaseWeights &weights); // false, changing nothing, when not available
    void endLoadCase();
    const std::optional<statics::CaseWeights> &loadCase() const { return m_loadCase; }
    std::optional<statics::LoadCaseValues> loadCaseValues() const;
    // "Zug fahren lassen": an animation that shows the design loads moved by
    // 1 − count ... count − 1 spacings, one after the other, trainStepUs() apart;
    // trainShift() is the spacings of the case shown while it rolls. Ends with the
    // case, or when another roll starts.
    void rollTrain();
    void stopTrain(); // the roll stops where it is; the case stays
    int trainStepUs() const;
    std::optional<int> trainShift() const { return m_trainShift; }

    // "Tafel" (board.cpp): the figures and the measuring lines by finger, pen or
    // mouse through the stage's pointer, in client pixels. A press grabs the
    // nearest line of a shown figure (its load line, components and parallelogram
    // sides as drawn so far) or of the measuring lines within boardReach(); moved,
    // it drags it (the figure is brought to the front; a drop as the mouse's);
    // released where it was pressed, it is a tap. A tap on a line picks that figure
    // or the lines, marks them and says what to tap next; with a figure picked, a
    // tap on its line of action moves its suspension point there (dropFigure),
    // with the lines picked a tap beside them moves the line picked to that
    // height; any other tap drops the choice. A cancelled press (a second finger)
    // puts back what its drag moved. Off, none of this runs.
    void setBoard(bool on); // calls settingsChanged
    bool board() const { return m_board; }
    // Reach of a press in client pixels: 24 pixels of the screen at the stage's magnification.
    int boardReach() const;
    // The force buttons' height: taller on the board, for a finger.
    int forceButtonHeight() const;
    void boardPressed(QPoint point, Qt::MouseButton button);
    void boardMoved(QPoint point);
    void boardReleased(QPoint point);
    void boardCancelled();
    // Force button j tapped on the board: picks its figure (after bringForceToFront).
    void pickFigure(int j);
    // Drops a choice made on the board: the mark goes, the status before it comes back.
    // Returns whether there was one.
    bool dropBoardChoice();
    int pickedFigure() const { return m_pickedFigure; } // force image, 0 when none
    bool linesPicked() const { return m_linesPicked; }
    // Called just before the board moves a figure (load > 0) or the lines (load 0),
    // the marks already taken off: the window keeps the scene for undo there.
    void setBeforeBoardMove(std::function<void(const drawing::Picture &moving, int load)> before)
    {
        m_beforeBoardMove = std::move(before);
    }

    // Whether an animation runs: commands chosen now run between two of its steps.
    bool animationRunning() const { return m_animationDepth > 0; }
    // Runs the animations' steps when they are due.
    animation::Scheduler &scheduler() { return m_scheduler; }

    // The whole scene as the learner sees it and as it goes on from there
    // (snapshot.h, snapshot.cpp): pictures, controls, status, settings and the
    // steps run so far. Restoring runs no animation and blanks nothing: it puts
    // everything back as it was, ends any drag, and calls settingsChanged.
    struct Snapshot;
    Snapshot snapshot() const;
    void restore(const Snapshot &snapshot);
    // The drawing as the start-up routine leaves it, with the settings in effect:
    // `built` is a snapshot taken before the start-up routine ran, so the measuring
    // overlay is empty and back at its place and the stacking order is the first.
    void startOver(const Snapshot &built);

    // A prepared lesson (lessonstate.cpp). takeLesson() is the scene as a lesson:
    // the settings, scales and speed, the furthest step in the construction's
    // order that the drawing shows, the figures' places where that step shows
    // them, the measuring overlay's top and the spacing field's text, "Kräfte und
    // Maße" and the feedback. restoreLesson() puts a lesson (one without a
    // statics::lessonProblem) on the screen as the steps leave it: from `built`
    // (as startOver takes it) with the lesson's settings and "Kräfte und Maße"
    // (which sizes the measuring overlay) and the overlay at its top, it runs each step up to
    // the one reached, the animations at once, then puts the figures at their
    // places (with the feedback's ticks and count once one has left home), draws
    // the measuring lines at "Messlinien" and draws the values. Calls
    // settingsChanged; does nothing while an animation runs.
    statics::Lesson takeLesson() const;
    void restoreLesson(const statics::Lesson &lesson, const Snapshot &built);

    // A task ("Übung …") and its ruler ("Lineal", ruler.cpp).
    // While the numbers are hidden the value labels show the scale bars and
    // nothing else, whether "Kräfte und Maße" is on or not, and the measuring
    // overlay covers the drawing area's whole height, so that its lines reach
    // every suspension point. Calls settingsChanged; blanks nothing.
    void setNumbersHidden(bool hidden);
    bool numbersHidden() const { return m_numbersHidden; }
    // The ruler lies between two client points and reads their distance in the
    // drawing's millimetres: a drawing pixel is 25.4 / 96 mm, the size it has on
    // a screen of 96 dpi at 100 % (and on a page printed at that resolution).
    // Converting with a scale is the learner's step. While it is on, the window
    // hands the pointer to it (rulerPressed and the rest) instead of the figures:
    // a press dragged and released lays it from the press to the release; a tap
    // (released within rulerTapSlop of its press) marks a first point and the
    // next tap lays it from there. It is drawn on the picture "ruler" (screen
    // only) in rulerColour, with its reading beside its middle. Off, or with
    // clearRuler, the picture is hidden and nothing is laid.
    static constexpr double millimetresPerPixel = 25.4 / 96.0;
    static constexpr int rulerTapSlop = 3;
    static constexpr QRgb rulerColour = qRgb(0, 110, 40);
    void setRulerOn(bool on);
    bool rulerOn() const { return m_rulerOn; }
    void rulerPressed(QPoint point);
    void rulerMoved(QPoint point);
    void rulerReleased(QPoint point);
    void clearRuler();
    // Its end points, while it is laid (or being dragged); the first tap's point.
    std::optional<std::pair<QPoint, QPoint>> rulerEnds() const { return m_rulerEnds; }
    std::optional<QPoint> rulerFirstTap() const { return m_rulerFirstTap; }
    // Its reading, unrounded; 0 while none is laid. "52,9 mm" in the locale's digits.
    double rulerMillimetres() const;
    static QString millimetresText(double millimetres);

private:
    void drawRuler();
    bool m_numbersHidden = false;
    bool m_rulerOn = false;
    std::optional<QPoint> m_rulerPress;
    std::optional<QPoint> m_rulerFirstTap;
    std::optional<std::pair<QPoint, QPoint>> m_rulerEnds;

public:

private:
    // Counts the animations running, one inside the other; the window hears
    // through SceneControls::animationChanged when the first starts and the last ends.
    class AnimationScope {
    public:
        explicit AnimationScope(Scene &scene);
        ~AnimationScope();
        AnimationScope(const AnimationScope &) = delete;
        AnimationScope &operator=(const AnimationScope &) = delete;

    private:
        Scene &m_scene;
    };

    // A new set of loads and pole: makes the construction from it, tells the
    // window, and blanks the drawing area.
    void applySettings(const LoadsAndPole &settings);
    void reportSettings() const; // tells the window through SceneControls::settingsChanged
    // Blanks the drawing area for the construction in effect.
    void rebuild();
    void drawInitialScene();
    void showForceButtons(bool show);
    void showSpacingControls(bool show);
    void dragFigure(int i, QPoint point);
    void setStatus(texts::Status status);
    // After anything that can change values(): tells the window and draws the
    // labels again when they are shown.
    void valuesMayHaveChanged();
    // Draws the value labels afresh while the values are shown and the
    // photograph is; hides them otherwise.
    void showValueLabels();
    // Gives the measuring overlay the shape the values want (measuringlines.cpp):
    // over the drawing area's whole height while they are shown, else the plain
    // one; lines it holds are drawn again in the new shape.
    void fitMeasuringOverlay();
    // Draws the finished arch afresh where "Bogen zeigen" applies now; hides it
    // otherwise.
    void showFinishedArch();
    bool finishedArchApplies() const;

    // Every command that changes the scene calls this first: it takes the marks off
    // and counts the change, so the demonstration sees a command chosen inside it.
    void sceneChanged();
    bool hitsLoad(int i, QPoint point) const; // point in force image i's pixels
    FigurePlaces figurePlaces() const;
    bool feedbackApplies(int i) const; // for force image i, now
    // Force image i has been dropped where it lies now, by the mouse or by an arrow
    // key's `step`: where the feedback applies it snaps onto the place where it fits
    // (Construction::snapPlace), except, after a step, back to where it stood or
    // behind that; the ticks and the status then count the fitting pieces. The
    // values are reported either way.
    void dropFigure(int i, std::optional<QPoint> step = std::nullopt);
    int markFittingPieces(); // returns their number
    void showFitStatus(int fitting);
    animation::Routine moveFigureTo(int i, QPoint place, int changes);
    // The board (board.cpp) and what it shares with the mouse's drag of the lines.
    struct BoardHit {
        int image = 0; // force image, or 0
        bool lines = false;
        int lineRow = 0; // the nearest line, in the overlay's rows
        double distance = 0;
    };
    std::optional<BoardHit> boardHit(QPoint point, int skipImage = 0) const;
    void markPicked();
    void moveLinesTo(long long top); // within the drag's bounds; the labels follow
    int nearestLineRow(int row) const; // of the lines drawn on the overlay

    // The animations as routines, and the four moves of a load arrow during
    // "Gesamtkraft".
    animation::Routine totalForce();
    animation::Routine parallelograms();
    // The moving ray copy's width: from figureLeft to the load line, which the
    // cable's copy holds as its first pixel (the arch's as its end, left out).
    int rayCopyWidth() const { return m_construction.loadLineX() + (m_construction.cable() ? 1 : 0); }
    animation::Routine demonstration();
    animation::Routine trainRoll();
    void drawLoadCase();
    animation::Routine slideRightFast(drawing::Picture &arrow, int edge);
    animation::Routine slideRightSlowly(drawing::Picture &arrow, int targetLeft);
    animation::Routine riseToSlot(drawing::Picture &arrow, int n);
    animation::Routine sinkToSlot(drawing::Picture &arrow, int n);

    const SceneControls m_c;
    // The settings of loads and pole, and the geometry that follows from them.
    Construction m_construction;
    Speed m_speed = Speed::Medium; // the steps and pauses of the moves follow from it
    int m_lineSpacing = 0;
    bool m_draggingFigure = false;
    bool m_draggingLines = false;
    QPoint m_dragStart;
    texts::Status m_status;
    texts::Status m_stepStatus; // the text the last step command set, which a settings change keeps

    // The construction steps run since the scene was last drawn afresh, in order.
    enum class Progress { None, TotalForce, Components, Parallelograms };
    Progress m_progress = Progress::None;
    bool m_forceButtonsShown = false;
    int m_frontFigure = 0; // see frontFigure()
    bool m_feedback = false;
    int m_sceneChanges = 0;
    Scales m_scales;
    bool m_valuesShown = false;
    bool m_archShown = false;
    bool m_measuringLinesDrawn = false; // the overlay holds lines at m_lineSpacing
    int m_animationDepth = 0;
    // "Tafel": the choice, the press under way and what a drag started from.
    bool m_board = false;
    int m_pickedFigure = 0;
    bool m_linesPicked = false;
    int m_pickedLineRow = 0;
    texts::Status m_statusBeforePick;
    bool m_boardPress = false;
    bool m_boardDrag = false;
    QPoint m_boardPressAt;
    std::optional<BoardHit> m_boardGrab;
    QRect m_boardFrom;
    std::function<void(const drawing::Picture &, int)> m_beforeBoardMove;
    // "Lastfall …": the case shown, the status it replaced, the number of the last
    // roll of the train (counted up when a case ends, so a roll stops).
    std::optional<statics::CaseWeights> m_loadCase;
    texts::Status m_statusBeforeCase;
    int m_trainRuns = 0;
    std::optional<int> m_trainShift;
    // Last: routines still running when the scene goes end before the state they use.
    animation::Scheduler m_scheduler;
};

} // namespace scene
