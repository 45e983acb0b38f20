#pragma once

// The geometry of the construction: everything that follows from the settings
// (number of loads, their weights, the pole's place) and nothing that depends on
// where the learner has put a picture. A Construction is a plain value, built
// once per change of the settings; the scene draws from it, and anything else that
// needs lengths, figures, lines of action or the arch's heights can read it
// without a scene.
//
// Two kinds of pixels appear: client pixels, the drawing area's own at 100 %
// magnification, and force-image pixels, a force image's own with its origin at
// the image's top-left corner. Each function says which it takes and gives.
// Loads count n = 1 ... count from the left on the bridge; force image i carries
// load loadOfImage(i), so image 1 holds the top row of the load line. Arch piece n
// joins loads n and n + 1. A figure's place is its force image's top-left corner
// in client pixels; its suspension point is where its load line starts (loadTop).

#include "statics/loadsandpole.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>

#include <array>
#include <optional>

namespace statics {

// The fixed places of the construction.
namespace geometry {
// Client pixels.
inline constexpr int homeLeft = 530;        // the force images' home place: top-left corner of
inline constexpr int homeTop = 13;          // an image of the usual size
inline constexpr int arrowTop = 301;        // load arrows hang from the deck here
inline constexpr int arrowLeft = 44;        // left edge of load 1's arrow
inline constexpr int stackBase = 400;       // the bottom of the stacked load line in "Gesamtkraft"
inline constexpr int deckClearance = 15;    // the demonstrated arch's lowest suspension point above arrowTop
inline constexpr int fitTolerance = 1;      // a piece fits when its rise is this close to the polygon's
inline constexpr int snapReach = 4;         // a drop this close, each way, to a fitting place snaps there
inline constexpr int hitTolerance = 6;      // a press this close to a load line, in force-image pixels, grabs the figure
// Sizes of a force image when its figure fits without growing it.
inline constexpr int forceImageWidth = 210;
inline constexpr int shortForceImage = 260; // images 1 ... count / 3
inline constexpr int tallForceImage = 490;
// Pixels from the home place (homeLeft, homeTop): in force-image pixels these lie
// lower by as much as the image grew upwards (Construction::imageHome).
inline constexpr int loadLineTop = 99;      // the top load's upper end
inline constexpr int figureLeft = 5;        // the fourth corners' x; the load line lies poleDistance right of it
// A load arrow's own pixels.
inline constexpr int arrowShaft = 20;       // the shaft's x
// The drawing area above the status bar, client pixels: x 0 ... areaWidth - 1,
// y 0 ... areaHeight - 1.
inline constexpr int areaWidth = 792;
inline constexpr int areaHeight = 537;
// The tick above a fitting arch piece (scene/archfit.cpp): its pixels, its pale
// rim included, lie tickAbove ... tickBelow pixels above the middle of the
// piece, and tickLeft to the left ... tickRight to the right of it.
inline constexpr int tickAbove = 20;
inline constexpr int tickBelow = 10;
inline constexpr int tickLeft = 7;
inline constexpr int tickRight = 7;
// The finished arch ("Bogen zeigen", scene/finishedarch.cpp), client pixels: a
// support symbol reaches supportBelow below its suspension point and supportSide
// to either side of it; the support forces' directions run supportRayLength
// (rounded) outwards and down from the supports; the label "f = … m" stands in a
// riseLabelWidth × riseLabelHeight plate centred over the hanger where f is taken,
// riseLabelGap above the arch's marks there.
inline constexpr int supportBelow = 12;
inline constexpr int supportSide = 8;
// The cable's towers stand on the deck (arrowTop) and reach towerAbove above
// their tops' suspension points, supportSide to either side.
inline constexpr int towerAbove = 6;
inline constexpr int supportRayLength = 40;
inline constexpr int riseLabelWidth = 76;
inline constexpr int riseLabelHeight = 15;
inline constexpr int riseLabelGap = 3;
} // namespace geometry

// The nearest whole pixel, halves away from zero (so that mirrored values round
// alike).
int roundedPixel(double value);

// numerator / denominator to the nearest whole number, halves away from zero, so
// that the two halves of a symmetric arch, and a move to the left and one to the
// right, round alike. denominator > 0.
long long roundedQuotient(long long numerator, long long denominator);

// The middle of an arch piece between two suspension points, client pixels: half
// the sum of each coordinate, an odd sum's half pixel dropped toward zero (whole-
// number division). The tick over a fitting piece stands there
// (scene/archfit.cpp), and Construction::archBounds leaves room for it there.
QPoint pieceMiddle(QPoint left, QPoint right);

// The rise f of an arch through heights[1 ... count] on equally spaced lines of
// action: the inner point farthest from the closing line between the first and
// the last (the first of equally far ones), its distance from that line, and the
// line's height there, all in the heights' own unit. None for fewer than three
// points.
struct ArchRise {
    int load = 0;
    double distance = 0;
    double chord = 0;
};
std::optional<ArchRise> archRise(const std::array<double, kMaxLoads + 1> &heights, int count);

// The geometry of one load's force figure, in its force image's own pixels:
// the load runs down from loadTop to loadTip (the arrow's tip), its two
// components join these ends to the pole, and fourthCorner completes the
// parallelogram loadTop, pole, loadTip, fourthCorner.
struct ForceFigure {
    QPoint loadTop;
    QPoint loadTip;
    QPoint pole;
    QPoint fourthCorner;
    bool operator==(const ForceFigure &) const = default;
};

// The lengths, in pixels, that follow from the number of loads.
struct LoadSetting {
    int count;   // 7, 9 or 11
    int length;  // each load's length on the load line when all weigh alike
    int spacing; // distance between neighbouring lines of action on the bridge
    bool operator==(const LoadSetting &) const = default;
};
const LoadSetting &loadSetting(int count); // 7, 9 or 11; any other count gives the 7

// Lengths on the load line by load number, in pixels (index 0 and those beyond
// the count unused).
using LoadLengths = std::array<int, kMaxLoads + 1>;

// Figure places by load number (index 0 and those beyond the count unused).
using FigurePlaces = std::array<QPoint, kMaxLoads + 1>;

// The force polygon as the force figures at home show it, client pixels: the
// load line with its joints, and the pole. Load n runs down the load line from
// joints[n + 1] to joints[n]; so joints[1] is the bottom (load 1's tip) and
// joints[count + 1] the top (load count's upper end).
struct HomePolygon {
    int loadLineX = 0;
    int top = 0;
    int bottom = 0;
    QPoint pole;
    std::array<int, kMaxLoads + 2> joints{};
    bool operator==(const HomePolygon &) const = default;
};

// The force polygon in real numbers, client pixels: each load exactly its
// weight's share of the load line, the pole exactly where the settings put it
// (poleDistance right of the drawn load line, left of it for the cable;
// poleHeight below the load line's exact middle). Indexed as HomePolygon; HomePolygon is this drawn.
struct ExactPolygon {
    double loadLineX = 0;
    double top = 0;
    double bottom = 0;
    double middle = 0; // (top + bottom) / 2
    QPointF pole;
    std::array<double, kMaxLoads + 2> joints{};
    bool operator==(const ExactPolygon &) const = default;
};

// Whether the demonstrated arch of a setting fits the drawing area
// (Construction::fits), and, when it does not, what fits near it.
struct Fit {
    bool fits = false;
    // With these loads and this pole height: the pole distances that fit,
    // smallestPoleDistance ... largestPoleDistance, every one between them fitting
    // (the largest's pole, with its rays' pen, still inside the area); 0 and 0 if none.
    int smallestPoleDistance = 0;
    int largestPoleDistance = 0;
    // With these loads and this pole distance: the pole heights that fit
    // (positive is lower; they form one range); empty when highestPole > lowestPole.
    int highestPole = 1;
    int lowestPole = 0;

