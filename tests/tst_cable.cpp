// "Seil (Hängebrücke)": the pole on the other side of the load line, and the same
// steps build the cable of a suspension bridge hanging below its closing line.
// Its forces are the arch's (H, |S_i|, A_v, B_v), every piece in tension; its
// heights are the arch's mirrored, its sag f = M₀ / H; it is built by hand and by
// "Bogen vorführen", shown on two towers, kept by undo and lessons, refused where
// it does not fit; and with it off the arch is drawn as before.

#include "fastclock.h"
#include "programfixture.h"

#include "output/lessonfile.h"
#include "output/worksheet.h"
#include "scene/scene.h"
#include "startup/commandline.h"
#include "statics/construction.h"
#include "statics/fitreason.h"
#include "statics/forcevalues.h"
#include "statics/lesson.h"
#include "statics/loadsandpole.h"
#include "window/history.h"
#include "window/loadsdialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

using statics::Construction;
using statics::ForceValues;
using statics::LoadsAndPole;

const QRect kArea(0, 0, 792, 537);
constexpr int kDeck = 301;
constexpr int kLowest = kDeck - 15; // the demonstrated arch's or cable's lowest suspension point

LoadsAndPole settingsOf(int count, bool heavy, double poleDistance, double poleHeight, bool cable)
{
    LoadsAndPole s;
    s.count = count;
    s.weights = heavy ? statics::heavyLocomotiveWeights(count) : statics::equalWeights();
    s.poleDistance = poleDistance;
    s.poleHeight = poleHeight;
    s.cable = cable;
    return s;
}

ForceValues valuesOf(const Construction &c)
{
    return ForceValues(c, statics::Scales{}, statics::DrawnSoFar{true, c.demonstratedPlaces()});
}

// The bending moments of a simply supported beam under the loads, at each line of
// action (kNm), and its loads (kN): computed here from the weights alone.
struct Beam {
    std::array<double, statics::kMaxLoads + 1> loads{};
    std::array<double, statics::kMaxLoads + 1> moments{};
    double largest = 0;
};

Beam beamOf(const LoadsAndPole &s, double spanMetres)
{
    Beam beam;
    const double bay = spanMetres / (s.count - 1);
    double right = 0;
    double total = 0;
    for (int n = 1; n <= s.count; ++n) {
        beam.loads[n] = s.weights[n] * 10.0; // a weight of 1.0 is 100 kN
        total += beam.loads[n];
        right += beam.loads[n] * (n - 1) / (s.count - 1);
    }
    const double left = total - right;
    for (int i = 1; i <= s.count; ++i) {
        double m = left * (i - 1) * bay;
        for (int k = 1; k < i; ++k)
            m -= beam.loads[k] * (i - k) * bay;
        beam.moments[i] = m;
        beam.largest = std::max(beam.largest, m);
    }
    return beam;
}

int equalLengthOf(int count)
{
    return count == 7 ? 41 : count == 9 ? 32 : 26; // pixels of the load line per load of weight 1.0
}

bool near(double a, double b, double tolerance = 1e-6)
{
    return std::abs(a - b) <= tolerance * std::max(1.0, std::abs(b));
}

bool hasColour(QRgb pixel, QRgb colour)
{
    return (pixel & 0xffffff) == (colour & 0xffffff);
}

// The picture as it is saved and printed.
QImage rendered(fixture::ProgramFixture &f)
{
    return f.stage().render(kArea, 1.0).convertToFormat(QImage::Format_RGB32);
}

QString problemOf(const output::LessonReading &reading)
{
    const QString *problem = std::get_if<QString>(&reading);
    return problem ? *problem : QString();
}

QCheckBox *cableBox(QWidget *dialog)
{
    return dialog->findChild<QCheckBox *>(QStringLiteral("cableBox"));
}

QDoubleSpinBox *thrustBox(QWidget *dialog)
{
    return dialog->findChild<QDoubleSpinBox *>(QStringLiteral("thrustBox"));
}

QPushButton *okButton(QWidget *dialog)
{
    return dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
}

} // namespace

class TestCable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void forcesAreTheArchs_data();
    void forcesAreTheArchs();
    void hangsBelowItsClosingLine_data();
    void hangsBelowItsClosingLine();
    void valuesSayTensionAndCompression();
    void demonstrationClosesTheCable_data();
    void demonstrationClosesTheCable();
    void archIsDrawnAsBeforeWithTheCableOff();
    void builtByHandLikeTheArch();
    void dialogOffersTheCableAsTheFitAllows();
    void commandLineAcceptsOrRefusesAsTheFitSays();
    void lessonKeepsTheCable();
    void worksheetDrawsTheCable();

