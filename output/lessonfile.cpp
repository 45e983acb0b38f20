// "Stunde speichern" and "Stunde öffnen": the lesson file written whole, and read
// back only when all of it is a lesson.

#include "output/lessonfile.h"

#include "output/wholefile.h"
#include "statics/numberformat.h"
#include "statics/translation.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <optional>

namespace output {

namespace {

using statics::Lesson;

// Turns a lesson into JSON text and back. On the way in, the bytes are parsed, the format and
// version are checked, and one Reader passes through the section functions, which fill a single
// Lesson; statics::lessonProblem then judges the whole. Loads must come first, because the
// construction and the additions are measured against the count read there. On the way out,
// lessonJson builds the text by hand under the lowest version that can hold the lesson, and a
// lesson with a problem is refused before anything is written.
constexpr statics::Translation text{"output::LessonFile"};

// The names of the steps and the speeds in the file, in the order of the enums.
constexpr std::array<const char *, 7> kStepNames = {"none",           "initial",    "totalForce",    "components",
                                                    "parallelograms", "moveForces", "measuringLines"};
// The two name tables work in both directions: choice() gives an index that is cast to the enum,
// and lessonJson() indexes with the enum. Moving an entry would change what existing files mean.
constexpr std::array<const char *, 3> kSpeedNames = {"slow", "medium", "fast"};

// Every number the file holds as a whole number lies far inside this; beyond it a
// value is kept as this bound, which every limit still refuses.
constexpr double kWholeNumberBound = 2e9;

// Keys that a later version of the program may use for more additions; here they
// may only be absent or false (off).
constexpr std::array<const char *, 3> kReservedAdditions = {"arch", "loadCase", "task"};

// Builds the dotted path that messages quote: "loads" and "count" give "loads.count", while an
// empty path, standing for the root object, gives the key alone.
QString member(const QString &path, const char *key)
{
    return path.isEmpty() ? QString::fromLatin1(key) : path + QLatin1Char('.') + QLatin1String(key);
}

// Counts from 0, as JSON lists do, so the weight of load 3 is quoted as "loads.weights[2]".
QString element(const QString &path, qsizetype index)
{
    return path + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
}

// Reads the values of a parsed file one by one; the first thing wrong is the
// problem, and whatever is asked after it gives nothing.
class Reader {
public:
    // An empty m_problem stands for "nothing wrong yet", so a refusal has to carry a sentence to
    // count as one.
    bool failed() const { return !m_problem.isEmpty(); }
    const QString &problem() const { return m_problem; }
    // Later sentences are dropped. The section functions can therefore run on after a failure
    // without hiding its cause behind problems that merely follow from it.
    void refuse(const QString &sentence)
    {
        if (m_problem.isEmpty())
            m_problem = sentence;
    }

    // Refuses a member of `object` that is not one of `known`.
    void onlyKnown(const QJsonObject &object, const QString &path, std::initializer_list<const char *> known)
    {
        // Stops at the first stranger, and does nothing at all once an earlier step has failed.
        for (auto it = object.begin(); it != object.end() && !failed(); ++it) {
            bool isKnown = false;
            for (const char *key : known)
                isKnown = isKnown || it.key() == QLatin1String(key);
            if (!isKnown)
                refuse(text(QT_TRANSLATE_NOOP("output::LessonFile", "Die Stunde enthält den unbekannten Eintrag „%1“."))
                           .arg(path.isEmpty() ? it.key() : path + QLatin1Char('.') + it.key()));
        }
    }

    // A member that must be there.
    std::optional<QJsonValue> required(const QJsonObject &object, const QString &path, const char *key)
    {
        // After a failure nothing more is handed out, and the typed readers below pass that
        // nothing on. That is why calls can be nested, as in object(required(...)), with a single
        // check at the end.
        if (failed())
            return std::nullopt;
        // A member written as null is still found here; it is then refused by the typed reader for
        // having the wrong type, not reported as missing.
        const auto it = object.constFind(QLatin1String(key));
        if (it == object.constEnd()) {
            refuse(text(QT_TRANSLATE_NOOP("output::LessonFile", "In der Stunde fehlt „%1“.")).arg(member(path, key)));
            return std::nullopt;
        }
        return it.value();
    }

    // A member that may be left out: nothing, without a problem, when it is.
    std::optional<QJsonValue> optional(const QJsonObject &object, const char *key)
    {
        // Nothing can mean "left out" or "already failed". Callers treat both alike and keep the
        // lesson's default, which does no harm after a failure because readLesson() then discards
        // the lesson.
        if (failed())
            return std::nullopt;
        const auto it = object.constFind(QLatin1String(key));
        if (it == object.constEnd())
            return std::nullopt;
        return it.value();
    }

