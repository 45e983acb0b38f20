#pragma once

// "Rückgängig", "Wiederholen" and "Neu beginnen": the scene as it was before each
// step the learner took, kept so that the drawing can go back and forth through
// them. The menu table says which commands are steps (window/menutable.h), and
// the window records for them; the drawing area records before a drag of a figure
// or of the measuring lines.
// Commands chosen while an animation runs are part of the animation's step: only
// the scene before the outermost command is kept.

#include "scene/snapshot.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QAction;

namespace window {

class History : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultCapacity = 100;

    // The name of a step as the menu items show it ("Kräfteparallelogramme"), in
    // the language in effect when it is shown.
    using Label = std::function<QString()>;
    static Label actionLabel(const QAction *action); // its caption without a trailing " …"
    static Label figureLabel(int load);              // "Kraft F<load> verschieben"
    static Label linesLabel();                       // "Messlinien verschieben"

    // Takes the scene as it is now as the drawing area built it, before the
    // start-up routine: "Neu beginnen" goes back to it.
    explicit History(scene::Scene &scene, int capacity = kDefaultCapacity, QObject *parent = nullptr);
    ~History() override;

    // Keeps the scene as it is now, before the step `label`, and forgets every step
    // undone before. The oldest step goes when more than the capacity are kept.
    // Does nothing while an animation runs.
    void record(const Label &label);

    // A left press on a figure or on the measuring lines: the scene as it is before
    // the press (which takes the marks off) becomes a step once `moving` has left
    // the place it has now. dragMoved() after each move and release checks that;
    // endDrag() after the release forgets a drag that never moved.
    void beginDrag(const Label &label, const drawing::Picture &moving);
    void dragMoved();
    void endDrag();

    // "Neu beginnen": the drawing as after the start-up routine (the menu records
    // the step before). Does nothing while an animation runs.
    void startOver();

    // "Stunde öffnen …": the lesson takes the scene's place (Scene::restoreLesson,
    // from the drawing as the window built it). The menu records the step just
    // before; that step also keeps what the lesson sets and no other step keeps —
    // "Kräfte und Maße", "Bogen zeigen" and the load case shown — so undo and redo
    // put the whole scene back as it was on either side of the lesson. Does
    // nothing while an animation runs.
    void openLesson(const statics::Lesson &lesson);

    bool canUndo() const;
    bool canRedo() const;
    int undoCount() const { return static_cast<int>(m_undo.size()); }
    int redoCount() const { return static_cast<int>(m_redo.size()); }
    int capacity() const { return m_capacity; }
    // The step the next undo or redo takes back or again; empty when there is none.
    QString undoLabel() const;
    QString redoLabel() const;
    // Do nothing while an animation runs or when there is no step.
    void undo();
    void redo();

    // The bytes the kept steps hold in their drawing surfaces, each shared
    // surface counted once.
    std::size_t surfaceBytes() const;

    // The menu items this history shows itself in: enabled only when there is a
    // step and no animation runs, their own caption (window::setCaption) followed
    // by the step ("Rückgängig: Kräfteparallelogramme"). updateActions() after a
    // change of language or of the animations.
    void setActions(QAction *undo, QAction *redo);
    void updateActions();

Q_SIGNALS:
    // After undo() or redo() put the scene back: whether that changed the feedback
    // and the scales, which the learner's choices keep as preferences. A lesson's
    // are the lesson's (for this run only): putting back the step of opening one
    // changes neither as a choice.
    void restored(bool feedbackChanged, bool scalesChanged);

private:
    // What a lesson sets beside the snapshot: the additions on the screen.
    struct Additions {
        bool valuesShown = false;                     // "Kräfte und Maße"
        bool archShown = false;                       // "Bogen zeigen"
        std::optional<statics::CaseWeights> loadCase; // the load case shown
    };
    struct Step {
        Label label;
        scene::Scene::Snapshot snapshot;
        std::optional<Additions> additions; // kept by a lesson's step only
    };
    struct Drag {
        Step step;
        const drawing::Picture *moving;
        QRect from;
    };
    void push(Step step);
    // The scene as it is now, but a load case shown left out: no step puts one
    // back, and its status gives way to the one under it. The case stays shown
    // for the command, which ends it (a press, which may not, takes the scene as
    // it is).
    scene::Scene::Snapshot snapshotUnderCase();
    // The additions as they are now; a load case shown ends, so that a snapshot
    // taken next holds the status from before it (the case's comes with it again).
    Additions takeAdditions();
    void putAdditions(const Additions &additions);
    // Undo or redo: the step last kept in `from` puts the scene back, and the scene
    // as it was goes onto `to` under the same name.
    void putBack(std::deque<Step> &from, std::deque<Step> &to);

    scene::Scene &m_scene;
    const int m_capacity;
    const scene::Scene::Snapshot m_built;
    std::deque<Step> m_undo; // oldest first
    std::deque<Step> m_redo; // the next one to redo last
    std::optional<Drag> m_drag;
    QPointer<QAction> m_undoAction;
    QPointer<QAction> m_redoAction;
};

} // namespace window