private:
    // One program for the drawing tests: starting one costs more than a demonstration.
    std::unique_ptr<fixture::ProgramFixture> m_f;
};

void TestCable::initTestCase()
{
    m_f = std::make_unique<fixture::ProgramFixture>();
    QVERIFY(m_f->startUp());
}

void TestCable::cleanupTestCase()
{
    m_f.reset();
}

void TestCable::forcesAreTheArchs_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("heavy");
    QTest::addColumn<int>("poleDistance");
    for (int count : {7, 9, 11})
        for (bool heavy : {false, true})
            for (int distance : {heavy ? 80 : 60, 100}) // the heavy locomotive's arch of 9 or 11 loads is too high at 60
                QTest::addRow("%d %s, pole %d", count, heavy ? "heavy locomotive" : "equal", distance) << count << heavy << distance;
}

// The mirrored pole gives the arch's H, |S_i|, A_v and B_v, as the statics of the
// loads say; its pieces fall where the arch's rise, and every height lies below
// the closing line by as much as the arch's lies above it: M_n / H.
void TestCable::forcesAreTheArchs()
{
    QFETCH(int, count);
    QFETCH(bool, heavy);
    QFETCH(int, poleDistance);
    const LoadsAndPole archSettings = settingsOf(count, heavy, poleDistance, 0, false);
    const LoadsAndPole cableSettings = settingsOf(count, heavy, poleDistance, 0, true);
    const Construction arch(archSettings);
    const Construction cable(cableSettings);
    QVERIFY(arch.fits() && cable.fits());
    const ForceValues a = valuesOf(arch);
    const ForceValues c = valuesOf(cable);
    QVERIFY(!a.tension);
    QVERIFY(c.tension);

    // Independently: H is the pole distance by the force scale; the pole at the
    // load line's middle gives A_v = ΣF / 2; each piece carries √(H² + V_n²).
    const Beam beam = beamOf(cableSettings, 40);
    double total = 0;
    for (int n = 1; n <= count; ++n)
        total += beam.loads[n];
    const double thrust = poleDistance * total / (count * equalLengthOf(count));
    QVERIFY(c.thrust && a.thrust);
    QVERIFY2(near(*c.thrust, thrust), qPrintable(QString::number(*c.thrust)));
    QCOMPARE(*c.thrust, *a.thrust);
    QVERIFY(near(*c.leftReaction, total / 2));
    QCOMPARE(*c.leftReaction, *a.leftReaction);
    QCOMPARE(*c.rightReaction, *a.rightReaction);
    double vertical = total / 2;
    for (int n = 1; n < count; ++n) {
        vertical -= beam.loads[n];
        QVERIFY2(near(*c.pieceForces[n], std::hypot(thrust, vertical)), qPrintable(QStringLiteral("S%1").arg(n)));
        QCOMPARE(*c.pieceForces[n], *a.pieceForces[n]);
        QCOMPARE(*c.pieceSlopes[n], -*a.pieceSlopes[n]);
    }

    // The heights: the cable below its closing line by M_n / H, the arch above it.
    for (const auto &[values, side] : {std::pair{&a, 1.0}, std::pair{&c, -1.0}}) {
        const double first = *values->heights[1];
        const double last = *values->heights[count];
        for (int n = 1; n <= count; ++n) {
            const double chord = first + (last - first) * (n - 1) / (count - 1);
            QVERIFY2(near(*values->heights[n] - chord, side * beam.moments[n] / thrust, 1e-9),
                     qPrintable(QStringLiteral("%1 h%2").arg(side > 0 ? "arch" : "cable").arg(n)));
        }
    }
    // f is the sag, positive, and H · f = M₀.
    QVERIFY(c.rise);
    QVERIFY(near(*c.rise, beam.largest / thrust));
    QVERIFY(near(*c.rise, *a.rise));
    QVERIFY(near(c.largestMoment, beam.largest));
    QVERIFY(statics::riseCheckText(c, QLocale(QLocale::German)).endsWith(QStringLiteral("= M₀")));
}

void TestCable::hangsBelowItsClosingLine_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("heavy");
    QTest::addColumn<int>("poleDistance");
    QTest::addColumn<int>("poleHeight"); // positive is lower
    for (int count : {7, 9, 11})
        for (bool heavy : {false, true})
            for (const auto &[distance, height] : {std::pair{30, 0}, std::pair{60, 0}, std::pair{80, -20}, std::pair{100, 30},
                                                    std::pair{127, 0}, std::pair{45, 60}})
                QTest::addRow("%d %s, pole %d at %d", count, heavy ? "heavy locomotive" : "equal", distance, height)
                    << count << heavy << distance << height;
}

