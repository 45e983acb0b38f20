#pragma once

// The values written into the picture while "Kräfte und Maße" is on: the force
// and length scales as labelled bars, each load's value beside its arrow, the
// pole distance as the thrust H, the heights on the measuring lines and the
// finished arch's rise f.
//
// Client pixels throughout. The values are laid out first (layoutValueLabels,
// pure) and then drawn onto a see-through picture that covers the drawing area
// with its origin at client (0, 0). A label is a text cell of the program font
// on a plate of labelGroundColor that fills its whole box, so it reads on the
// photograph as on the window.
//
// Placement: each label has candidate places around what it names, in a fixed
// order, none farther than labelReach pixels from it; it takes the first that is
// free: inside the drawing area above the status bar, clear of the force buttons
// and the spacing controls, of the scale bars, dimension lines and labels placed
// so far, and of every pixel of the construction as drawn (ValueLabelInput::drawn:
// everything but the photograph and the train) save the line it names. Where no
// candidate is free the label stands at the nearest free place farther off, up to
// leaderReach, joined to what it names by a dotted leader line that crosses no
// other label, leader, bar or button. A load's label is its value only
// ("160 kN"): the drawing's caption "Fn" names the load, and a plate under that
// caption (the same glyphs at the same place) keeps it readable on the deck.

#include "scene/fromstatics.h"

#include <QImage>
#include <QLine>
#include <QList>
#include <QRect>
#include <QRgb>
#include <QString>

#include <optional>

namespace drawing {
class Canvas;
class Picture;
class Stage;
} // namespace drawing

namespace scene {

// What the picture shows, as far as the labels depend on it.
struct ValueLabelInput {
    const Construction &construction;
    const ForceValues &values;
    FigurePlaces places{};        // the figures' places by load number, while figuresShown
    bool figuresShown = false;    // the force figures are drawn ("Teilkräfte" or later) and shown at places
    bool componentsDrawn = false; // "Teilkräfte" has drawn the pole's rays: H is determined
    QRect photo{};                // the bridge photograph
    std::optional<QRect> measuringLines{}; // the measuring overlay's rectangle while it is shown
    int lineSpacing = 0;                 // of the measuring lines, pixels
    // The load arrows hang from the deck (the starting picture). Neither this nor
    // figuresShown: the arrows stand stacked on the load line ("Gesamtkraft").
    bool arrowsOnBridge = false;
    bool forceButtonsShown = true; // the column of force buttons is shown: no label goes under it
    // "Bogen zeigen" draws the finished arch with the rise f and its dimension
    // line: the labels leave both to it, so that f is named once.
    bool riseShownByTheArch = false;
    // "Tafel": the labels' text at the canvas's larger size (Canvas::setBoard).
    bool board = false;
    // The drawing area as drawn without the labels, the photograph and the train,
    // white where nothing is drawn (drawnBeneathLabels); null: only the loads,
    // lines of action and figures' rays as the construction gives them count.
    QImage drawn{};
    // A task's numbers are the learner's to find: only the two scale bars and
    // their labels, where the whole layout puts them.
    bool scaleBarsOnly = false;
};

// What a label names.
// Caption: the plate under a load's caption "Fn", its text that caption.
enum class ValueMark { ForceScale, LengthScale, Load, Caption, Thrust, Height, Rise };

// No label lies farther than this from what it names (pixels between its box and
// the named arrow, bar, dimension line or measuring line).
inline constexpr int labelReach = 30;
// A label with a leader lies at most this far from what it names.
inline constexpr int leaderReach = 160;

struct ValueLabel {
    ValueMark mark;
    int index = 0; // the load's number for Load and Caption; the line's client y for Height
    QString text;
    QRect rect;    // the label: the text's cell and a pixel of ground left and right
    // Where nothing near what it names is free: the dotted line from what it names
    // (its first point) to the label's edge, the label farther off.
    std::optional<QLine> leader{};
};

// A scale bar from `from` to `to`: ticks across both ends, its length
// (|to − from|, pixels) the value over the scale, rounded to a whole pixel.
struct ScaleBar {
    double value = 0; // kN or m
    QPoint from;
    QPoint to;
};

struct ValueLayout {
    QList<ValueLabel> labels;
    std::optional<ScaleBar> forceBar;  // vertical, beside the load line at home
    std::optional<ScaleBar> lengthBar; // horizontal, on the photograph
    std::optional<QLine> thrustLine;   // load line to pole at the pole's height, while componentsDrawn
    std::optional<QLine> closingLine;  // suspension point 1 to suspension point count, on the finished arch
    std::optional<QLine> riseLine;     // the arch down to the closing line, beside the hanger where f is largest
    // The rise's dimension line drawn on (dotted) to its label, where the lines of
    // action leave the label no room beside it: from the line's end past the
    // deck or the lines' tops.
    std::optional<QLine> riseExtension;
};

// Bars are kept between these lengths, pixels.
inline constexpr int shortestForceBar = 25;
inline constexpr int longestForceBar = 80;
inline constexpr int shortestLengthBar = 40;
inline constexpr int longestLengthBar = 120;


// The colour of the bars and dimension lines: dark red, which reads on the
// photograph and in grey print.
inline constexpr QRgb valueLineColor = qRgb(160, 0, 0);
// The ground of a label's text: next to white, so that it is not see-through and
// the text reads on the photograph as on the window.
inline constexpr QRgb labelGroundColor = qRgb(254, 254, 254);

ValueLayout layoutValueLabels(const ValueLabelInput &input);

// The rows of the measuring lines (client y) level with a suspension point of a
// figure hung on its line of action, each once, top first.
QList<int> suspensionLevels(const ValueLabelInput &input);

// Whether measuring lines `spacing` pixels apart leave a label no rows of its own
// between them: then the labels stand over them (but over nothing else).
bool measuringLinesTooDense(int spacing, bool board);

// What the labels must leave free: the drawing area of `stage` rendered at 100 %
// on white without `labels`, `photo` and `train` (ValueLabelInput::drawn), and
// without `measuringLines` (while shown, null otherwise) where they lie denser
// than a label is high.
QImage drawnBeneathLabels(drawing::Stage &stage, const drawing::Picture &labels, const drawing::Picture &photo,
                          const drawing::Picture &train, const drawing::Picture *measuringLines = nullptr,
                          int lineSpacing = 0, bool board = false);

// The finished arch's label "f = … m" ("Bogen zeigen"), placed by the rule of the
// value labels: a framed plate of `size` next to the rise's dimension line
// `dimension` (vertical, with end ticks 3 pixels to either side), beside it or
// beyond its ends; where the lines of action leave it no room there,
// farther along it, the dimension line drawn on (dotted) to the plate. Clear of
// every drawn pixel of input.drawn but the dimension line's, of the force buttons
// and the spacing controls while shown, inside the drawing area. None where no
// place is free.
struct RisePlate {
    QRect rect;
    std::optional<QLine> extension; // from the dimension line's end to the plate's edge
};
std::optional<RisePlate> placeRisePlate(const ValueLabelInput &input, const QLine &dimension, const QSize &size);

// The size of a value label's text cell as the canvas writes it, with "Tafel" or
// without.
QSize labelTextSize(const QString &text, bool board);

// Draws the layout onto `canvas` (whose white is see-through): the lines first,
// then each label as black text on labelGroundColor filling its cell; returns the
// labels' rectangles.
QList<QRect> drawValueLabels(drawing::Canvas &canvas, const ValueLabelInput &input);

} // namespace scene
