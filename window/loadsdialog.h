#pragma once

// "Lasten und Pol": the learner chooses the weight of every load (a preset or
// their own) and the pole's distance and height for the construction.

#include "scene/scene.h"

#include <QDialog>

#include <array>

class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;

class LoadsDialog : public QDialog {
    Q_OBJECT
public:
    enum class Preset { Equal, HeavyLocomotive, Own }; // the preset box's rows, in order

    // Shows `current` (its count fixes the number of weights).
    explicit LoadsDialog(const statics::LoadsAndPole &current, QWidget *parent = nullptr);

    // What the dialog shows now; weights in tenths.
    statics::LoadsAndPole loadsAndPole() const;
    Preset preset() const;

    // The scales of "Kräfte und Maße": kN for a load of weight 1.0, the span in m.
    void setScales(const statics::Scales &scales);
    statics::Scales scales() const;

private:
    void applyPreset(int row);
    void showWeights(const statics::LoadWeights &weights);
    void weightEdited();
    void showFit(); // whether the arch of the values shown fits; OK only if it does

    int m_count;
    QComboBox *m_preset = nullptr;
    std::array<QDoubleSpinBox *, statics::kMaxLoads + 1> m_weights{};
    QSpinBox *m_poleDistance = nullptr;
    QSpinBox *m_poleHeight = nullptr;
    QSpinBox *m_kilonewtons = nullptr;
    QSpinBox *m_span = nullptr;
    QLabel *m_fit = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
    bool m_showingPreset = false;
};