    // This and the other typed readers follow one pattern: nothing in gives nothing out without a
    // new problem, and a value of another type is refused under its path.
    std::optional<QJsonObject> object(const std::optional<QJsonValue> &value, const QString &path)
    {
        if (!value)
            return std::nullopt;
        if (!value->isObject())
            return wrongType(text(QT_TRANSLATE_NOOP("output::LessonFile", "„%1“ muss ein Objekt sein.")), path);
        return value->toObject();
    }

    std::optional<QJsonArray> array(const std::optional<QJsonValue> &value, const QString &path)
    {
        if (!value)
            return std::nullopt;
        if (!value->isArray())
            return wrongType(text(QT_TRANSLATE_NOOP("output::LessonFile", "„%1“ muss eine Liste sein.")), path);
        return value->toArray();
    }

    std::optional<double> number(const std::optional<QJsonValue> &value, const QString &path)
    {
        if (!value)
            return std::nullopt;
        // Qt counts any JSON number as a double, so 5 and 5.0 both pass here, but the text "5"
        // does not.
        if (!value->isDouble())
            return wrongType(text(QT_TRANSLATE_NOOP("output::LessonFile", "„%1“ muss eine Zahl sein.")), path);
        return value->toDouble();
    }

    // A whole number; one beyond ±kWholeNumberBound is that bound.
    std::optional<int> wholeNumber(const std::optional<QJsonValue> &value, const QString &path)
    {
        if (!value)
            return std::nullopt;
        const double number = value->toDouble();
        if (!value->isDouble() || number != std::trunc(number))
            return wrongType(text(QT_TRANSLATE_NOOP("output::LessonFile", "„%1“ muss eine ganze Zahl sein.")), path);
        // The bound is applied before the cast because converting a double outside the range of
        // int is undefined. For example, 1e12 becomes 2000000000.
        return static_cast<int>(std::clamp(number, -kWholeNumberBound, kWholeNumberBound));
    }

    std::optional<QString> string(const std::optional<QJsonValue> &value, const QString &path)
    {
        if (!value)
            return std::nullopt;
        if (!value->isString())
            return wrongType(text(QT_TRANSLATE_NOOP("output::LessonFile", "„%1“ muss ein Text sein.")), path);
        return value->toString();
    }

    std::optional<bool> boolean(const std::optional<QJsonValue> &value, const QString &path)
    {
        // There is no conversion from other types: 0, 1 and "true" are all refused.
        if (!value)
            return std::nullopt;
        if (!value->isBool())
            return wrongType(text(QT_TRANSLATE_NOOP("output::LessonFile", "„%1“ muss true oder false sein.")), path);
        return value->toBool();
    }

    // The index of the text among `names`.
    template<std::size_t size>
    std::optional<int> choice(const std::optional<QJsonValue> &value, const QString &path,
                              const std::array<const char *, size> &names)
    {
        // The comparison is exact, including case. string() has already refused a value that is no
        // text, so only an unknown text gets as far as the list of names.
        const std::optional<QString> chosen = string(value, path);
        if (!chosen)
            return std::nullopt;
        QStringList list;
        for (std::size_t i = 0; i < size; ++i) {
            if (*chosen == QLatin1String(names[i]))
                return static_cast<int>(i);
            // The names are collected while searching; when no name matches, the list is complete
            // and goes into the message.
            list << QString::fromLatin1(names[i]);
        }
        refuse(text(QT_TRANSLATE_NOOP("output::LessonFile", "„%1“ muss einer dieser Texte sein: %2."))
                   .arg(path, list.join(QStringLiteral(", "))));
        return std::nullopt;
    }

private:
    // Returns std::nullopt_t because that converts to every std::optional, so one helper can end
    // each typed reader whatever type it yields. The sentence must still contain its %1.
    std::nullopt_t wrongType(const QString &sentence, const QString &path)
    {
        refuse(sentence.arg(path));
        return std::nullopt;
    }