    bool poleHeightsFit() const { return highestPole <= lowestPole; }
    // What it says in words: statics/fitreason.h.
};

class Construction {
public:
    Construction(); // the settings a new LoadsAndPole holds
    // Settings outside their limits are brought inside: the count as loadSetting,
    // the weights, the pole distance and the pole height clamped to limits.
    explicit Construction(const LoadsAndPole &settings);

    const LoadsAndPole &settings() const { return m_settings; }
    int count() const { return m_load.count; }
    int pieces() const { return m_load.count - 1; }
    int equalLength() const { return m_load.length; } // the load line is count × this long
    int spacing() const { return m_load.spacing; }
    // The pole's distance and height in whole pixels: roundedPixel of the
    // settings'. The drawn pole is homePolygon().pole.
    int poleDistance() const { return roundedPixel(m_settings.poleDistance); }
    int poleHeight() const { return roundedPixel(m_settings.poleHeight); }
    // The pole's place as the construction has it, in pixels of the force polygon
    // (the settings', within their limits).
    double exactPoleDistance() const { return m_settings.poleDistance; }
    double exactPoleHeight() const { return m_settings.poleHeight; }
    const LoadWeights &weights() const { return m_settings.weights; }
    // The hanging cable (settings().cable): the pole lies left of the load line,
    // and every height that follows from it is the arch's mirrored, hanging below
    // its closing line. poleSide() is +1 for the arch (pole to the right), -1 for
    // the cable.
    bool cable() const { return m_settings.cable; }
    int poleSide() const { return m_settings.cable ? -1 : 1; }

