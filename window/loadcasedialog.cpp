// "Lastfall …": the buttons and boxes that set the case's loads; the scene draws it.

#include "window/loadcasedialog.h"

#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace window {

namespace {

// The decimals are set before the range because QDoubleSpinBox rounds both bounds to the decimals
// in force. A new box stands at 0, so setRange() lifts its value to `low` where `low` is above 0.
QDoubleSpinBox *weightBox(QWidget *parent, const char *name, double low, double high)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setDecimals(statics::weightDecimals);
    box->setSingleStep(0.1);
    box->setRange(low, high);
    return box;
}

QPushButton *button(QWidget *parent, const char *name)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    // In a QDialog a push button is auto-default unless told otherwise, and Enter in a spin box
    // would then press one of them: typing a weight and confirming it could move the train.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Builds the controls without texts; retranslate() fills them in at the end, when every label and
// box it touches exists. The scene is held by reference and must outlive the dialog.
LoadCaseDialog::LoadCaseDialog(scene::Scene &scene, QWidget *parent)
    : QDialog(parent, Qt::Tool)
    , m_scene(scene)
{
    setObjectName(QStringLiteral("loadCaseDialog"));
    setModal(false);
    auto *layout = new QVBoxLayout(this);

    auto *train = new QHBoxLayout;
    m_trainLabel = new QLabel(this);
    m_left = button(this, "trainLeftButton");
    m_right = button(this, "trainRightButton");
    m_shiftLabel = new QLabel(this);
    m_shiftLabel->setObjectName(QStringLiteral("trainShiftLabel"));
    m_roll = button(this, "rollTrainButton");
    train->addWidget(m_trainLabel);
    train->addWidget(m_left);
    train->addWidget(m_right);
    train->addWidget(m_shiftLabel, 1);
    train->addWidget(m_roll);
    layout->addLayout(train);

    auto *extra = new QHBoxLayout;
    m_extraLabel = new QLabel(this);
    m_extraWeight = weightBox(this, "extraWeightBox", 0.1, statics::limits::maxCaseWeight / 10.0);
    m_extraWeight->setValue(1.0);
    m_hangerLabel = new QLabel(this);
    // Gets its range, 1 to the number of loads, in showCase(), which the closing retranslate()
    // runs for the first time.
    m_extraHanger = new QSpinBox(this);
    m_extraHanger->setObjectName(QStringLiteral("extraHangerBox"));
    m_addExtra = button(this, "extraLoadButton");
    extra->addWidget(m_extraLabel);
    extra->addWidget(m_extraWeight);
    extra->addWidget(m_hangerLabel);
    extra->addWidget(m_extraHanger);
    extra->addWidget(m_addExtra);
    extra->addStretch(1);
    layout->addLayout(extra);

    auto *halves = new QHBoxLayout;
    m_leftHalf = button(this, "leftHalfButton");
    m_rightHalf = button(this, "rightHalfButton");
    m_design = button(this, "designLoadsButton");
    halves->addWidget(m_leftHalf);
    halves->addWidget(m_rightHalf);
    halves->addWidget(m_design);
    halves->addStretch(1);
    layout->addLayout(halves);

    m_weightsLabel = new QLabel(this);
    layout->addWidget(m_weightsLabel);
    auto *weights = new QGridLayout;
    // The arrays are indexed by load number, so slot 0 stays null. Boxes for the greatest possible
    // number of loads are made once; showCase() hides those above the present count.
    for (int n = 1; n <= statics::kMaxLoads; ++n) {
        m_weightNames[n] = new QLabel(QStringLiteral("F%1").arg(n), this);
        m_weights[n] = weightBox(this, "", statics::limits::minCaseWeight / 10.0, statics::limits::maxCaseWeight / 10.0);
        m_weights[n]->setObjectName(QStringLiteral("caseWeightBox%1").arg(n));
        weights->addWidget(m_weightNames[n], 0, n - 1, Qt::AlignHCenter);
        weights->addWidget(m_weights[n], 1, n - 1);
    }
    layout->addLayout(weights);
    auto *bottom = new QHBoxLayout;
    m_apply = button(this, "applyCaseWeightsButton");
    m_close = button(this, "closeLoadCaseButton");
    bottom->addWidget(m_apply);
    bottom->addStretch(1);
    bottom->addWidget(m_close);
    layout->addLayout(bottom);

    connect(m_left, &QPushButton::clicked, this, [this] { moveTrain(-1); });
    connect(m_right, &QPushButton::clicked, this, [this] { moveTrain(1); });
    connect(m_roll, &QPushButton::clicked, this, [this] { m_scene.rollTrain(); });
    // The extra load is put on the weights the arch was built for, not on the case shown. Pressing
    // again with another hanger therefore moves the extra load instead of adding a second one.
    connect(m_addExtra, &QPushButton::clicked, this, [this] {
        const int count = m_scene.loadCount();
        show(statics::withExtraLoad(m_scene.construction().weights(), count, m_extraHanger->value(),
                                    statics::toTenths(m_extraWeight->value())));
    });
    connect(m_leftHalf, &QPushButton::clicked, this, [this] {
        show(statics::halfLoaded(m_scene.construction().weights(), m_scene.loadCount(), statics::Half::Left));
    });
    connect(m_rightHalf, &QPushButton::clicked, this, [this] {
        show(statics::halfLoaded(m_scene.construction().weights(), m_scene.loadCount(), statics::Half::Right));
    });
    // The shift goes back to 0 first, because showCase() compares the case with the train moved by
    // m_shift. With a leftover shift of 2, the design loads could be missed and the label left
    // empty.
    connect(m_design, &QPushButton::clicked, this, [this] {
        m_shift = 0;
        show(statics::designCase(m_scene.construction().weights(), m_scene.loadCount()));
    });
    // Weights typed into the boxes reach the scene only here, as whole tenths: 1.5 goes in as 15.
    // The array starts zeroed, so loads beyond the count stay 0.
    connect(m_apply, &QPushButton::clicked, this, [this] {
        statics::CaseWeights typed{};
        for (int n = 1; n <= m_scene.loadCount(); ++n)
            typed[n] = statics::toTenths(m_weights[n]->value());
        show(typed);
    });
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);
    // Closed by its button, the window's frame or Escape: the case ends.
    connect(this, &QDialog::finished, this, [this] { m_scene.endLoadCase(); });
    retranslate();
}