// The pole lies left of the load line, the demonstrated cable is the arch turned
// over pixel for pixel: every inner suspension point below the closing line, the
// lowest above the deck, the ends on the lines of action of F1 and F_n. Where the
// cable leaves the drawing area the fit refuses it and names a fitting H.
void TestCable::hangsBelowItsClosingLine()
{
    QFETCH(int, count);
    QFETCH(bool, heavy);
    QFETCH(int, poleDistance);
    QFETCH(int, poleHeight);
    const Construction arch(settingsOf(count, heavy, poleDistance, poleHeight, false));
    const Construction cable(settingsOf(count, heavy, poleDistance, poleHeight, true));

    const statics::HomePolygon polygon = cable.homePolygon();
    QCOMPARE(polygon.pole, QPoint(polygon.loadLineX - poleDistance, arch.homePolygon().pole.y()));
    QCOMPARE(polygon.loadLineX, arch.homePolygon().loadLineX);
    for (int i = 1; i <= count; ++i) {
        const statics::ForceFigure &f = cable.figure(i);
        QVERIFY(f.pole.x() < f.loadTop.x() && f.loadTop.x() < f.fourthCorner.x());
        // The whole figure inside its image, with the widest pen.
        const QRect image(QPoint(0, 0), cable.imageHome(i).size());
        for (const QPoint p : {f.loadTop, f.loadTip, f.pole, f.fourthCorner})
            QVERIFY(image.adjusted(1, 1, -1, -1).contains(p));
        // As wide as the arch's: the fourth corners lie where the arch's pole does.
        QCOMPARE(cable.imageHome(i).left(), arch.imageHome(i).left());
        QCOMPARE(cable.imageHome(i).right(), arch.imageHome(i).right());
        QVERIFY(cable.imageHome(i).right() < kArea.width());
    }
    for (int piece = 1; piece < count; ++piece)
        QCOMPARE(cable.pieceRise(piece), -arch.pieceRise(piece));

    const statics::FigurePlaces places = cable.demonstratedPlaces();
    std::array<int, statics::kMaxLoads + 1> y{};
    int lowest = INT_MIN;
    for (int n = 1; n <= count; ++n) {
        const QPoint p = cable.suspensionPoint(n, places[n]);
        QCOMPARE(p.x(), cable.lineOfActionX(n));
        y[n] = p.y();
        lowest = std::max(lowest, y[n]);
    }
    QCOMPARE(lowest, kLowest);
    for (int piece = 1; piece < count; ++piece)
        QVERIFY(cable.pieceFits(piece, places[piece], places[piece + 1]));
    for (int n = 2; n < count; ++n) {
        const double chord = y[1] + double(y[count] - y[1]) * (n - 1) / (count - 1);
        QVERIFY2(y[n] > chord, qPrintable(QStringLiteral("F%1 at %2, closing line at %3").arg(n).arg(y[n]).arg(chord)));
    }
    // The arch turned over: each point of the cable lies as far above the cable's
    // lowest as the same point of the arch lies below the arch's highest.
    const statics::FigurePlaces archPlaces = arch.demonstratedPlaces();
    int archTop = INT_MAX;
    for (int n = 1; n <= count; ++n)
        archTop = std::min(archTop, arch.suspensionPoint(n, archPlaces[n]).y());
    for (int n = 1; n <= count; ++n)
        QCOMPARE(y[n] - kLowest, archTop - arch.suspensionPoint(n, archPlaces[n]).y());

    // The fit: the towers, the load lines and the ticks inside the drawing area, or
    // a refusal that names what fits, for the cable.
    const QRect bounds = cable.archBounds(places);
    QCOMPARE(cable.fits(), kArea.contains(bounds));
    QVERIFY(bounds.bottom() >= kDeck); // the towers stand on the deck
    const statics::Fit fit = cable.fit();
    QCOMPARE(fit.fits, cable.fits());
    const QString reason = statics::fitReason(fit, cable.settings(), {});
    QVERIFY2(reason.startsWith(fit.fits ? QStringLiteral("Das Seil passt in") : QStringLiteral("Das Seil passt nicht")),
             qPrintable(reason));
    const LoadsAndPole kept = statics::fittingSettings(cable.settings());
    QVERIFY(kept.cable);
    QVERIFY(Construction(kept).fits());
    if (fit.fits)
        QCOMPARE(kept, cable.settings());
    else if (fit.smallestPoleDistance > 0) {
        LoadsAndPole at = cable.settings();
        at.poleDistance = fit.smallestPoleDistance;
        QVERIFY(Construction(at).fits());
    }
}

