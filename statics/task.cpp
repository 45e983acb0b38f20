// The task a code gives: the loads, the pole, the scales and the questions, drawn
// from a sequence that the code alone seeds.

#include "statics/task.h"

#include "statics/construction.h"
#include "statics/translation.h"

#include <QRandomGenerator>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace statics {

namespace {

constexpr Translation text{"statics::Task"};

// The choices a task is drawn from: round values that a pupil can work with.
constexpr std::array<int, 3> kCounts{7, 9, 11};
constexpr std::array<int, 8> kKilonewtonsPerLoad{50, 60, 80, 100, 120, 150, 200, 250};
constexpr std::array<int, 9> kSpans{20, 24, 30, 32, 36, 40, 45, 48, 60};
// Pole distances 60, 65, ... 120 pixels; heights, where not 0, 5 ... 40 pixels
// higher or lower.
constexpr int kPoleStep = 5;
constexpr int kPoleDistances = 13;
constexpr int kPoleHeights = 8;
// Uneven loads weigh 0.6 ... 1.6 each.
constexpr int kUnevenLowest = 6;
constexpr int kUnevenChoices = 11;
// Draws of the settings before the task falls back on equal loads, pole at height
// 0, 80 pixels away, which fits at every load count.
constexpr int kDraws = 64;

constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ULL;

// Whole numbers 0 ... bound − 1 from the sequence, every one equally often:
// numbers from the sequence's top, incomplete last block of `bound`, are drawn
// again.
class Draw {
public:
    explicit Draw(std::uint64_t seed)
        : m_state(seed)
    {
    }

    int below(int bound)
    {
        const std::uint64_t range = static_cast<std::uint64_t>(bound);
        const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % range;
        std::uint64_t value = splitMix64(m_state);
        while (value >= limit)
            value = splitMix64(m_state);
        return static_cast<int>(value % range);
    }

    template<typename T, std::size_t size>
    T from(const std::array<T, size> &choices)
    {
        return choices[static_cast<std::size_t>(below(static_cast<int>(size)))];
    }

private:
    std::uint64_t m_state;
};

bool isCodeCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
}

Task drawTask(Draw &draw)
{
    Task task;
    LoadsAndPole &settings = task.loadsAndPole;
    settings.count = draw.from(kCounts);
    const int kind = draw.below(10);
    if (kind < 4) {
        task.weightKind = TaskWeights::Equal;
        settings.weights = equalWeights();
    } else if (kind < 7) {
        task.weightKind = TaskWeights::HeavyLocomotive;
        settings.weights = heavyLocomotiveWeights(settings.count);
    } else {
        task.weightKind = TaskWeights::Uneven;
        settings.weights = equalWeights();
        for (int n = 1; n <= settings.count; ++n)
            settings.weights[n] = kUnevenLowest + draw.below(kUnevenChoices);
    }
    settings.poleDistance = 60 + kPoleStep * draw.below(kPoleDistances);
    const int height = draw.below(2 * kPoleHeights + 1) - kPoleHeights; // -8 ... 8
    // Half of the tasks keep the pole at the middle.
    settings.poleHeight = draw.below(2) == 0 ? 0 : kPoleStep * height;
    task.scales.kilonewtonsPerLoad = draw.from(kKilonewtonsPerLoad);
    task.scales.spanMetres = draw.from(kSpans);
    task.askedPiece = 1 + draw.below(settings.count - 1);
    return task;
}

// Whether a pupil who builds the arch right can read its answers off the
// drawing: the settings fit the drawing area, and the drawn arch (every piece
// rising by its rounded pieceRise) shows f within kReadable pixels of the exact
// arch's. The loads whose drawn suspension points lie as close to the exact
// arch's, relative to F1, go to `readableHeights` (2 ... count): h_i is asked of
// one of them.
constexpr double kReadable = 1.0;

bool readable(const Construction &construction, std::vector<int> &readableHeights)
{
    readableHeights.clear();
    if (!construction.fits())
        return false;
    const FigurePlaces drawn = construction.demonstratedPlaces();
    const std::array<double, kMaxLoads + 1> exact = construction.suspensionHeights();
    const std::optional<ArchRise> exactRise = archRise(exact, construction.count());
    const std::optional<ArchRise> drawnRise = construction.rise(drawn);
    if (!exactRise || !drawnRise || std::abs(exactRise->distance - drawnRise->distance) > kReadable)
        return false;
    const int first = construction.suspensionPoint(1, drawn[1]).y();
    for (int n = 2; n <= construction.count(); ++n)
        if (std::abs(construction.suspensionPoint(n, drawn[n]).y() - first - exact[n]) <= kReadable)
            readableHeights.push_back(n);
    return !readableHeights.empty();
}

} // namespace

std::uint64_t fnv1a64(const QByteArray &bytes)
{
    std::uint64_t hash = kFnvOffset;
    for (const char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= kFnvPrime;
    }
    return hash;
}

std::uint64_t splitMix64(std::uint64_t &state)
{
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

TaskCode normalisedTaskCode(const QString &typed)
{
    const QString code = typed.trimmed();
    TaskCode result;
    if (code.isEmpty()) {
        result.problem = text(QT_TRANSLATE_NOOP("statics::Task", "Bitte einen Code eingeben: 1 bis %1 Buchstaben (A–Z) und Ziffern."))
                             .arg(limits::maxTaskCodeLength);
        return result;
    }
    for (const QChar c : code) {
        if (!isCodeCharacter(c)) {
            result.problem = text(QT_TRANSLATE_NOOP("statics::Task",
                                                    "Der Code „%1“ enthält „%2“: erlaubt sind nur die Buchstaben A–Z und die Ziffern 0–9."))
                                 .arg(code, QString(c));
            return result;
        }
    }
    if (code.size() > limits::maxTaskCodeLength) {
        result.problem = text(QT_TRANSLATE_NOOP("statics::Task", "Der Code „%1“ ist zu lang: er hat höchstens %2 Buchstaben und Ziffern."))
                             .arg(code)
                             .arg(limits::maxTaskCodeLength);
        return result;
    }
    result.code = code.toUpper();
    return result;
}

Task taskFromCode(const QString &typed)
{
    TaskCode code = normalisedTaskCode(typed);
    if (!code.valid())
        code.code = QStringLiteral("A");
    Draw draw(fnv1a64(code.code.toLatin1()));
    Task task;
    std::vector<int> heights;
    bool found = false;
    for (int attempt = 0; attempt < kDraws && !found; ++attempt) {
        task = drawTask(draw);
        found = readable(Construction(task.loadsAndPole), heights);
    }
    if (!found) {
        task.weightKind = TaskWeights::Equal;
        task.loadsAndPole.weights = equalWeights();
        task.loadsAndPole.poleDistance = 80;
        task.loadsAndPole.poleHeight = 0;
        readable(Construction(task.loadsAndPole), heights);
    }
    task.askedHeight = heights.empty() ? task.loadsAndPole.count : heights[std::size_t(draw.below(int(heights.size())))];
    task.code = code.code;
    return task;
}

QString randomTaskCode()
{
    static constexpr char kAlphabet[] = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
    constexpr int kLetters = sizeof(kAlphabet) - 1;
    QString code;
    for (int k = 0; k < 6; ++k)
        code += QLatin1Char(kAlphabet[QRandomGenerator::global()->bounded(kLetters)]);
    return code;
}

} // namespace statics