void LoadCaseDialog::start()
{
    if (!m_scene.loadCaseAvailable())
        return;
    // A shift left from the last time the window was open must not count for the new case;
    // showCase() takes the scene's own shift instead if it has one.
    m_shift = 0;
    if (m_scene.loadCase())
        showCase(); // the case of a lesson just opened
    else
        show(statics::designCase(m_scene.construction().weights(), m_scene.loadCount()));
    // The qualified call is needed: this class's show(weights) hides the base's show(). The window
    // is placed only afterwards, since its frame can be measured only once it has been shown.
    QDialog::show();
    placeBesideTheDrawing();
    raise();
}

// Where the class still sees the whole drawing: below the main window where the
// screen has room, else right of it, else at the bottom of the screen.
void LoadCaseDialog::placeBesideTheDrawing()
{
    // Without a main window or a screen to measure against, the dialog stays where the window
    // system put it.
    const QWidget *main = parentWidget();
    const QScreen *screen = main ? main->screen() : nullptr;
    if (!main || !screen)
        return;
    adjustSize();
    const QRect room = screen->availableGeometry();
    const QRect window = main->frameGeometry();
    const QSize size = frameGeometry().size();
    // QRect::bottom() and right() name the last pixel inside, hence each + 1. On a screen 1080
    // high, a main window from 0 to 799 puts the dialog at 800; if it is 300 high it would end at
    // 1100, so the place to the right is tried.
    QPoint at(window.left(), window.bottom() + 1);
    if (at.y() + size.height() > room.bottom() + 1) {
        if (window.right() + 1 + size.width() <= room.right() + 1)
            at = QPoint(window.right() + 1, window.top());
        else
            at = QPoint(window.left(), room.bottom() + 1 - size.height());
    }
    // std::clamp needs its upper bound no lower than its lower one. The inner std::max sees to
    // that when the dialog is wider or higher than the screen; it then starts at the left or top
    // edge.
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())));
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height())));
    move(at);
}