// The values window's table says for every piece whether it pulls or pushes; the
// CSV keeps S_i as magnitudes, the same for both.
void TestCable::valuesSayTensionAndCompression()
{
    for (const bool isCable : {false, true}) {
        const Construction c(settingsOf(9, true, 80, 0, isCable));
        const ForceValues values = valuesOf(c);
        const QStringList lines = statics::valuesTableLines(values, QLocale(QLocale::German));
        QCOMPARE(lines.first(), QStringLiteral("Größe\tWert\tEinheit\tArt"));
        int pieces = 0;
        for (const QString &line : lines) {
            const QStringList cells = line.split(QLatin1Char('\t'));
            if (cells.first().startsWith(QLatin1Char('S'))) {
                ++pieces;
                QCOMPARE(cells.size(), 4);
                QCOMPARE(cells[3], isCable ? QStringLiteral("Zug") : QStringLiteral("Druck"));
            } else if (cells.first() != QStringLiteral("Größe")) {
                QCOMPARE(cells.size(), 4);
                QVERIFY(cells[3].isEmpty());
            }
        }
        QCOMPARE(pieces, 8);
        QVERIFY(statics::riseCheckText(values, QLocale(QLocale::German)).startsWith(QStringLiteral("H · f = ")));
    }
    // The CSV of --values: the same magnitudes for both, every force positive;
    // only the heights differ.
    const QList<QByteArray> arch = statics::valuesCsv(valuesOf(Construction(settingsOf(9, true, 80, 0, false)))).split('\n');
    const QList<QByteArray> cable = statics::valuesCsv(valuesOf(Construction(settingsOf(9, true, 80, 0, true)))).split('\n');
    QCOMPARE(cable.size(), arch.size());
    int heights = 0;
    for (qsizetype k = 0; k < arch.size(); ++k) {
        QVERIFY(!cable[k].contains("Zug") && !cable[k].contains("Druck"));
        if (arch[k].startsWith('h') && arch[k] != cable[k]) {
            ++heights;
            continue;
        }
        QCOMPARE(cable[k], arch[k]);
        if (cable[k].startsWith('S'))
            QVERIFY(cable[k].split(',')[1].toDouble() > 0);
    }
    QVERIFY(heights >= 7); // the inner ones at least: the ends lie on other levels
}

void TestCable::demonstrationClosesTheCable_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("heavy");
    QTest::addColumn<int>("poleDistance");
    QTest::newRow("7 equal, pole 60") << 7 << false << 60;
    QTest::newRow("9 heavy locomotive, pole 80") << 9 << true << 80;
    QTest::newRow("11 equal, pole 100") << 11 << false << 100;
    QTest::newRow("11 heavy locomotive, pole 80") << 11 << true << 80;
}

