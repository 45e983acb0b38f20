// "Lasten und Pol": a preset or one weight per load, the pole's distance and height,
// and the scales of the values in kN and m.

#include "window/loadsdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Builds a modal form over a set of loads and a pole, and turns its fields back into such a set on
// request. Values are converted on the way in and out: weights between tenths and decimals, the
// pole's height between downward and upward counting. Each edit of a weight or of the pole runs a
// trial construction, whose result sets the message and the OK button. Nothing is applied here:
// the caller reads the getters once the dialog is accepted.
constexpr int kWeightRows = 6; // weights per column

} // namespace

// The number of weight fields is settled here for the dialog's lifetime, taken from the load
// setting found for the given count. Fields are filled before showFit() is connected, so opening
// the dialog runs one trial construction, not one per field.
LoadsDialog::LoadsDialog(const statics::LoadsAndPole &current, QWidget *parent)
    : QDialog(parent)
    , m_count(statics::loadSetting(current.count).count)
{
    setObjectName(QStringLiteral("loadsDialog"));
    setWindowTitle(tr("Lasten und Pol"));
    auto *layout = new QVBoxLayout(this);

    auto *form = new QFormLayout;
    m_preset = new QComboBox(this);
    m_preset->setObjectName(QStringLiteral("presetBox"));
    m_preset->addItems({tr("gleich"), tr("Lokomotive schwer"), tr("eigene")});
    form->addRow(tr("Lasten:"), m_preset);
    layout->addLayout(form);

    auto *loads = new QGroupBox(tr("Gewicht der Lasten"), this);
    auto *grid = new QGridLayout(loads);
    for (int n = 1; n <= m_count; ++n) {
        auto *box = new QDoubleSpinBox(loads);
        box->setObjectName(QStringLiteral("weight%1Box").arg(n));
        box->setRange(statics::fromTenths(statics::limits::minWeight), statics::fromTenths(statics::limits::maxWeight));
        box->setSingleStep(statics::fromTenths(1));
        box->setDecimals(statics::weightDecimals);
        auto *label = new QLabel(QStringLiteral("F%1:").arg(n), loads);
        label->setBuddy(box);
        // Fills downwards, then starts a new pair of columns: n = 7 gives row 0 and column 2, its
        // box in column 3.
        const int row = (n - 1) % kWeightRows;
        const int column = (n - 1) / kWeightRows * 2;
        grid->addWidget(label, row, column);
        grid->addWidget(box, row, column + 1);
        // Connected after setRange(), which may itself change the value and would report an edit.
        connect(box, &QDoubleSpinBox::valueChanged, this, &LoadsDialog::weightEdited);
        m_weights[n] = box;
    }
    layout->addWidget(loads);

    auto *pole = new QFormLayout;
    m_poleDistance = new QSpinBox(this);
    m_poleDistance->setObjectName(QStringLiteral("poleDistanceBox"));
    m_poleDistance->setRange(statics::limits::minPoleDistance, statics::limits::maxPoleDistance);
    m_poleDistance->setSuffix(tr(" Pixel"));
    m_poleDistance->setValue(current.poleDistance);
    pole->addRow(tr("Abstand des Zentralpunkts:"), m_poleDistance);
    m_poleHeight = new QSpinBox(this);
    m_poleHeight->setObjectName(QStringLiteral("poleHeightBox"));
    m_poleHeight->setRange(-statics::limits::maxPoleHeight, statics::limits::maxPoleHeight);
    m_poleHeight->setSuffix(tr(" Pixel"));
    // The field counts upwards ("+" is higher); the scene's height counts downwards.
    m_poleHeight->setValue(statics::shownPoleHeight(current.poleHeight));
    pole->addRow(tr("Höhe des Zentralpunkts (+ höher, − tiefer):"), m_poleHeight);
    layout->addLayout(pole);

    auto *scales = new QGroupBox(tr("Maßstäbe"), this);
    auto *scaleForm = new QFormLayout(scales);
    m_kilonewtons = new QSpinBox(scales);
    m_kilonewtons->setObjectName(QStringLiteral("kilonewtonsBox"));
    m_kilonewtons->setRange(statics::limits::minKilonewtonsPerLoad, statics::limits::maxKilonewtonsPerLoad);
    m_kilonewtons->setSuffix(QStringLiteral(" kN"));
    scaleForm->addRow(tr("Last 1,0 ≙"), m_kilonewtons);
    m_span = new QSpinBox(scales);
    m_span->setObjectName(QStringLiteral("spanBox"));
    m_span->setRange(statics::limits::minSpanMetres, statics::limits::maxSpanMetres);
    m_span->setSuffix(QStringLiteral(" m"));
    scaleForm->addRow(tr("Spannweite"), m_span);
    // Default scales stand here until the caller sets its own.
    setScales({});
    layout->addWidget(scales);
    m_fit = new QLabel(this);
    m_fit->setObjectName(QStringLiteral("fitLabel"));
    layout->addWidget(m_fit);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    m_buttons = buttons;

    // The preset that the current weights match, else "eigene".
    Preset shown = Preset::Own;
    // Compares entries 1 to m_count only; entry 0 and those past the count don't matter.
    auto same = [&](const statics::LoadWeights &w) { return std::equal(w.begin() + 1, w.begin() + 1 + m_count, current.weights.begin() + 1); };
    if (same(statics::equalWeights()))
        shown = Preset::Equal;
    else if (same(statics::heavyLocomotiveWeights(m_count)))
        shown = Preset::HeavyLocomotive;
    showWeights(current.weights);
    m_preset->setCurrentIndex(static_cast<int>(shown));
    // activated comes from the user's choice alone, so setCurrentIndex() here and in
    // weightEdited() never overwrites weights.
    connect(m_preset, &QComboBox::activated, this, &LoadsDialog::applyPreset);

    for (int n = 1; n <= m_count; ++n)
        connect(m_weights[n], &QDoubleSpinBox::valueChanged, this, &LoadsDialog::showFit);
    connect(m_poleDistance, &QSpinBox::valueChanged, this, &LoadsDialog::showFit);
    connect(m_poleHeight, &QSpinBox::valueChanged, this, &LoadsDialog::showFit);
    showFit();
}