    // Each load's length on the load line: its share by weight of the whole,
    // rounded by largest remainder (on equal remainders the lower load number
    // first). They add up to count × equalLength; equal weights give every load
    // equalLength.
    const LoadLengths &loadLengths() const { return m_lengths; }
    int loadLength(int n) const { return m_lengths[n]; }
    // Load n's exact length on the load line: its weight's share of count ×
    // equalLength.
    double exactLoadLength(int n) const;

    // Image i carries load count + 1 - i, and load n hangs on image count + 1 - n.
    int imageOfLoad(int n) const { return m_load.count + 1 - n; }
    int loadOfImage(int i) const { return m_load.count + 1 - i; }

    // Force image i's figure (i = 1 ... count), in its own pixels.
    const ForceFigure &figure(int i) const { return m_figures[i]; }
    const std::array<ForceFigure, kMaxLoads + 1> &figures() const { return m_figures; }
    // Force image i's rectangle at home, in client pixels: the usual size at the
    // home place, grown upwards, downwards and to the right until it holds the
    // whole figure with the widest pen.
    const QRect &imageHome(int i) const { return m_imageHomes[i]; }
    // The load line's x in every force image's pixels. The arch's pole lies
    // poleDistance right of it and its fourth corners at figureLeft; the cable's
    // pole lies at figureLeft and its fourth corners poleDistance right of it.
    int loadLineX() const { return poleDistance() + geometry::figureLeft; }
    // The load line and the pole of every figure at home; the figures are cut
    // from this polygon. It is exactPolygon drawn: the joints rounded by
    // loadLengths, the pole roundedPixel of the exact one.
    HomePolygon homePolygon() const;
    // The force polygon in real numbers, on which every value and the arch's
    // shape are founded.
    const ExactPolygon &exactPolygon() const { return m_exact; }

    // Client x of load n's line of action on the bridge: the shaft of its arrow.
    int lineOfActionX(int n) const;
    // Client y of the top of load arrow n's slot in the stacked load line.
    int stackSlotTop(int n) const;

    // Load n's suspension point, client pixels, with its figure at `place`; and
    // the place that puts it at `suspension`.
    QPoint suspensionPoint(int n, QPoint place) const { return place + m_figures[imageOfLoad(n)].loadTop; }
    QPoint placeFor(int n, QPoint suspension) const { return suspension - m_figures[imageOfLoad(n)].loadTop; }
    bool onLineOfAction(int n, QPoint place) const { return suspensionPoint(n, place).x() == lineOfActionX(n); }

    // How far load n + 1's suspension point lies below load n's when piece n follows
    // the force polygon (negative: above): spacing × the shared ray's vertical
    // extent / pole distance in the exact polygon (for the cable, whose pole lies
    // on the other side, the same with the opposite sign), rounded to a whole pixel by
    // roundedPixel (halves away from zero, so a symmetric task rises and falls
    // alike). The shared ray runs from the joint of loads n and n + 1 on the load
    // line (load n's upper end) to the pole. 0 outside 1 ... pieces.
    int pieceRise(int piece) const;
    // The fit test: both figures on their lines of action, and load n + 1's
    // suspension point within fitTolerance of pieceRise(n) below load n's.
    bool pieceFits(int piece, QPoint leftPlace, QPoint rightPlace) const;
    // Where a figure of load n dropped at `dropped` comes to rest, the other
    // figures at `places`: unmoved unless within snapReach of its line of action;
    // then on that line, and where it fits the nearest figure on its line of
    // action to its left or right (a neighbour further off: where the pieces
    // between will fit once their figures are in) when the drop lies within
    // snapReach of that place, the nearer of the two when both do.
    QPoint snapPlace(int n, QPoint dropped, const FigurePlaces &places) const;