// "Bogen vorführen" hangs every figure where demonstratedPlaces says, every piece
// fits and the status says the cable is closed; "Bogen zeigen" draws it on two
// towers, in tension: a hollow line, where the arch is solid.
void TestCable::demonstrationClosesTheCable()
{
    QFETCH(int, count);
    QFETCH(bool, heavy);
    QFETCH(int, poleDistance);
    fixture::ProgramFixture &f = *m_f;
    FastClock clock;
    const LoadsAndPole settings = settingsOf(count, heavy, poleDistance, 0, true);
    f.scene().setLoadsAndPole(settings);
    if (!f.action(QStringLiteral("showArchAction"))->isChecked())
        f.trigger(QStringLiteral("showArchAction"));
    f.trigger(QStringLiteral("demonstrationAction"));

    const Construction &c = f.scene().construction();
    QVERIFY(c.cable());
    QCOMPARE(f.status(), QStringLiteral("Das Seil ist geschlossen: alle %1 Seilstücke passen.").arg(count - 1));
    QCOMPARE(f.scene().fittingPieces(), count - 1);
    const statics::FigurePlaces places = c.demonstratedPlaces();
    std::array<QPoint, statics::kMaxLoads + 1> points{};
    for (int n = 1; n <= count; ++n) {
        QCOMPARE(f.scene().figurePlace(n), places[n]);
        points[n] = c.suspensionPoint(n, places[n]);
    }

    const drawing::Picture &finished = f.picture(QStringLiteral("finishedArch"));
    QVERIFY(finished.isVisible());
    const QImage &surface = finished.surface();
    const QPoint origin = finished.geometry().topLeft();
    auto at = [&](QPoint p) { return surface.pixel(p - origin); };
    // The cable: hollow at every suspension point, its colour just above and below.
    for (int n = 1; n <= count; ++n) {
        QVERIFY2(hasColour(at(points[n]), qRgb(255, 255, 255)), qPrintable(QStringLiteral("F%1").arg(n)));
        QVERIFY(hasColour(at(points[n] - QPoint(0, 1)), scene::finishedCableColor));
        QVERIFY(hasColour(at(points[n] + QPoint(0, 1)), scene::finishedCableColor));
    }
    // Two towers in the arch's colour, solid, from below the cable's ends down to
    // the deck; no arch support under the ends.
    for (const QPoint top : {points[1], points[count]}) {
        for (int y = top.y() + 5; y < kDeck; ++y)
            QVERIFY2(hasColour(at(QPoint(top.x(), y)), scene::finishedArchColor), qPrintable(QString::number(y)));
        QVERIFY(hasColour(at(QPoint(top.x() - 8, kDeck)), scene::finishedArchColor));
    }
    // A hanger from every inner suspension point down to the deck.
    for (int n = 2; n < count; ++n)
        QVERIFY(hasColour(at(QPoint(points[n].x(), (points[n].y() + 2 + kDeck) / 2)), scene::finishedCableColor));
    // All of it inside the drawing area.
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            if (!hasColour(surface.pixel(x, y), qRgb(255, 255, 255)))
                QVERIFY2(kArea.contains(QPoint(x, y) + origin), qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));

    // The values of the cable on the screen: tension, the sag.
    const ForceValues values = f.scene().values();
    QVERIFY(values.tension);
    QVERIFY(values.rise && *values.rise > 0);
}

// With the cable never chosen, and chosen and taken back, the arch's finished
// picture is the same, pixel for pixel, and solid.
void TestCable::archIsDrawnAsBeforeWithTheCableOff()
{
    fixture::ProgramFixture &f = *m_f;
    FastClock clock;
    const LoadsAndPole arch = settingsOf(9, false, 80, 0, false);
    auto demonstrated = [&](const LoadsAndPole &settings) {
        f.scene().setLoadsAndPole(settings);
        if (!f.action(QStringLiteral("showArchAction"))->isChecked())
            f.trigger(QStringLiteral("showArchAction"));
        f.trigger(QStringLiteral("demonstrationAction"));
        return std::pair{rendered(f), f.grabStage()};
    };
    fixture::ProgramFixture fresh;
    QVERIFY(fresh.startUp());
    fresh.scene().setLoadsAndPole(arch);
    fresh.trigger(QStringLiteral("showArchAction"));
    fresh.trigger(QStringLiteral("demonstrationAction"));
    const QImage before = rendered(fresh);
    QCOMPARE(fresh.status(), QStringLiteral("Der Bogen ist geschlossen: alle 8 Bogenstücke passen."));

    demonstrated(settingsOf(9, false, 80, 0, true));
    const auto [after, screen] = demonstrated(arch);
    QVERIFY(after == before);
    QCOMPARE(f.status(), QStringLiteral("Der Bogen ist geschlossen: alle 8 Bogenstücke passen."));
    // Solid: the arch's colour on its path, never a see-through core.
    const Construction &c = f.scene().construction();
    for (int n = 1; n <= 9; ++n)
        QVERIFY(hasColour(after.pixel(c.suspensionPoint(n, f.scene().figurePlace(n))), scene::finishedArchColor));
    QVERIFY(hasColour(screen.pixel(c.suspensionPoint(5, f.scene().figurePlace(5))), scene::finishedArchColor));
}