    // The first refusal's sentence; empty as long as everything asked for has been in order.
    QString m_problem;
};

// The syntax of the file, before any of its values: empty, cut off or no JSON.
std::optional<QJsonDocument> parsed(const QByteArray &bytes, Reader &reader)
{
    // Tested before parsing so that a file of blanks and line breaks alone is called empty and not
    // damaged.
    if (bytes.trimmed().isEmpty()) {
        reader.refuse(text(QT_TRANSLATE_NOOP("output::LessonFile", "Die Datei ist leer.")));
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error == QJsonParseError::NoError)
        return document;
    // An error where the bytes run out (blanks after them aside) is a file that
    // ends too early. (Qt calls a missing comma an unterminated object too.)
    qsizetype end = bytes.size();
    // The cast matters: std::isspace is undefined for negative values, which a plain char can hold
    // for bytes from 0x80 up.
    while (end > 0 && std::isspace(static_cast<unsigned char>(bytes.at(end - 1))))
        --end;
    // For "[1," and a line break, end is 3, so an error reported at offset 3 or later counts as
    // cut off, and one before it as damage.
    const bool truncated = error.offset >= end;
    if (truncated)
        reader.refuse(text(QT_TRANSLATE_NOOP("output::LessonFile", "Die Datei bricht mitten in der Stunde ab: sie ist unvollständig.")));
    else
        reader.refuse(text(QT_TRANSLATE_NOOP("output::LessonFile", "Die Datei ist beschädigt: in Zeile %1 steht kein gültiges JSON."))
                          .arg(bytes.left(error.offset).count('\n') + 1));
    return std::nullopt;
}

// A list of `count` weights in tenths, one per load, at `path`. A weight far
// outside every limit is `farOff`, which the lesson's limits then refuse.
std::optional<std::vector<int>> readWeights(const std::optional<QJsonValue> &value, const QString &path, int count, int farOff,
                                            Reader &reader)
{
    const std::optional<QJsonArray> weights = reader.array(value, path);
    if (!weights)
        return std::nullopt;
    // The length is settled before any weight is read, so callers can rely on getting exactly one
    // entry per load.
    if (weights->size() != count) {
        reader.refuse(text(QT_TRANSLATE_NOOP("output::LessonFile", "„%1“ muss %2 Gewichte enthalten, eines je Last."))
                          .arg(path)
                          .arg(count));
        return std::nullopt;
    }
    std::vector<int> tenths;
    for (qsizetype i = 0; i < weights->size(); ++i) {
        const QString weightPath = element(path, i);
        const std::optional<double> weight = reader.number(weights->at(i), weightPath);
        if (!weight)
            return std::nullopt;
        // Far outside the limits there are no tenths to speak of.
        if (!(std::abs(*weight) <= 1000)) {
            tenths.push_back(farOff);
            continue;
        }
        // Tenths are kept as whole numbers: 1.2 becomes 12, while 1.25 has no exact tenths and is
        // refused.
        const std::optional<long> exact = statics::exactTenths(*weight);
        if (!exact) {
            reader.refuse(text(QT_TRANSLATE_NOOP("output::LessonFile", "Das Gewicht „%1“ ist nicht in Zehnteln angegeben (etwa 1.2)."))
                              .arg(weightPath));
            return std::nullopt;
        }
        // The cast cannot overflow, because a weight of at most 1000 either way makes at most
        // 10000 tenths.
        tenths.push_back(static_cast<int>(*exact));
    }
    return tenths;
}

// Sets the count that readConstruction() and readAdditions() size their lists by, so it has to run
// before them.
void readLoads(const QJsonObject &root, Lesson &lesson, Reader &reader)
{
    const QString path = QStringLiteral("loads");
    const std::optional<QJsonObject> loads = reader.object(reader.required(root, {}, "loads"), path);
    if (!loads)
        return;
    reader.onlyKnown(*loads, path, {"count", "weights"});
    const std::optional<int> count = reader.wholeNumber(reader.required(*loads, path, "count"), member(path, "count"));
    if (!count)
        return;
    // Stored even when it is wrong, because lessonProblem() below takes the count from the lesson
    // to phrase its sentence.
    lesson.count = *count;
    // A count outside 7, 9 and 11 is the lesson's first problem, before its lists
    // can be counted.
    if (lesson.count != 7 && lesson.count != 9 && lesson.count != 11) {
        reader.refuse(statics::lessonProblem(lesson));
        return;
    }

    // Only 7, 9 or 11 gets this far, which bounds the copy below into the lesson's array.
    const std::optional<std::vector<int>> weights
        = readWeights(reader.required(*loads, path, "weights"), member(path, "weights"), lesson.count, 0, reader);
    // Loads are numbered from 1 and slot 0 is left alone: the file's first weight goes to
    // weights[1].
    if (weights)
        std::copy(weights->begin(), weights->end(), lesson.weights.begin() + 1);
}

void readPole(const QJsonObject &root, Lesson &lesson, Reader &reader)
{
    const QString path = QStringLiteral("pole");
    const std::optional<QJsonObject> pole = reader.object(reader.required(root, {}, "pole"), path);
    if (!pole)
        return;
    reader.onlyKnown(*pole, path, {"distance", "height"});
    // Both numbers are asked for before either is checked. If the distance fails, the height gives
    // nothing and adds no second problem.
    const std::optional<double> distance = reader.number(reader.required(*pole, path, "distance"), member(path, "distance"));
    const std::optional<double> height = reader.number(reader.required(*pole, path, "height"), member(path, "height"));
    if (!distance || !height)
        return;
    // The sign of the height turns over on the way in: a file height of 40 becomes a poleHeight of
    // -40. lessonJson() turns it back, so the two places must change together.
    lesson.poleDistance = *distance;
    // The file counts the height upwards, as the learner reads it.
    lesson.poleHeight = 0.0 - *height;
}

// Only the types are checked here. Which scales are allowed is left to lessonProblem(), which sees
// an enormous number as the bound from wholeNumber().
void readScales(const QJsonObject &root, Lesson &lesson, Reader &reader)
{
    const QString path = QStringLiteral("scales");
    const std::optional<QJsonObject> scales = reader.object(reader.required(root, {}, "scales"), path);
    if (!scales)
        return;
    reader.onlyKnown(*scales, path, {"kilonewtonsPerLoad", "spanMetres"});
    const std::optional<int> force =
        reader.wholeNumber(reader.required(*scales, path, "kilonewtonsPerLoad"), member(path, "kilonewtonsPerLoad"));
    const std::optional<int> span = reader.wholeNumber(reader.required(*scales, path, "spanMetres"), member(path, "spanMetres"));
    if (!force || !span)
        return;
    // The braces fill the members by position: force first, then span.
    lesson.scales = {*force, *span};
}

// Fills the step and the optional parts of the drawing; a part left out keeps the Lesson's
// default. If the loads failed, the first required() gives nothing and the function returns before
// using the count.
void readConstruction(const QJsonObject &root, int version, Lesson &lesson, Reader &reader)
{
    const QString path = QStringLiteral("construction");
    const std::optional<QJsonObject> construction = reader.object(reader.required(root, {}, "construction"), path);
    if (!construction)
        return;
    // Newest first, since a version 3 file also satisfies the test for 2. Each version admits its
    // own keys only, so "front" in a version 1 file is refused as an unknown entry.
    if (version >= 3)
        reader.onlyKnown(*construction, path, {"step", "figures", "front", "buttons", "measuringLines", "ticks"});
    else if (version >= 2)
        reader.onlyKnown(*construction, path, {"step", "figures", "front", "buttons", "measuringLines"});
    else
        reader.onlyKnown(*construction, path, {"step", "figures", "measuringLines"});
    const std::optional<int> step = reader.choice(reader.required(*construction, path, "step"), member(path, "step"), kStepNames);
    if (!step)
        return;
    // choice() returns only indices inside kStepNames, so the cast gives a real step as long as
    // table and enum keep the same order.
    lesson.step = static_cast<Lesson::Step>(*step);

    // Whether the step wants figures is the lesson's own rule (statics::lessonProblem).
    const QString figuresPath = member(path, "figures");
    if (const std::optional<QJsonArray> figures = reader.array(reader.optional(*construction, "figures"), figuresPath)) {
        // Figures are all or nothing: a list for nine loads has nine places, and a shorter or
        // longer one is refused.
        if (figures->size() != lesson.count) {
            reader.refuse(text(QT_TRANSLATE_NOOP("output::LessonFile", "„%1“ muss %2 Plätze enthalten, einen je Last."))
                              .arg(figuresPath)
                              .arg(lesson.count));
            return;
        }
        // Starts zeroed, so the slots that belong to no load hold a defined value.
        statics::FigurePlaces places{};
        // n is the load's number and n - 1 its position in the list: load 1 is read from, and
        // quoted as, "figures[0]".
        for (int n = 1; n <= lesson.count; ++n) {
            const QString placePath = element(figuresPath, n - 1);
            const std::optional<QJsonObject> place = reader.object(figures->at(n - 1), placePath);
            if (!place)
                return;
            reader.onlyKnown(*place, placePath, {"x", "y"});
            const std::optional<int> x = reader.wholeNumber(reader.required(*place, placePath, "x"), member(placePath, "x"));
            const std::optional<int> y = reader.wholeNumber(reader.required(*place, placePath, "y"), member(placePath, "y"));
            if (!x || !y)
                return;
            places[n] = QPoint(*x, *y);
        }
        // Assigned only after the last place has been read, so the lesson never holds half a set
        // of figures.
        lesson.figures = places;
    }
    // Which load numbers may stand there is the lesson's own rule too.
    const QString frontPath = member(path, "front");
    // Entries are appended in file order to a list that is empty in a fresh Lesson. A missing key
    // leaves it empty, which is also how lessonJson() writes an empty list.
    if (const std::optional<QJsonArray> front = reader.array(reader.optional(*construction, "front"), frontPath)) {
        for (qsizetype k = 0; k < front->size(); ++k) {
            const std::optional<int> entry = reader.wholeNumber(front->at(k), element(frontPath, static_cast<int>(k)));
            if (!entry)
                return;
            lesson.front.push_back(*entry);
        }
    }
    const QString buttonsPath = member(path, "buttons");
    if (const std::optional<QJsonArray> buttons = reader.array(reader.optional(*construction, "buttons"), buttonsPath)) {
        for (qsizetype k = 0; k < buttons->size(); ++k) {
            const std::optional<int> top = reader.wholeNumber(buttons->at(k), element(buttonsPath, static_cast<int>(k)));
            if (!top)
                return;
            lesson.buttonTops.push_back(*top);
        }
    }

    // Version 3: the fit's ticks left out beside its status.
    const QString ticksPath = member(path, "ticks");
    // Must come after "front", because the check inside searches the entries just read. In a file
    // before version 3 the key has already been refused by onlyKnown().
    if (const std::optional<bool> ticks = reader.boolean(reader.optional(*construction, "ticks"), ticksPath)) {
        // The key needs the fit's entry beside it whichever value it has; even "ticks": true is
        // refused without one.
        if (std::find(lesson.front.begin(), lesson.front.end(), Lesson::kFitEntry) == lesson.front.end()) {
            reader.refuse(text(QT_TRANSLATE_NOOP("output::LessonFile", "„%1“ steht nur neben einer 0 in „%2“."))
                              .arg(ticksPath, frontPath));
            return;
        }
        lesson.fitTicksShown = *ticks;
    }

    const QString linesPath = member(path, "measuringLines");
    // The object may be left out as a whole, but once it is there both members are required.
    if (const std::optional<QJsonObject> lines = reader.object(reader.optional(*construction, "measuringLines"), linesPath)) {
        reader.onlyKnown(*lines, linesPath, {"top", "spacing"});
        const std::optional<int> top = reader.wholeNumber(reader.required(*lines, linesPath, "top"), member(linesPath, "top"));
        // The spacing is kept as text and not converted here, so the lesson gets back exactly the
        // characters that were saved.
        const std::optional<QString> spacing = reader.string(reader.required(*lines, linesPath, "spacing"), member(linesPath, "spacing"));
        if (!top || !spacing)
            return;
        lesson.linesTop = *top;
        lesson.spacingText = *spacing;
    }
}

// Without this object the additions keep the lesson's defaults. The loads must have been read,
// because a load case is checked against their count.
void readAdditions(const QJsonObject &root, int version, Lesson &lesson, Reader &reader)
{
    const QString path = QStringLiteral("additions");
    const std::optional<QJsonObject> additions = reader.object(reader.optional(root, "additions"), path);
    if (!additions)
        return;
    // The reserved keys are listed as known on purpose: using one then leads to the sentence about
    // a newer version and not to the one about an unknown entry.
    reader.onlyKnown(*additions, path,
                     {"values", "feedback", "cable", kReservedAdditions[0], kReservedAdditions[1], kReservedAdditions[2]});
    // The false covers both a missing key and a wrong type. In the second case the reader has
    // failed, so the value is never used.
    lesson.valuesShown = reader.boolean(reader.optional(*additions, "values"), member(path, "values")).value_or(false);
    lesson.feedback = reader.boolean(reader.optional(*additions, "feedback"), member(path, "feedback")).value_or(false);
    // The hanging cable came with version 3; before it the key was kept free,
    // absent or false.
    {
        // Before version 3 only false itself passes; 0 or null is not equal to it and is refused
        // like true.
        const std::optional<QJsonValue> cable = reader.optional(*additions, "cable");
        if (version >= 3)
            lesson.cable = reader.boolean(cable, member(path, "cable")).value_or(false);
        else if (cable && *cable != QJsonValue(false))
            reader.refuse(text(QT_TRANSLATE_NOOP("output::LessonFile",
                                                 "Diese Stunde verwendet „%1“, das erst eine neuere Version von Wölbkraft kennt."))
                              .arg(member(path, "cable")));
    }
    // Version 3: "Bogen zeigen".
    const bool archKnown = version >= 3;
    if (archKnown)
        lesson.archShown = reader.boolean(reader.optional(*additions, "arch"), member(path, "arch")).value_or(false);
    // Goes through the keys not dealt with above. For a version 2 file that includes "arch": false
    // is accepted, and true is refused as belonging to a newer version.
    for (const char *key : kReservedAdditions) {
        if (archKnown && QLatin1String(key) == QLatin1String("arch"))
            continue;
        // A result file's task: read by output/resultfile.
        if (version >= resultVersion && std::strcmp(key, "task") == 0) {
            // Only the type is checked, and the object is dropped; a refusal still stays in the
            // reader.
            reader.object(reader.optional(*additions, key), member(path, key));
            continue;
        }
        const std::optional<QJsonValue> value = reader.optional(*additions, key);
        // In version 3 a false load case means none: it skips this branch, passes the last test
        // too and leaves the list empty.
        if (version >= 3 && value && *value != QJsonValue(false) && QLatin1String(key) == QLatin1String("loadCase")) {
            // A load case's weights, from version 3 on; below 0 is out of its limits.
            lesson.loadCase = readWeights(value, member(path, key), lesson.count, -1, reader).value_or(std::vector<int>());
            continue;
        }
        if (value && *value != QJsonValue(false))
            reader.refuse(text(QT_TRANSLATE_NOOP("output::LessonFile",
                                                 "Diese Stunde verwendet „%1“, das erst eine neuere Version von Wölbkraft kennt."))
                              .arg(member(path, key)));
    }
}

// JSON text for `value`: UTF-8, with quotes, backslashes, control characters and
// unpaired surrogates escaped.
QByteArray jsonString(const QString &value)
{
    // Written so that reading gives back the same UTF-16 units, whatever the text holds.
    QByteArray out("\"");
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        const char16_t unit = c.unicode();
        // A surrogate pair is one character and must be encoded together; the extra step keeps its
        // second half from being treated as unpaired.
        if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) {
            out += QStringView(value).mid(i, 2).toUtf8();
            ++i;
        } else if (unit == u'"' || unit == u'\\') {
            out += '\\';
            out += static_cast<char>(unit);
        } else if (unit < 0x20 || c.isSurrogate()) {
            out += "\\u" + QByteArray::number(static_cast<uint>(unit), 16).rightJustified(4, '0');
        } else {
            out += QStringView(&c, 1).toUtf8();
        }
    }
    return out + '"';
}