// A case chosen here stops a rolling train.
void LoadCaseDialog::show(const statics::CaseWeights &weights)
{
    m_scene.stopTrain();
    m_scene.showLoadCase(weights);
    // Reads the case back from the scene, so the boxes show what the scene holds and not merely
    // what was handed in.
    showCase();
}

// The shift is a total counted from the built weights, and the case is worked out from them anew
// at each step. Loads that have left the bridge are thus not lost: from shift 2, one step left
// gives the built weights moved by 1.
void LoadCaseDialog::moveTrain(int by)
{
    const int count = m_scene.loadCount();
    // The scene's shift, where it has one, goes before the dialog's own, so a step continues from
    // where the train stands now.
    if (m_scene.trainShift())
        m_shift = *m_scene.trainShift();
    // With 8 loads the shift runs from -7 to 7; a further press at an end shows the same case
    // again.
    m_shift = std::clamp(m_shift + by, 1 - count, count - 1);
    show(statics::movedTrain(m_scene.construction().weights(), count, m_shift));
}

// Changes only the controls, never the case. With no case shown, the weight boxes keep their
// values and the shift label is cleared.
void LoadCaseDialog::showCase()
{
    const int count = m_scene.loadCount();
    if (m_scene.trainShift())
        m_shift = *m_scene.trainShift();
    // Narrowing the range also moves the value: hanger 7 becomes 5 when only 5 loads are left.
    m_extraHanger->setRange(1, count);
    const std::optional<statics::CaseWeights> &shown = m_scene.loadCase();
    for (int n = 1; n <= statics::kMaxLoads; ++n) {
        m_weightNames[n]->setVisible(n <= count);
        m_weights[n]->setVisible(n <= count);
        if (shown && n <= count)
            m_weights[n]->setValue((*shown)[n] / 10.0);
    }
    // The label names a shift only when the weights are exactly the built ones moved by m_shift. A
    // half load, an extra load or typed weights usually match no such shift and leave it empty.
    const bool moved = shown && *shown == statics::movedTrain(m_scene.construction().weights(), count, m_shift);
    if (!moved)
        m_shiftLabel->clear();
    else if (m_shift == 0)
        m_shiftLabel->setText(tr("Lasten, für die der Bogen gebaut ist"));
    else if (m_shift == 1)
        m_shiftLabel->setText(tr("um ein Feld nach rechts"));
    else if (m_shift == -1)
        m_shiftLabel->setText(tr("um ein Feld nach links"));
    else if (m_shift > 0)
        m_shiftLabel->setText(tr("um %1 Felder nach rechts").arg(m_shift));
    else
        m_shiftLabel->setText(tr("um %1 Felder nach links").arg(-m_shift));
}

// Sets every translated text in one place, for the constructor and for a change of language.
// showCase() comes last because the shift label is put together from translated sentences too.
void LoadCaseDialog::retranslate()
{
    setWindowTitle(tr("Lastfall"));
    m_trainLabel->setText(tr("Zug verschieben:"));
    m_left->setText(tr("◀ links"));
    m_right->setText(tr("rechts ▶"));
    m_roll->setText(tr("Zug fahren lassen"));
    m_extraLabel->setText(tr("Einzellast:"));
    m_hangerLabel->setText(tr("an Hänger"));
    m_addExtra->setText(tr("dazu"));
    m_leftHalf->setText(tr("nur linke Hälfte"));
    m_rightHalf->setText(tr("nur rechte Hälfte"));
    m_design->setText(tr("Lasten des Bogens"));
    m_weightsLabel->setText(tr("Gewichte der Lasten (0 bis 2,0):"));
    m_apply->setText(tr("Übernehmen"));
    m_close->setText(tr("Schließen"));
    showCase();
}

void LoadCaseDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}


} // namespace window