// By hand: the lower rays' copies slide right, to the far side of the loads, each
// figure's parallelogram closes there, and a figure dropped near its place on the
// bridge snaps where its piece fits. Undo brings the arch back.
void TestCable::builtByHandLikeTheArch()
{
    fixture::ProgramFixture &f = *m_f;
    FastClock clock;
    f.scene().setLoadsAndPole(settingsOf(7, false, 60, 0, true));
    for (const char *step : {"initialSceneAction", "totalForceAction", "componentsAction", "parallelogramsAction"})
        f.trigger(QString::fromLatin1(step));
    const Construction &c = f.scene().construction();
    QVERIFY(c.cable());
    QVERIFY(!f.picture(QStringLiteral("rayCopy")).isVisible());
    // Every image holds its parallelogram's far side, from the load's top to the
    // fourth corner right of the load line: drawn in black at its middle.
    for (int i = 1; i <= 7; ++i) {
        const statics::ForceFigure &fig = c.figure(i);
        const QPoint middle = (fig.loadTop + fig.fourthCorner) / 2;
        const QImage &image = f.scene().forceImages()[i]->surface();
        bool black = false;
        for (int dy = -1; dy <= 1; ++dy)
            black = black || hasColour(image.pixel(middle + QPoint(0, dy)), qRgb(0, 0, 0));
        QVERIFY2(black, qPrintable(QStringLiteral("image %1").arg(i)));
    }

    // No pixel of the parallelograms left of the pole, where the arch's would lie.
    for (int i = 1; i <= 7; ++i) {
        const QImage &image = f.scene().forceImages()[i]->surface();
        const int poleX = c.figure(i).pole.x();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < poleX - 1; ++x)
                QVERIFY2(hasColour(image.pixel(x, y), qRgb(255, 255, 255)),
                         qPrintable(QStringLiteral("image %1 at %2, %3").arg(i).arg(x).arg(y)));
    }

    // Dropped near its place beside a hanging neighbour, a figure snaps where its
    // piece of the cable fits.
    const statics::FigurePlaces places = c.demonstratedPlaces();
    statics::FigurePlaces lying{};
    for (int n = 1; n <= 7; ++n)
        lying[n] = QPoint(530, 13);
    lying[1] = places[1];
    const QPoint snapped = c.snapPlace(2, places[2] + QPoint(2, 3), lying);
    QCOMPARE(snapped, places[2]);
    QVERIFY(c.pieceFits(1, places[1], snapped));
}

// The dialog's "Seil (Hängebrücke)" is off for the arch; on, the fit speaks of
// the cable and OK follows it; accepted, the scene builds the cable, and undo takes
// it back.
void TestCable::dialogOffersTheCableAsTheFitAllows()
{
    {
        LoadsDialog dialog(settingsOf(7, false, 60, 0, false));
        QCheckBox *box = cableBox(&dialog);
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Seil (Hängebrücke)"));
        QVERIFY(!box->isChecked());
        QVERIFY(!dialog.loadsAndPole().cable);
        auto *fit = dialog.findChild<QLabel *>(QStringLiteral("fitLabel"));
        QCOMPARE(fit->text(), QStringLiteral("Der Bogen passt in die Zeichenfläche."));
        box->setChecked(true);
        QVERIFY(dialog.loadsAndPole().cable);
        QCOMPARE(fit->text(), QStringLiteral("Das Seil passt in die Zeichenfläche."));
        QVERIFY(okButton(&dialog)->isEnabled());
        // The smallest pole distance: too deep a sag for the drawing area.
        thrustBox(&dialog)->setValue(thrustBox(&dialog)->minimum());
        const LoadsAndPole deep = dialog.loadsAndPole();
        QVERIFY(deep.cable);
        QCOMPARE(okButton(&dialog)->isEnabled(), Construction(deep).fits());
        QVERIFY(!Construction(deep).fits());
        QVERIFY2(fit->text().startsWith(QStringLiteral("Das Seil passt nicht in die Zeichenfläche; es passt mit H zwischen")),
                 qPrintable(fit->text()));
        box->setChecked(false);
        QVERIFY(fit->text().startsWith(QStringLiteral("Der Bogen passt nicht")));
    }
    // Opened on the cable, it shows the cable.
    LoadsDialog onCable(settingsOf(9, true, 80, 0, true));
    QVERIFY(cableBox(&onCable)->isChecked());

    // Through the menu: OK builds the cable from the empty drawing area; undo
    // brings the arch back, redo the cable.
    fixture::ProgramFixture &f = *m_f;
    FastClock clock;
    f.scene().setLoadsAndPole(settingsOf(7, false, 60, 0, false));
    fixture::onNextModal([](QWidget *modal) {
        cableBox(modal)->setChecked(true);
        okButton(modal)->click();
    });
    f.trigger(QStringLiteral("loadsAndPoleAction"));
    QVERIFY(f.scene().loadsAndPole().cable);
    f.trigger(QStringLiteral("demonstrationAction"));
    QCOMPARE(f.status(), QStringLiteral("Das Seil ist geschlossen: alle 6 Seilstücke passen."));
    // A load count from the settings menu keeps the cable.
    f.trigger(QStringLiteral("loads9Action"));
    QVERIFY(f.scene().loadsAndPole().cable);
    QCOMPARE(f.scene().loadCount(), 9);
    f.trigger(QStringLiteral("undoAction"));
    QCOMPARE(f.scene().loadCount(), 7);
    QVERIFY(f.scene().loadsAndPole().cable);
    f.trigger(QStringLiteral("undoAction")); // the demonstration
    f.trigger(QStringLiteral("undoAction")); // the dialog
    QVERIFY(!f.scene().loadsAndPole().cable);
    f.trigger(QStringLiteral("redoAction"));
    QVERIFY(f.scene().loadsAndPole().cable);
}

