#pragma once

// The drawing area below the menu bar: the stage with its pictures, the force
// buttons, the spacing field with its caption, "neu zeichnen" and the status bar.
// It builds them in one fixed order (which is the pictures' first stacking order
// and the controls' tab order), hands the scene the controls it works on, and
// passes the mouse, the buttons and the arrow keys to the scene.

#include "scene/scenecontrols.h"
#include "statics/construction.h"

#include <QRect>
#include <QWidget>

class QKeyEvent;
class QLabel;

namespace drawing {
class Stage;
}
namespace scene {
class Scene;
}

namespace window {

class History;

class DrawingArea : public QWidget {
    Q_OBJECT
public:
    // The stage's size in drawing pixels: the drawing area and the status bar below it.
    static constexpr int kWidth = statics::geometry::areaWidth;
    static constexpr int kHeight = 554;
    // The status bar's top: the drawing above it is what "Bild speichern …" and
    // "Drucken …" put out.
    static constexpr int kStatusBarTop = statics::geometry::areaHeight;
    // The caption in front of the spacing field, laid out for its German text, in
    // drawing pixels; a wider translation grows it to the left.
    static constexpr QRect kSpacingLabelPlace{456, 10, 42, 13};
    static const char *const kSpacingCaption; // German, marked for the "MainWindow" context

    // Builds the stage and its controls, every picture and control hidden only
    // once the scene hides them.
    explicit DrawingArea(QWidget *parent = nullptr);

    drawing::Stage &stage() const { return *m_stage; }
    QLabel &spacingLabel() const { return *m_controls.spacingLabel; }
    QRect pictureArea() const { return QRect(0, 0, kWidth, kStatusBarTop); } // what a saved picture holds

    // The pictures and controls the scene works on; the window adds its services
    // (about box, error box, settingsChanged) before it builds the scene with them.
    const scene::SceneControls &controls() const { return m_controls; }
    // Passes the figures' and the overlay's mouse events, the force buttons and
    // "neu zeichnen" to `scene`, which must outlive the stage's mouse capture:
    // delete this area before the scene. With a `history`, a drag that moves a
    // figure or the overlay and "neu zeichnen" are steps kept there; it must
    // outlive this area too.
    //
    // The arrow keys, pressed anywhere in this area's window, move the scene's
    // front figure (Scene::nudgeFrontFigure) by 1 pixel, with Shift by 10, while
    // there is one; a press and the repeats of a held key are one step in the
    // history, like a drag. They are left alone where they mean something else:
    // in the menu bar and its menus, in an edit field, in another window.
    void connectTo(scene::Scene &scene, History *history = nullptr);
    // "Tafel": the stage's pointer goes to the scene's board (Scene::boardPressed
    // and the rest), touches included, and a force button picks its figure; a
    // drag or a tap that moves a figure or the lines is a step in the history, as
    // a drag with the mouse. Off, the pictures take the mouse as always. Escape
    // drops a choice made on the board.
    void setBoard(bool on);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool moveFrontFigure(const QKeyEvent &key);

    drawing::Stage *m_stage = nullptr;
    scene::SceneControls m_controls;
    scene::Scene *m_scene = nullptr;
    History *m_history = nullptr;
    // The last arrow key moved the front figure and has not been released:
    // its repeats continue that step.
    bool m_keyMoveHeld = false;
    bool m_board = false;
};

} // namespace window
