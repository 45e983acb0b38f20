// "Lasten und Pol": a preset or one weight per load, the Zentralpunkt (pole) as
// H and A_v / B_v in kN or level supports, and the scales of the values in kN and m.

#include "window/loadsdialog.h"

#include "window/preferences.h"
#include "statics/fitreason.h"
#include "statics/poleunits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The fit's sentence has room for this many lines, so that the dialog keeps its
// size whichever sentence it shows.
constexpr int kFitLines = 3;

// No range is set here: showKilonewtons() sets it with each value, as the limits depend on the
// weights, the scales and the pole.
QDoubleSpinBox *kilonewtonBox(QWidget *parent, const char *name)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setDecimals(statics::kilonewtonDecimals);
    box->setSingleStep(1);
    box->setSuffix(QStringLiteral(" kN"));
    return box;
}

// `box` showing `value` within `range`, both rounded to the box's decimals (a
// value typed at a rounded end is brought inside by the pole's limits), without
// telling anyone.
void showKilonewtons(QDoubleSpinBox *box, double value, statics::KilonewtonRange range)
{
    // Unblocked, the box would report its rounded value as an edit, and the pole would be moved to
    // fit the rounding.
    const QSignalBlocker quiet(box);
    // The range goes first, since setValue() holds a value to the range in force: with an old
    // upper end of 500, a new value of 800 would show as 500.
    box->setRange(range.low, range.high);
    box->setValue(value);
}

} // namespace