void TestCable::commandLineAcceptsOrRefusesAsTheFitSays()
{
    const auto parse = [](QStringList arguments) {
        arguments.prepend(QStringLiteral("woelbkraft"));
        return startup::parseCommandLine(arguments);
    };
    // Off unless asked for.
    QVERIFY(!parse({}).options.cable);
    const startup::ParsedCommandLine accepted = parse({QStringLiteral("--cable"), QStringLiteral("--loads"), QStringLiteral("11")});
    QVERIFY(!accepted.exitCode);
    QVERIFY(accepted.options.cable);

    // Too deep a sag: refused with status 2 and the fit's sentence for the cable.
    const startup::ParsedCommandLine deep = parse({QStringLiteral("--cable"), QStringLiteral("--pole-distance"), QStringLiteral("30")});
    QCOMPARE(deep.exitCode, std::optional<int>(2));
    QVERIFY2(deep.output.startsWith(QStringLiteral("--pole-distance, --cable: Das Seil passt nicht in die Zeichenfläche; es passt mit H")),
             qPrintable(deep.output));
    QVERIFY(!deep.output.contains(QLatin1Char('\n')));
    QVERIFY(!Construction(settingsOf(7, false, 30, 0, true)).fits());

    // A lesson file sets the construction itself.
    const startup::ParsedCommandLine beside = parse({QStringLiteral("--cable"), QStringLiteral("stunde.woelbkraft")});
    QCOMPARE(beside.exitCode, std::optional<int>(2));
    QVERIFY(beside.output.startsWith(QStringLiteral("--cable geht nicht zusammen mit der Stunde")));

    // For one run: the scene builds the cable; the values are its values.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    startup::Options options;
    options.cable = true;
    options.loads = 9;
    fixture::ProgramFixture run(window::Language::German, fixture::ProgramFixture::Preferences::Fresh, options);
    QVERIFY(run.startUp());
    QVERIFY(run.scene().loadsAndPole().cable);
    QCOMPARE(run.scene().loadCount(), 9);
}

// A lesson of the cable is saved as version 3 with "additions.cable" and opens as
// the cable again; a file of an older version that sets the key is refused; the
// arch's lessons are written as before, without the key.
void TestCable::lessonKeepsTheCable()
{
    statics::Lesson lesson;
    lesson.count = 9;
    lesson.weights = statics::heavyLocomotiveWeights(9);
    lesson.poleDistance = 80;
    lesson.cable = true;
    lesson.step = statics::Lesson::Step::MoveForces;
    lesson.figures = Construction(statics::lessonSettings(lesson)).demonstratedPlaces();
    lesson.buttonTops.assign(9, 100);
    QVERIFY(statics::lessonProblem(lesson).isEmpty());
    const QByteArray bytes = output::lessonJson(lesson);
    QVERIFY(bytes.contains("\"version\": 3,\n"));
    QVERIFY(bytes.contains("\"cable\": true\n"));
    const output::LessonReading read = output::readLesson(bytes);
    QVERIFY2(std::holds_alternative<statics::Lesson>(read), qPrintable(problemOf(read)));
    QVERIFY(std::get<statics::Lesson>(read) == lesson);
    QVERIFY(statics::lessonSettings(std::get<statics::Lesson>(read)).cable);

    QByteArray older = bytes;
    older.replace("\"version\": 3", "\"version\": 2");
    const output::LessonReading refused = output::readLesson(older);
    QVERIFY(std::holds_alternative<QString>(refused));
    QCOMPARE(std::get<QString>(refused),
             QStringLiteral("Diese Stunde verwendet „additions.cable“, das erst eine neuere Version von Wölbkraft kennt."));
    QByteArray wrongType = bytes;
    wrongType.replace("\"cable\": true", "\"cable\": 1");
    const output::LessonReading wrong = output::readLesson(wrongType);
    QVERIFY(std::holds_alternative<QString>(wrong));
    QCOMPARE(std::get<QString>(wrong), QStringLiteral("„additions.cable“ muss true oder false sein."));

    // The arch: version 1 or 2 as before, no cable key; the same figures on the
    // arch's places do not stand for the cable's (they are checked against the fit).
    statics::Lesson arch = lesson;
    arch.cable = false;
    arch.figures = Construction(statics::lessonSettings(arch)).demonstratedPlaces();
    const QByteArray archBytes = output::lessonJson(arch);
    QVERIFY(archBytes.contains("\"version\": 2,\n"));
    QVERIFY(!archBytes.contains("cable"));
    const output::LessonReading archRead = output::readLesson(archBytes);
    QVERIFY2(std::holds_alternative<statics::Lesson>(archRead), qPrintable(problemOf(archRead)));
    QVERIFY(std::get<statics::Lesson>(archRead) == arch);

    // Opened in the window: the cable, its figures hanging, the status its own.
    fixture::ProgramFixture &f = *m_f;
    f.mainWindow().history().openLesson(lesson);
    QVERIFY(f.scene().loadsAndPole().cable);
    QCOMPARE(f.scene().fittingPieces(), 8);
    QVERIFY(f.scene().takeLesson() == lesson);

    // With the feedback, half a cable: its fitting pieces counted as the cable's.
    statics::Lesson half = lesson;
    half.count = 7;
    half.weights = statics::equalWeights();
    half.poleDistance = 60;
    half.feedback = true;
    half.buttonTops.assign(7, 100);
    half.front = {statics::Lesson::kFitEntry}; // the ticks and their status in front
    const statics::FigurePlaces hanging = Construction(statics::lessonSettings(half)).demonstratedPlaces();
    half.figures = statics::FigurePlaces{};
    for (int n = 1; n <= 7; ++n)
        (*half.figures)[n] = n <= 3 ? hanging[n] : QPoint(530, 13);
    QVERIFY2(statics::lessonProblem(half).isEmpty(), qPrintable(statics::lessonProblem(half)));
    f.mainWindow().history().openLesson(half);
    QCOMPARE(f.scene().fittingPieces(), 2);
    QCOMPARE(f.status(), QStringLiteral("2 von 6 Seilstücken passen."));
}

