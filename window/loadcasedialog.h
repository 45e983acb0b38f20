#pragma once

// "Lastfall …": a small tool window beside the drawing with which the teacher
// puts other loads on the finished arch: the train moved along the bridge by
// whole load spacings (or rolled across, "Zug fahren lassen"), one more single
// load at a chosen hanger, only one half loaded, or any weights typed in. Not
// modal, so the drawing goes on moving while it is open; it shows the case that
// the scene shows, and closing it (its button, its frame, Escape) ends the case.

#include "scene/scene.h"

#include <QDialog>

#include <array>

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace window {

class LoadCaseDialog : public QDialog {
    Q_OBJECT
public:
    LoadCaseDialog(scene::Scene &scene, QWidget *parent);

    // Starts with the case shown (a lesson's), else with the loads the arch was
    // built for (nothing bends), and shows the window; does nothing while the
    // scene offers no case.
    void start();
    // The controls follow the case the scene shows now: the weights, the train's
    // shift and the hangers there are.
    void showCase();

protected:
    void changeEvent(QEvent *event) override;

private:
    void moveTrain(int by);
    void show(const statics::CaseWeights &weights);
    void retranslate();
    void placeBesideTheDrawing();

    scene::Scene &m_scene;
    int m_shift = 0; // of the train from the design loads, in load spacings, right positive
    QLabel *m_trainLabel = nullptr;
    QLabel *m_shiftLabel = nullptr;
    QPushButton *m_left = nullptr;
    QPushButton *m_right = nullptr;
    QPushButton *m_roll = nullptr;
    QLabel *m_extraLabel = nullptr;
    QDoubleSpinBox *m_extraWeight = nullptr;
    QLabel *m_hangerLabel = nullptr;
    QSpinBox *m_extraHanger = nullptr;
    QPushButton *m_addExtra = nullptr;
    QPushButton *m_leftHalf = nullptr;
    QPushButton *m_rightHalf = nullptr;
    QLabel *m_weightsLabel = nullptr;
    std::array<QLabel *, statics::kMaxLoads + 1> m_weightNames{};
    std::array<QDoubleSpinBox *, statics::kMaxLoads + 1> m_weights{};
    QPushButton *m_apply = nullptr;
    QPushButton *m_design = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace window