// Widgets come first, then the values, then most of the connections, so that filling in does not
// count as editing. The weight boxes are connected as soon as they are made and rely on
// m_showingWeights for this.
LoadsDialog::LoadsDialog(const statics::LoadsAndPole &current, QWidget *parent)
    : QDialog(parent)
    , m_count(statics::loadSetting(current.count).count)
{
    // The pole is taken from the settings as the construction holds them, not straight from
    // `current`.
    const statics::Construction within(current);
    m_poleDistance = within.settings().poleDistance;
    m_poleHeight = within.settings().poleHeight;

    setObjectName(QStringLiteral("loadsDialog"));
    setWindowTitle(tr("Lasten und Pol"));
    auto *layout = new QVBoxLayout(this);

    auto *form = new QFormLayout;
    m_preset = new QComboBox(this);
    m_preset->setObjectName(QStringLiteral("presetBox"));
    // The entries must stand in the order of the Preset values: showPreset() and applyPreset()
    // cast between row and value.
    m_preset->addItems({tr("gleich"), tr("Lokomotive schwer"), tr("eigene")});
    form->addRow(tr("Lasten:"), m_preset);
    layout->addLayout(form);

    auto *loads = new QGroupBox(tr("Gewicht der Lasten"), this);
    m_weightGrid = new QGridLayout(loads);
    // The weight boxes must exist before anything calls loadsAndPole(), which reads them.
    layOutWeights();
    layout->addWidget(loads);

    auto *pole = new QGroupBox(tr("Zentralpunkt (Pol)"), this);
    auto *poleForm = new QFormLayout(pole);
    m_thrustBox = kilonewtonBox(pole, "thrustBox");
    m_thrustBox->setToolTip(tr("Der Abstand des Zentralpunkts von der Lastlinie als Kraft: der Horizontalschub H, den "
                               "jedes Bogenstück überträgt. Größer gibt einen flacheren Bogen."));
    poleForm->addRow(tr("Horizontalschub H:"), m_thrustBox);
    m_leftReactionBox = kilonewtonBox(pole, "leftReactionBox");
    m_leftReactionBox->setToolTip(tr("Die Höhe des Zentralpunkts teilt die Lastlinie in die Auflagerkräfte: A_v trägt "
                                     "das linke Auflager, B_v das rechte. Ein höherer Zentralpunkt gibt mehr A_v."));
    poleForm->addRow(tr("Auflagerkraft links A_v:"), m_leftReactionBox);
    m_rightReaction = new QLabel(pole);
    m_rightReaction->setObjectName(QStringLiteral("rightReactionLabel"));
    m_rightReaction->setToolTip(tr("Was A_v von den Lasten übrig lässt: B_v = ΣF − A_v."));
    poleForm->addRow(tr("Auflagerkraft rechts B_v:"), m_rightReaction);
    m_levelSupports = new QCheckBox(tr("Auflager auf gleicher Höhe"), pole);
    m_levelSupports->setObjectName(QStringLiteral("levelSupportsBox"));
    m_levelSupports->setToolTip(tr("Legt den Zentralpunkt so hoch, dass die beiden Enden des Bogens gleich hoch liegen: "
                                   "die Schlusslinie ist waagrecht."));
    poleForm->addRow(m_levelSupports);
    m_cable = new QCheckBox(tr("Seil (Hängebrücke)"), pole);
    m_cable->setObjectName(QStringLiteral("cableBox"));
    m_cable->setToolTip(tr("Legt den Zentralpunkt auf die andere Seite der Lastlinie: dieselben Schritte bauen dann "
                           "statt des Bogens das hängende Seil einer Hängebrücke, in dem jedes Stück auf Zug beansprucht ist."));
    // Set before toggled is connected: showFit() needs the fit label and the OK button, which are
    // made further down.
    m_cable->setChecked(within.settings().cable);
    poleForm->addRow(m_cable);
    layout->addWidget(pole);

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
    layout->addWidget(scales);
    m_fit = new QLabel(this);
    m_fit->setObjectName(QStringLiteral("fitLabel"));
    m_fit->setWordWrap(true);
    m_fit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    reserveFitRoom();
    layout->addWidget(m_fit);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Fills in, and leaves the dialog open.
    m_lastUsed = buttons->addButton(tr("Zuletzt verwendet"), QDialogButtonBox::ResetRole);
    m_lastUsed->setObjectName(QStringLiteral("lastUsedButton"));
    m_lastUsed->setAutoDefault(false);
    m_lastUsed->setToolTip(tr("Die Lasten und den Zentralpunkt (Pol) eintragen, die zuletzt mit OK übernommen wurden."));
    // With no stored choice there is nothing to fill in, and the button stays disabled for the
    // life of this dialog.
    m_lastUsed->setEnabled(window::Preferences().lastLoadsAndPole().has_value());
    connect(m_lastUsed, &QPushButton::clicked, this, &LoadsDialog::fillInLast);
    // Stored on OK alone; Cancel leaves the earlier choice in place. The tick for level supports
    // is kept beside the settings, because loadsAndPole() gives only the pole height that results
    // from it.
    connect(this, &QDialog::accepted, this, [this] {
        window::Preferences().setLastLoadsAndPole({loadsAndPole(), m_levelSupports->isChecked()});
    });
    layout->addWidget(buttons);
    m_buttons = buttons;

    // The weights go in first, as setScales() works out H from them and then shows pole and fit.
    // That in turn needs m_buttons, set just above.
    showWeights(current.weights);
    setScales({});
    showPreset();
    // activated comes only from the user's choice, so showPreset() can set the row without
    // starting applyPreset().
    connect(m_preset, &QComboBox::activated, this, &LoadsDialog::applyPreset);
    connect(m_kilonewtons, &QSpinBox::valueChanged, this, &LoadsDialog::weightsOrScaleEdited);
    connect(m_thrustBox, &QDoubleSpinBox::valueChanged, this, &LoadsDialog::thrustEdited);
    connect(m_leftReactionBox, &QDoubleSpinBox::valueChanged, this, &LoadsDialog::leftReactionEdited);
    connect(m_levelSupports, &QCheckBox::toggled, this, &LoadsDialog::levelSupportsToggled);
    // Arch or cable changes neither the weights nor the stored pole, so only the sentence and the
    // OK button are brought up to date.
    connect(m_cable, &QCheckBox::toggled, this, &LoadsDialog::showFit);
}