// The solution sheet draws the cable hanging from the ends of the first and the
// last line of action, lowest in the middle; its text speaks of the cable and of
// the pole left of the load line.
void TestCable::worksheetDrawsTheCable()
{
    constexpr qreal perMm = 4; // 4 pixels a millimetre on a 190 × 277 mm page
    auto sheet = [&](bool cable) {
        QImage page(QSize(190 * perMm, 277 * perMm), QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        output::paintWorksheet(painter, QRectF(page.rect()), perMm, output::Sheet::Solution,
                               {Construction(settingsOf(7, false, 60, 0, cable)), statics::Scales{}, QLocale(QLocale::German)});
        painter.end();
        return page;
    };
    auto isRed = [](QRgb p) { return qRed(p) > 180 && qGreen(p) < 60 && qBlue(p) < 60; };
    for (const bool cable : {false, true}) {
        const QImage page = sheet(cable);
        QRect red;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (isRed(page.pixel(x, y)))
                    red |= QRect(x, y, 1, 1);
        QVERIFY(red.height() > 40);
        // The topmost red pixel in the middle column, as a share of the drawing's height.
        int top = -1;
        const int middle = red.center().x();
        for (int y = red.top(); y <= red.bottom() && top < 0; ++y)
            for (int x = middle - 2; x <= middle + 2; ++x)
                if (isRed(page.pixel(x, y)))
                    top = y;
        QVERIFY(top >= 0);
        const double share = double(top - red.top()) / red.height();
        if (cable)
            QVERIFY2(share > 0.8, qPrintable(QString::number(share))); // lowest in the middle
        else
            QVERIFY2(share < 0.2, qPrintable(QString::number(share))); // the arch's crown
    }

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("seil.pdf"));
    QVERIFY(output::writeWorksheetPdf(file, {output::Sheet::Solution}, QPageLayout::Portrait,
                                      {Construction(settingsOf(7, false, 60, 0, true)), statics::Scales{}, QLocale(QLocale::German)})
                .isEmpty());
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    if (!text.waitForStarted())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QVERIFY(text.waitForFinished());
    const QString words = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    QVERIFY2(words.contains(QStringLiteral("Hängebrücke: die Seillinie zeichnen")), qPrintable(words));
    QVERIFY(words.contains(QStringLiteral("links der Lastlinie")));
    QVERIFY(words.contains(QStringLiteral("H · f = 146,3 kN · 20,50 m ≈ 3000 kNm = M₀")));
}

QTEST_MAIN(TestCable)
#include "tst_cable.moc"