// Reads the fields back through loadsAndPole(), so it judges exactly what OK would hand over. The
// scales play no part.
void LoadsDialog::showFit()
{
    const statics::Fit fit = statics::Construction(loadsAndPole()).fit();
    m_fit->setText(fit.reason());
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(fit.fits);
}

// The flag tells weightEdited() that these changes aren't the user's; without it the first changed
// weight would switch the box to "eigene". showFit() still runs per changed weight, the last time
// with the full set.
void LoadsDialog::showWeights(const statics::LoadWeights &weights)
{
    m_showingPreset = true;
    for (int n = 1; n <= m_count; ++n)
        m_weights[n]->setValue(statics::fromTenths(weights[n]));
    m_showingPreset = false;
}

void LoadsDialog::applyPreset(int row)
{
    switch (static_cast<Preset>(row)) {
    case Preset::Equal:
        showWeights(statics::equalWeights());
        break;
    case Preset::HeavyLocomotive:
        showWeights(statics::heavyLocomotiveWeights(m_count));
        break;
    // Keeps the weights shown as a starting point for editing.
    case Preset::Own:
        break;
    }
}

void LoadsDialog::weightEdited()
{
    if (!m_showingPreset)
        m_preset->setCurrentIndex(static_cast<int>(Preset::Own));
}

// Reports the chosen row, not a comparison: "eigene" stays even if the weights typed happen to
// equal a preset.
LoadsDialog::Preset LoadsDialog::preset() const
{
    return static_cast<Preset>(m_preset->currentIndex());
}

statics::LoadsAndPole LoadsDialog::loadsAndPole() const
{
    statics::LoadsAndPole result;
    result.count = m_count;
    // Weights past m_count keep the defaults of LoadsAndPole.
    for (int n = 1; n <= m_count; ++n)
        result.weights[n] = statics::toTenths(m_weights[n]->value());
    result.poleDistance = m_poleDistance->value();
    result.poleHeight = statics::poleHeightFromShown(m_poleHeight->value());
    return result;
}

// Each spin box limits its value to its range, so scales() may return less or more than was set.
void LoadsDialog::setScales(const statics::Scales &scales)
{
    m_kilonewtons->setValue(scales.kilonewtonsPerLoad);
    m_span->setValue(scales.spanMetres);
}

statics::Scales LoadsDialog::scales() const
{
    return {m_kilonewtons->value(), m_span->value()};
}