// Replaces all weight boxes by new ones for m_count loads. The new boxes stand at the bottom of
// their range, so showWeights() has to follow before the weights are used.
void LoadsDialog::layOutWeights()
{
    // A box for each load counted, none for the others.
    for (int n = 1; n <= statics::kMaxLoads; ++n) {
        // Deleting a widget also takes it out of the grid. The pointers are cleared because boxes
        // are made again only up to m_count, and the slots above would otherwise dangle.
        delete m_weightLabels[n];
        delete m_weights[n];
        m_weightLabels[n] = nullptr;
        m_weights[n] = nullptr;
    }
    // F1, F2, … in reading order: the first half of the loads in the first row,
    // as they stand on the bridge from the left.
    QWidget *loads = m_weightGrid->parentWidget();
    // Rounded up, so an odd load goes to the first row: 7 loads give 4 per row, F1 to F4 above F5
    // to F7.
    const int perRow = (m_count + 1) / 2;
    for (int n = 1; n <= m_count; ++n) {
        auto *box = new QDoubleSpinBox(loads);
        box->setObjectName(QStringLiteral("weight%1Box").arg(n));
        box->setRange(statics::fromTenths(statics::limits::minWeight), statics::fromTenths(statics::limits::maxWeight));
        box->setSingleStep(statics::fromTenths(1));
        box->setDecimals(statics::weightDecimals);
        auto *label = new QLabel(QStringLiteral("F%1:").arg(n), loads);
        label->setBuddy(box);
        // Each load takes two columns, label and box. With 4 per row, F6 lands in row 5 / 4 = 1
        // and column 5 % 4 * 2 = 2, its box in column 3.
        const int row = (n - 1) / perRow;
        const int column = (n - 1) % perRow * 2;
        m_weightGrid->addWidget(label, row, column, Qt::AlignRight);
        m_weightGrid->addWidget(box, row, column + 1);
        m_weights[n] = box;
        m_weightLabels[n] = label;
        // showWeights() sets the boxes one after another; the flag keeps each of these steps from
        // being taken for an edit.
        connect(box, &QDoubleSpinBox::valueChanged, this, [this] {
            if (!m_showingWeights)
                weightsOrScaleEdited();
        });
    }
}

// Fills in the stored weights and pole but keeps the scales now in the dialog. Everything is put
// in place quietly first and shown once at the end, so that no half-filled state is worked out.
void LoadsDialog::fillInLast()
{
    const std::optional<window::LoadsAndPoleChoice> last = window::Preferences().lastLoadsAndPole();
    if (!last)
        return;
    // The boxes must match the stored number of loads before the weights go in, since
    // showWeights() writes to every box up to m_count.
    if (last->settings.count != m_count) {
        m_count = last->settings.count;
        layOutWeights();
    }
    showWeights(last->settings.weights);
    m_poleDistance = last->settings.poleDistance;
    m_poleHeight = last->settings.poleHeight;
    {
        // Ticking it aloud would run levelSupportsToggled(), which works out a new pole height
        // over the stored one.
        const QSignalBlocker quiet(m_levelSupports);
        m_levelSupports->setChecked(last->levelSupports);
    }
    {
        const QSignalBlocker quiet(m_cable);
        m_cable->setChecked(last->settings.cable);
    }
    // H follows from the stored pole at the present scales. Left at its old value, it would pull
    // the pole away again at the next edit of a weight.
    m_thrust = statics::thrustOf(loadsAndPole(), scales());
    showPreset();
    showPole();
    // Another number of loads can change the size of the grid, so the window is fitted again.
    adjustSize();
}

void LoadsDialog::changeEvent(QEvent *event)
{
    // The label is checked because a font change can arrive before the constructor has made it.
    if (event->type() == QEvent::FontChange && m_fit)
        reserveFitRoom();
    QDialog::changeEvent(event);
}

