#pragma once

// "Lasten und Pol": the learner chooses the weight of every load (a preset or
// their own), the Zentralpunkt (pole) as the forces it gives (the horizontal
// thrust H for its distance from the load line, the support forces A_v and B_v
// for its height, or the height that puts both supports level) and the scales
// that turn the drawing into kN and m. "Zuletzt verwendet" fills in the loads
// and the pole accepted last time (window::Preferences keeps them on accepting).
// "Seil (Hängebrücke)" puts the pole on the other side of the load line: the
// same steps then build the hanging cable instead of the arch.

#include "scene/scene.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QSpinBox;

class LoadsDialog : public QDialog {
    Q_OBJECT
public:
    enum class Preset { Equal, HeavyLocomotive, Own }; // the preset box's rows, in order

    // Shows `current` (its count sets the number of weights, until "Zuletzt
    // verwendet" brings another) at the usual scales.
    explicit LoadsDialog(const statics::LoadsAndPole &current, QWidget *parent = nullptr);

    // What the dialog shows now; weights in tenths, the pole in pixels of the
    // force polygon.
    statics::LoadsAndPole loadsAndPole() const;
    Preset preset() const;

    // The scales of "Kräfte und Maße": kN for a load of weight 1.0, the span in m.
    // Setting them keeps the pole where it is (H and A_v follow); the learner's
    // change of the load's kN keeps H.
    void setScales(const statics::Scales &scales);
    statics::Scales scales() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyPreset(int row);
    void layOutWeights(); // the boxes of the loads counted, in reading order
    void fillInLast();    // "Zuletzt verwendet"
    void showWeights(const statics::LoadWeights &weights); // sets the boxes, nothing follows
    void weightsOrScaleEdited();     // keeps H, and the level supports if chosen
    void thrustEdited(double kilonewtons);
    void leftReactionEdited(double kilonewtons);
    void levelSupportsToggled(bool level);
    void showPole();   // H, A_v and B_v of the pole kept, with their ranges
    void showPreset(); // the preset that the weights match, else "eigene"
    void showFit();    // whether the arch of the values shown fits; OK only if it does
    void reserveFitRoom();

    int m_count;
    // The pole, pixels of the force polygon (LoadsAndPole's), and the thrust the
    // learner asked for: kept while the weights and scales change; where its pole
    // would leave the limits, the pole stops at them.
    double m_poleDistance = 60;
    double m_poleHeight = 0;
    double m_thrust = 0;
    QComboBox *m_preset = nullptr;
    QGridLayout *m_weightGrid = nullptr;
    std::array<QDoubleSpinBox *, statics::kMaxLoads + 1> m_weights{};
    std::array<QLabel *, statics::kMaxLoads + 1> m_weightLabels{};
    QDoubleSpinBox *m_thrustBox = nullptr;
    QDoubleSpinBox *m_leftReactionBox = nullptr;
    QLabel *m_rightReaction = nullptr;
    QCheckBox *m_levelSupports = nullptr;
    QCheckBox *m_cable = nullptr;
    QSpinBox *m_kilonewtons = nullptr;
    QSpinBox *m_span = nullptr;
    QLabel *m_fit = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
    QPushButton *m_lastUsed = nullptr;
    bool m_showingWeights = false;
};