// Gives the fewest digits that read back as the same double, with a point whatever the system's
// language: 0.1 stays "0.1".
QByteArray realNumber(double value)
{
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace

// Returns either a complete lesson that lessonProblem() accepts or the sentence for the first
// thing wrong, never a partly read lesson.
LessonReading readLesson(const QByteArray &bytes)
{
    Reader reader;
    const std::optional<QJsonDocument> document = parsed(bytes, reader);
    if (!document)
        return reader.problem();
    const QString notALesson = text(QT_TRANSLATE_NOOP("output::LessonFile", "Die Datei ist keine Wölbkraft-Stunde."));
    if (!document->isObject())
        return notALesson;
    const QJsonObject root = document->object();
    // A missing "format" gives an undefined value, which differs from the expected text, so it
    // gets the same answer as a wrong one.
    if (root.value(QLatin1String("format")) != QJsonValue(QLatin1String(lessonFormat)))
        return notALesson;

    // The version first: a newer file may hold what this reader does not know.
    const std::optional<int> version = reader.wholeNumber(reader.required(root, {}, "version"), QStringLiteral("version"));
    if (!version)
        return reader.problem();
    if (*version < 1)
        return text(QT_TRANSLATE_NOOP("output::LessonFile", "„%1“ muss eine ganze Zahl ab 1 sein.")).arg(QStringLiteral("version"));
    // A huge version arrives as the bound from wholeNumber(), so it still lands here, with
    // 2000000000 in the message.
    if (*version > lessonVersion)
        return text(QT_TRANSLATE_NOOP("output::LessonFile",
                                      "Diese Stunde ist im Format %1 gespeichert, das erst eine neuere Version von Wölbkraft lesen kann."))
            .arg(*version);

    Lesson lesson;
    // Comes after the version check, so that new keys in a newer file are not reported as unknown
    // entries.
    reader.onlyKnown(root, {}, {"format", "version", "loads", "pole", "scales", "speed", "construction", "additions"});
    readLoads(root, lesson, reader);
    readPole(root, lesson, reader);
    readScales(root, lesson, reader);
    if (const std::optional<int> speed = reader.choice(reader.required(root, {}, "speed"), QStringLiteral("speed"), kSpeedNames))
        lesson.speed = static_cast<Lesson::Speed>(*speed);
    readConstruction(root, *version, lesson, reader);
    readAdditions(root, *version, lesson, reader);
    // Asked before lessonProblem(), which would otherwise judge a partly filled lesson and report
    // a consequence in place of the cause.
    if (reader.failed())
        return reader.problem();
    if (const QString problem = statics::lessonProblem(lesson); !problem.isEmpty())
        return problem;
    return lesson;
}

// Wraps readLesson() with the failures that belong to the file itself; their sentences name it
// with the system's own separators.
LessonReading readLessonFile(const QString &fileName)
{
    const QString shown = QDir::toNativeSeparators(fileName);
    QFile file(fileName);
    if (!file.exists())
        return text(QT_TRANSLATE_NOOP("output::LessonFile", "Die Datei „%1“ gibt es nicht.")).arg(shown);
    const QString unreadable = text(QT_TRANSLATE_NOOP("output::LessonFile", "Die Datei „%1“ lässt sich nicht lesen.")).arg(shown);
    // A directory passes exists(), so it is ruled out explicitly before opening.
    if (QFileInfo(fileName).isDir() || !file.open(QIODevice::ReadOnly))
        return unreadable;
    // One byte more than allowed is requested: a file of exactly maxLessonBytes passes, a larger
    // one shows itself by the extra byte, and no huge file is loaded whole.
    const QByteArray bytes = file.read(maxLessonBytes + 1);
    // A read that fails midway can still return bytes. Without this check they would be reported
    // as a lesson that is cut off.
    if (file.error() != QFileDevice::NoError)
        return unreadable;
    if (bytes.size() > maxLessonBytes)
        return text(QT_TRANSLATE_NOOP("output::LessonFile", "Die Datei „%1“ ist zu groß für eine Wölbkraft-Stunde.")).arg(shown);
    return readLesson(bytes);
}

namespace {

// The oldest version of the file that holds `lesson`.
int versionFor(const Lesson &lesson)
{
    // Version 3: the finished arch shown, the cable, a load case, the fit's ticks
    // left out beside its status.
    const bool fitEntry = std::find(lesson.front.begin(), lesson.front.end(), Lesson::kFitEntry) != lesson.front.end();
    // These conditions must match the keys that lessonJson() writes, since the reader refuses a
    // key its version does not know. A front holding the fit's entry needs version 3 with the
    // ticks off, but only 2 with them on.
    if (lesson.archShown || lesson.cable || !lesson.loadCase.empty() || (fitEntry && !lesson.fitTicksShown))
        return 3;
    if (!lesson.front.empty() || !lesson.buttonTops.empty())
        return 2;
    return 1;
}

// Weights in tenths as the file writes them: "1.6, 1.2, 1.0".
template<typename Iterator>
QByteArray weightsJson(Iterator first, Iterator last)
{
    // Tenths 16, 12, 10 give "1.6, 1.2, 1.0"; an empty range gives empty text. The brackets are
    // added by the caller.
    QByteArray out;
    for (Iterator it = first; it != last; ++it)
        out += (it != first ? ", " : "") + statics::tenthsText(*it).toLatin1();
    return out;
}

} // namespace

QByteArray lessonJson(const Lesson &lesson)
{
    return lessonJson(lesson, QByteArray());
}

// An empty task means a plain lesson. Any other is inserted as it stands, so it must already be
// the JSON text of an object, the only type readAdditions() accepts for it.
QByteArray lessonJson(const Lesson &lesson, const QByteArray &task)
{
    // Only a lesson's own loads are written; the count bounds the arrays even
    // for a lesson that is none.
    const int count = std::clamp(lesson.count, 0, statics::kMaxLoads);
    const QByteArray weights = weightsJson(lesson.weights.begin() + 1, lesson.weights.begin() + 1 + count);

    QByteArray out;
    // Keys, order and indentation are fixed, so equal lessons give equal bytes.
    out += "{\n";
    out += "    \"format\": " + jsonString(QLatin1String(lessonFormat)) + ",\n";
    // A task needs at least resultVersion, but the lesson inside may need a higher one, hence the
    // larger of the two.
    const int version = !task.isEmpty() ? std::max(resultVersion, versionFor(lesson)) : versionFor(lesson);
    out += "    \"version\": " + QByteArray::number(version) + ",\n";
    out += "    \"loads\": {\n";
    // The count is written unbounded, unlike the loops: a lesson with an impossible count yields a
    // file that readLoads() refuses.
    out += "        \"count\": " + QByteArray::number(lesson.count) + ",\n";
    out += "        \"weights\": [" + weights + "]\n";
    out += "    },\n";
    out += "    \"pole\": {\n";
    out += "        \"distance\": " + realNumber(lesson.poleDistance) + ",\n";
    // Upwards, as the learner reads it; 0 − h, so that height 0 is never "-0".
    out += "        \"height\": " + realNumber(0.0 - lesson.poleHeight) + "\n";
    out += "    },\n";
    out += "    \"scales\": {\n";
    out += "        \"kilonewtonsPerLoad\": " + QByteArray::number(lesson.scales.kilonewtonsPerLoad) + ",\n";
    out += "        \"spanMetres\": " + QByteArray::number(lesson.scales.spanMetres) + "\n";
    out += "    },\n";
    out += "    \"speed\": \"" + QByteArray(kSpeedNames[static_cast<std::size_t>(lesson.speed)]) + "\",\n";
    out += "    \"construction\": {\n";
    out += "        \"step\": \"" + QByteArray(kStepNames[static_cast<std::size_t>(lesson.step)]) + "\",\n";
    if (lesson.figures) {
        out += "        \"figures\": [\n";
        for (int n = 1; n <= count; ++n) {
            const QPoint place = (*lesson.figures)[n];
            out += "            {\"x\": " + QByteArray::number(place.x()) + ", \"y\": " + QByteArray::number(place.y()) + "}";
            // JSON allows no comma after the last entry, so the last place ends with a line break
            // alone.
            out += n < count ? ",\n" : "\n";
        }
        out += "        ],\n";
    }
    // Empty lists are left out, not written as []: "front" and "buttons" are unknown to version 1,
    // which versionFor() chooses for a lesson without them.
    if (!lesson.front.empty()) {
        QByteArray front;
        for (const int entry : lesson.front)
            front += (front.isEmpty() ? "" : ", ") + QByteArray::number(entry);
        out += "        \"front\": [" + front + "],\n";
    }
    if (!lesson.buttonTops.empty()) {
        QByteArray tops;
        for (const int top : lesson.buttonTops)
            tops += (tops.isEmpty() ? "" : ", ") + QByteArray::number(top);
        out += "        \"buttons\": [" + tops + "],\n";
    }
    // Written only when the ticks are off and the fit's entry is there, because readConstruction()
    // refuses the key without that entry.
    if (!lesson.fitTicksShown && std::find(lesson.front.begin(), lesson.front.end(), Lesson::kFitEntry) != lesson.front.end())
        out += "        \"ticks\": false,\n";
    out += "        \"measuringLines\": {\n";
    out += "            \"top\": " + QByteArray::number(lesson.linesTop) + ",\n";
    out += "            \"spacing\": " + jsonString(lesson.spacingText) + "\n";
    out += "        }\n";
    out += "    },\n";
    out += "    \"additions\": {\n";
    // The additions on, after "Kräfte und Maße" and the feedback, which are always written.
    QList<QByteArray> additions{"\"values\": " + QByteArray(lesson.valuesShown ? "true" : "false"),
                                "\"feedback\": " + QByteArray(lesson.feedback ? "true" : "false")};
    // From here on an addition is written only when it is on, which keeps newer keys out of files
    // marked with an older version.
    if (lesson.archShown)
        additions << "\"arch\": true";
    if (lesson.cable)
        additions << "\"cable\": true";
    if (!lesson.loadCase.empty())
        additions << "\"loadCase\": [" + weightsJson(lesson.loadCase.begin(), lesson.loadCase.end()) + "]";
    if (!task.isEmpty())
        additions << "\"task\": " + task;
    // The separators are set here because only now is it known which addition comes last.
    for (qsizetype i = 0; i < additions.size(); ++i)
        out += "        " + additions[i] + (i + 1 < additions.size() ? ",\n" : "\n");
    out += "    }\n";
    out += "}\n";
    return out;
}

// Returns empty text on success and a sentence otherwise. The lesson is checked first, so a
// refused one leaves the device untouched.
QString writeLessonTo(const Lesson &lesson, QIODevice &out)
{
    if (const QString problem = statics::lessonProblem(lesson); !problem.isEmpty())
        return problem;
    const QByteArray bytes = lessonJson(lesson);
    // Cleared so that an older error code is not taken for the cause if the write fails without
    // setting one.
    errno = 0;
    // A write that takes only some of the bytes counts as a failure, just as -1 does.
    if (out.write(bytes) != bytes.size()) {
        // Saved at once, since the calls that build the message may change errno.
        const int systemError = errno;
        // Only a file device has a name to report; any other device gets a general sentence with
        // its own error text.
        if (auto *file = qobject_cast<QFileDevice *>(&out))
            return writeFailureReason(file->fileName(), systemError, file->errorString());
        return QCoreApplication::translate("PictureExport", QT_TRANSLATE_NOOP("PictureExport", "Schreibfehler (%1).")).arg(out.errorString());
    }
    return QString();
}

QString writeLessonFile(const Lesson &lesson, const QString &fileName)
{
    // Checked before saveWhole() is entered, so a lesson with a problem never starts a save.
    // writeLessonTo() repeats the check because it can also be called on its own.
    if (const QString problem = statics::lessonProblem(lesson); !problem.isEmpty())
        return problem;
    // saveWhole sees that every byte reaches the disk before the file takes the old one's place.
    return saveWhole(fileName, [&](QIODevice &file) { return writeLessonTo(lesson, file); });
}

} // namespace output