    // The suspension heights of an arch whose figures join without shear: load
    // n's relative to load 1's, client pixels, positive is lower. Going right from
    // load n to n + 1 the arch falls by spacing × (pole's y − load n's upper end)
    // / pole distance in the exact polygon. Not rounded: the demonstrated arch
    // (pieceRise) lies within half a pixel per piece of it.
    std::array<double, kMaxLoads + 1> suspensionHeights() const;
    // The places of the arch that "Bogen vorführen" builds: every piece rising by
    // pieceRise, the lowest suspension point deckClearance above the deck. Where
    // that leaves the drawing area the settings do not fit (fits()).
    FigurePlaces demonstratedPlaces() const;
    // The finished arch as "Bogen zeigen" draws it with its figures at `places`
    // (all on their lines of action), client pixels: the suspension points, the
    // supports (loads 1 and count's suspension points), the far ends of the
    // support forces' directions (the outer rays' slopes in the exact polygon,
    // supportRayLength outwards and down), the rise's hanger and the closing
    // line's point on it, and the plate of the label "f = … m". No rise (and no
    // plate) for fewer than three loads' heights differing from the closing line.
    // The cable's supports are the tops of its towers, which stand on the deck
    // (arrowTop); its support directions are the backstays, the outer pieces
    // mirrored at the towers (the arch's directions), so that a tower takes only a
    // vertical force.
    struct FinishedArch {
        std::array<QPoint, kMaxLoads + 1> points{};
        QPoint leftRayEnd;
        QPoint rightRayEnd;
        std::optional<int> riseLoad;
        QPoint riseArch;  // on the arch at the rise's hanger
        QPoint riseChord; // on the closing line below (or above) it
        QRect riseLabel;
    };
    FinishedArch finishedArch(const FigurePlaces &places) const;
    // What an arch with its figures at `places` takes of the drawing area, client
    // pixels: every suspension point, every load line (suspension point to arrow
    // tip, widened by the reach of a press that grabs it), a tick above every
    // piece between neighbouring suspension points, and the finished arch's
    // supports, support directions and rise label. The rest of each figure (the
    // components beyond its neighbours' lines, the parallelogram's far sides) is
    // left out: it shows the construction but is not what the learner places or
    // reads.
    QRect archBounds(const FigurePlaces &places) const;
    // The rise of an arch with its figures at `places` on their lines of action,
    // client pixels: archRise of the suspension points' y.
    std::optional<ArchRise> rise(const FigurePlaces &places) const;
    // Whether the settings stand: archBounds(demonstratedPlaces()) inside the
    // drawing area, and the pole at home with its rays' widest pen inside it too.
    bool fits() const;
    // fits(), and when it does not, what fits near these settings. Builds up to
    // about 320 constructions: cheap enough to run on every key press.
    Fit fit() const;

    bool operator==(const Construction &) const = default;

private:
    FigurePlaces placesWithLowestAt(int y) const;

    LoadsAndPole m_settings;
    LoadSetting m_load;
    LoadLengths m_lengths{};
    ExactPolygon m_exact;
    std::array<ForceFigure, kMaxLoads + 1> m_figures{};
    std::array<QRect, kMaxLoads + 1> m_imageHomes{};
};

// The settings as given if their arch fits the drawing area; else with the pole
// at height 0; else with equal loads too; else, with equal loads at height 0,
// the fitting pole distance nearest the wanted one (equal loads fit for every
// load count at the distances 60 ... 120). A settings command that keeps the rest (a new load count or pole
// distance from the menu) goes through this.
LoadsAndPole fittingSettings(const LoadsAndPole &wanted);

// Tops, client pixels, for `count` buttons `height` pixels high that would stand at
// `wanted[1 ... count]`: each inside the drawing area (0 ... areaHeight - height),
// no two overlapping, buttons keeping their order by wanted top (on equal tops,
// by index), and each as near its wanted top as that allows (the least sum of
// squared shifts, rounded). When every wanted place lies inside and no two
// overlap, every button stays at its own; else a button may give way although its
// own place is free, when the buttons pushed apart next to it need the room.
std::array<int, kMaxLoads + 1> buttonTops(const std::array<int, kMaxLoads + 1> &wanted, int count, int height);

} // namespace statics