// Three lines of the label's present font: a line spacing of 16 pixels reserves 48. It has to be
// worked out again whenever the font changes.
void LoadsDialog::reserveFitRoom()
{
    m_fit->setMinimumHeight(kFitLines * m_fit->fontMetrics().lineSpacing());
}

// Builds a whole construction from the present entries to learn whether the drawing fits. OK can
// be pressed only while it does, so each path that changes weights, pole or cable has to end here.
void LoadsDialog::showFit()
{
    const statics::LoadsAndPole settings = loadsAndPole();
    const statics::Fit fit = statics::Construction(settings).fit();
    m_fit->setText(statics::fitReason(fit, settings, scales()));
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(fit.fits);
}

// Brings the force boxes in line with the stored pole and changes neither the pole nor m_thrust.
// Where a limit holds the pole, the box therefore shows the H reached, while m_thrust still keeps
// the H asked for.
void LoadsDialog::showPole()
{
    const statics::LoadsAndPole settings = loadsAndPole();
    const statics::Scales shownScales = scales();
    showKilonewtons(m_thrustBox, statics::thrustOf(settings, shownScales), statics::thrustRange(settings, shownScales));
    showKilonewtons(m_leftReactionBox, statics::leftReactionOf(settings, shownScales),
                    statics::leftReactionRange(settings, shownScales));
    m_rightReaction->setText(statics::formatValue(statics::rightReactionOf(settings, shownScales), statics::kilonewtonDecimals,
                                                  statics::Unit::Kilonewton));
    // With level supports the pole height is worked out, so A_v is a result and not an entry.
    m_leftReactionBox->setEnabled(!m_levelSupports->isChecked());
    showFit();
}

// The preset is recognised from the weights, not remembered: weights typed by hand that happen to
// be equal show as the first entry. If both presets match, the equal one wins.
void LoadsDialog::showPreset()
{
    const statics::LoadsAndPole settings = loadsAndPole();
    // Compares loads 1 to m_count only: slot 0 is no load, and the slots above the count may
    // differ without meaning anything.
    auto same = [&](const statics::LoadWeights &w) {
        return std::equal(w.begin() + 1, w.begin() + 1 + m_count, settings.weights.begin() + 1);
    };
    Preset shown = Preset::Own;
    if (same(statics::equalWeights()))
        shown = Preset::Equal;
    else if (same(statics::heavyLocomotiveWeights(m_count)))
        shown = Preset::HeavyLocomotive;
    m_preset->setCurrentIndex(static_cast<int>(shown));
}

// Only fills the boxes. Preset, pole and fit are left as they were, so the caller has to bring
// them up to date afterwards.
void LoadsDialog::showWeights(const statics::LoadWeights &weights)
{
    // Without the flag each setValue() would run weightsOrScaleEdited() on a mixture of old and
    // new weights.
    m_showingWeights = true;
    for (int n = 1; n <= m_count; ++n)
        m_weights[n]->setValue(statics::fromTenths(std::clamp(weights[n], statics::limits::minWeight, statics::limits::maxWeight)));
    m_showingWeights = false;
}

void LoadsDialog::applyPreset(int row)
{
    switch (static_cast<Preset>(row)) {
    case Preset::Equal:
        showWeights(statics::equalWeights());
        weightsOrScaleEdited();
        break;
    case Preset::HeavyLocomotive:
        showWeights(statics::heavyLocomotiveWeights(m_count));
        weightsOrScaleEdited();
        break;
    // Own weights are nothing to fill in, so the box goes back to what the weights are: chosen
    // while all are equal, it returns to the entry for equal weights.
    case Preset::Own:
        showPreset();
        break;
    }
}

void LoadsDialog::weightsOrScaleEdited()
{
    // H stays, unless its pole would leave the limits at the new scale of the
    // force polygon; then the pole stops at them (and comes back to the H asked
    // for when the scale allows it again: typing a weight or a scale passes
    // through the numbers on the way).
    const statics::LoadsAndPole kept = statics::withThrust(loadsAndPole(), m_thrust, scales());
    // Only the distance is taken over. m_thrust is not rewritten, and that is what lets a later
    // edit come back to the H asked for.
    m_poleDistance = kept.poleDistance;
    // Works from `kept`, not from the entries before it, so the height belongs to the new pole
    // distance. Without the tick the height stays, and A_v and B_v follow from the new weights.
    if (m_levelSupports->isChecked())
        m_poleHeight = std::clamp(statics::levelSupportsPoleHeight(kept), -double(statics::limits::maxPoleHeight),
                                  double(statics::limits::maxPoleHeight));
    showPreset();
    showPole();
}

// An H typed here becomes the one that later edits of weights or scale try to keep. showPole() is
// not called, as it would set the very box being typed in.
void LoadsDialog::thrustEdited(double kilonewtons)
{
    m_thrust = kilonewtons;
    m_poleDistance = statics::withThrust(loadsAndPole(), kilonewtons, scales()).poleDistance;
    showFit();
}

// Turns the force into a pole height, held within the limits. B_v is then worked out from that
// height and not from the number typed, so it belongs to the pole actually used.
void LoadsDialog::leftReactionEdited(double kilonewtons)
{
    m_poleHeight = std::clamp(statics::poleHeightForLeftReaction(kilonewtons, loadsAndPole(), scales()),
                              -double(statics::limits::maxPoleHeight), double(statics::limits::maxPoleHeight));
    m_rightReaction->setText(statics::formatValue(statics::rightReactionOf(loadsAndPole(), scales()),
                                                  statics::kilonewtonDecimals, statics::Unit::Kilonewton));
    showFit();
}

// Taking the tick away moves nothing: the pole stays at the level height, and showPole() merely
// opens A_v for entry again.
void LoadsDialog::levelSupportsToggled(bool level)
{
    if (level)
        m_poleHeight = std::clamp(statics::levelSupportsPoleHeight(loadsAndPole()), -double(statics::limits::maxPoleHeight),
                                  double(statics::limits::maxPoleHeight));
    showPole();
}

LoadsDialog::Preset LoadsDialog::preset() const
{
    return static_cast<Preset>(m_preset->currentIndex());
}

// The weights are read from their boxes, but the pole from the members: the force boxes hold
// rounded values, and reading the pole back from them would shift it a little each time. Weights
// above m_count keep their defaults.
statics::LoadsAndPole LoadsDialog::loadsAndPole() const
{
    statics::LoadsAndPole result;
    result.count = m_count;
    for (int n = 1; n <= m_count; ++n)
        result.weights[n] = statics::toTenths(m_weights[n]->value());
    result.poleDistance = m_poleDistance;
    result.poleHeight = m_poleHeight;
    // Before the box has been made, the settings count as an arch.
    result.cable = m_cable && m_cable->isChecked();
    return result;
}

// The opposite of an edit of the scale: there H stays and the pole moves, here the pole stays and
// H is worked out anew. The boxes are therefore set silently. this->scales() reads them back, so H
// goes by values already held to the boxes' ranges, not by the parameter.
void LoadsDialog::setScales(const statics::Scales &scales)
{
    {
        const QSignalBlocker quietKilonewtons(m_kilonewtons);
        const QSignalBlocker quietSpan(m_span);
        m_kilonewtons->setValue(scales.kilonewtonsPerLoad);
        m_span->setValue(scales.spanMetres);
    }
    // The pole stays: H is what it gives at these scales.
    m_thrust = statics::thrustOf(loadsAndPole(), this->scales());
    showPole();
}

// No member keeps the scales; the two boxes hold them. Until setScales() has filled them, they
// stand at the lower end of their ranges.
statics::Scales LoadsDialog::scales() const
{
    return {m_kilonewtons->value(), m_span->value()};
}
