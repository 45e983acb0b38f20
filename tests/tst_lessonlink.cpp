// Lessons carried by a link to the browser page: the fragment reads back to the
// lesson it was made of, damaged or cut-short fragments are refused with one
// sentence, "Link kopieren" exists only on a page and copies a link that opens
// the same picture, and a bad link at the start leaves the usual start.

#include "fastclock.h"
#include "programfixture.h"

#include "output/lessonfile.h"
#include "output/lessonlink.h"
#include "statics/construction.h"
#include "statics/lesson.h"
#include "window/history.h"

#include <QClipboard>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtEndian>

using fixture::ProgramFixture;
using statics::Lesson;

Q_DECLARE_METATYPE(statics::Lesson)

namespace {

using Step = Lesson::Step;

const QUrl kPage(QStringLiteral("https://schule.example/woelbkraft/?lang=de&board"));

const QString kDamaged = QStringLiteral("Der Link ist unvollständig oder beschädigt: er enthält keine ganze Wölbkraft-Stunde.");
const QString kNoLesson = QStringLiteral("Der Link enthält keine Wölbkraft-Stunde.");

statics::LoadsAndPole settingsOf(const Lesson &lesson)
{
    statics::LoadsAndPole settings;
    settings.count = lesson.count;
    settings.weights = lesson.weights;
    settings.poleDistance = lesson.poleDistance;
    return settings;
}

// The heavy locomotive's arch closed, as "Bogen vorführen" leaves it.
Lesson heavyLocomotiveArch(int count)
{
    Lesson lesson;
    lesson.count = count;
    lesson.weights = statics::heavyLocomotiveWeights(count);
    lesson.poleDistance = 80;
    lesson.step = Step::MoveForces;
    lesson.figures = statics::Construction(settingsOf(lesson)).demonstratedPlaces();
    for (int n = 1; n <= count; ++n)
        lesson.front.push_back(n);
    lesson.front.push_back(Lesson::kFitEntry);
    return lesson;
}

QString reading(const output::LessonReading &read)
{
    if (const QString *problem = std::get_if<QString>(&read))
        return QStringLiteral("refused: ") + *problem;
    return QString::fromUtf8(output::lessonJson(std::get<Lesson>(read)));
}

// A fragment of these bytes, deflated as the link deflates them; `length` in
// place of the length that heads them, when given.
QString fragmentOf(const QByteArray &json, std::optional<quint32> length = {})
{
    QByteArray data = qCompress(json, 9);
    if (length)
        qToBigEndian<quint32>(*length, data.data());
    return QStringLiteral("lesson=")
        + QString::fromLatin1(data.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// A lesson at "Kräfteparallelogramme" whose spacing text, as long as the field
// takes, is random characters of the whole plane: no deflating makes it short.
Lesson unlinkableLesson()
{
    Lesson lesson;
    lesson.step = Step::Parallelograms;
    QRandomGenerator random(40);
    QString text;
    while (text.size() < statics::limits::maxSpacingText) {
        const char16_t unit = char16_t(random.bounded(0x20, 0xfffe));
        if (!QChar::isSurrogate(unit))
            text += QChar(unit);
    }
    lesson.spacingText = text;
    return lesson;
}

// "Link kopieren" chosen, the clipboard's text afterwards.
QString copyLink(ProgramFixture &f)
{
    QGuiApplication::clipboard()->clear();
    f.trigger(QStringLiteral("copyLessonLinkAction"));
    return QGuiApplication::clipboard()->text();
}

// The address that the browser build sets for the run of one test.
class OnAPage {
public:
    OnAPage() { output::setPageAddress(kPage); }
    ~OnAPage() { output::setPageAddress({}); }
    OnAPage(const OnAPage &) = delete;
    OnAPage &operator=(const OnAPage &) = delete;
};

} // namespace

class TestLessonLink : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void refusesDamagedFragments_data();
    void refusesDamagedFragments();
    void cutAnywhereIsRefused();
    void noLinkBeyondTheBound();

    void menuEntryOnlyOnAPage();
    void linkOpensTheSamePicture_data();
    void linkOpensTheSamePicture();
    void tooLargeForALink();
    void badLinkAtStartUp_data();
    void badLinkAtStartUp();
};

void TestLessonLink::roundTrip_data()
{
    QTest::addColumn<Lesson>("lesson");
    QTest::newRow("the start") << Lesson();
    Lesson initial;
    initial.step = Step::Initial;
    QTest::newRow("Ausgangszustand") << initial;
    Lesson byHand;
    byHand.step = Step::MoveForces;
    byHand.figures = statics::FigurePlaces{QPoint(), QPoint(12, 280), QPoint(-150, -20), QPoint(900, 600),
                                           QPoint(0, 0),  QPoint(-10000, 10536), QPoint(10791, -10000), QPoint(530, 13)};
    byHand.front = {4, 2};
    QTest::newRow("figures placed by hand, two in front") << byHand;
    for (int count : {7, 9, 11})
        QTest::addRow("heavy locomotive, %d loads, arch finished", count) << heavyLocomotiveArch(count);
    Lesson values = heavyLocomotiveArch(9);
    values.step = Step::MeasuringLines;
    values.valuesShown = true;
    values.feedback = true;
    values.scales = {250, 60};
    values.speed = Lesson::Speed::Slow;
    values.spacingText = QStringLiteral("12");
    QTest::newRow("values on, feedback, own scales, slow, Messlinien") << values;
    Lesson typed;
    typed.step = Step::Parallelograms;
    typed.spacingText = QStringLiteral("ab\"c\\ \n\t\u00e4\u20ac") + QString(QChar(0)) + QStringLiteral("\U0001F600")
        + QString(QChar(0xd800));
    QTest::newRow("a spacing text of every kind of character") << typed;
}

// The fragment holds only what an address carries unescaped, reads back to the
// same lesson, with or without "#" and escaped by a mail program.
void TestLessonLink::roundTrip()
{
    QFETCH(Lesson, lesson);
    const QString fragment = output::lessonFragment(lesson);
    QVERIFY2(QRegularExpression(QStringLiteral("^lesson=[A-Za-z0-9_-]+$")).match(fragment).hasMatch(), qPrintable(fragment));
    for (const QString &given : {fragment, QLatin1Char('#') + fragment, QString(fragment).replace(QLatin1Char('='), QStringLiteral("%3D"))}) {
        const output::LessonReading read = output::readLessonFragment(given);
        QVERIFY2(std::holds_alternative<Lesson>(read) && std::get<Lesson>(read) == lesson, qPrintable(reading(read)));
    }

    const QUrl link = output::lessonLink(kPage, lesson);
    QCOMPARE(link.adjusted(QUrl::RemoveFragment), kPage);
    QCOMPARE(link.fragment(QUrl::FullyEncoded), fragment);
    const output::LessonReading fromLink = output::readLessonFragment(QUrl(link.toString(QUrl::FullyEncoded)).fragment(QUrl::FullyEncoded));
    QVERIFY2(std::holds_alternative<Lesson>(fromLink) && std::get<Lesson>(fromLink) == lesson, qPrintable(reading(fromLink)));
}

void TestLessonLink::refusesDamagedFragments_data()
{
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QString>("message");
    const Lesson lesson = heavyLocomotiveArch(7);
    const QString good = output::lessonFragment(lesson);
    const QByteArray json = QJsonDocument::fromJson(output::lessonJson(lesson)).toJson(QJsonDocument::Compact);

    QTest::newRow("empty") << "" << kNoLesson;
    QTest::newRow("another key") << "page=" + good.mid(7) << kNoLesson;
    QTest::newRow("key without =") << "lesson" << kNoLesson;
    QTest::newRow("no data") << "lesson=" << kDamaged;
    QTest::newRow("a character no base64url has") << good.left(40) + "+" + good.mid(41) << kDamaged;
    QTest::newRow("padding in the middle") << good.left(40) + "=" + good.mid(41) << kDamaged;
    QString changed = good;
    changed[good.size() / 2] = changed[good.size() / 2] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    QTest::newRow("one character changed") << changed << kDamaged;
    QTest::newRow("only the length") << fragmentOf(json).left(13) << kDamaged;
    QTest::newRow("a length longer than the lesson") << fragmentOf(json, json.size() + 1) << kDamaged;
    QTest::newRow("a length shorter than the lesson") << fragmentOf(json, json.size() - 1) << kDamaged;
    QTest::newRow("a length of nothing") << fragmentOf(json, 0) << kDamaged;
    QTest::newRow("a length beyond a lesson file's") << fragmentOf(json, quint32(output::maxLessonBytes) + 1) << kDamaged;
    QTest::newRow("a length of 4 GiB") << fragmentOf(json, 0xffffffffu) << kDamaged;
    // A whole lesson, but more data than a link may hold.
    QTest::newRow("deflated beyond the bound")
        << fragmentOf(QJsonDocument::fromJson(output::lessonJson(unlinkableLesson())).toJson(QJsonDocument::Compact)) << kDamaged;
    // Whole and undamaged, but no lesson: the lesson file's reader says why.
    QTest::newRow("no JSON") << fragmentOf("Stunde") << std::get<QString>(output::readLesson("Stunde"));
    QByteArray eight = json;
    eight.replace("\"count\":7", "\"count\":8");
    QVERIFY(eight != json);
    QTest::newRow("eight loads") << fragmentOf(eight) << std::get<QString>(output::readLesson(eight));
    QByteArray newer = json;
    newer.replace("\"version\":2", "\"version\":" + QByteArray::number(output::lessonVersion + 1));
    QVERIFY(newer != json);
    QTest::newRow("a newer version") << fragmentOf(newer) << std::get<QString>(output::readLesson(newer));
}

void TestLessonLink::refusesDamagedFragments()
{
    QFETCH(QString, fragment);
    QFETCH(QString, message);
    QVERIFY(!message.isEmpty());
    const output::LessonReading read = output::readLessonFragment(fragment);
    QVERIFY2(std::holds_alternative<QString>(read), qPrintable(reading(read)));
    QCOMPARE(std::get<QString>(read), message);
}

// What no link could open is not made into one.
void TestLessonLink::noLinkBeyondTheBound()
{
    const Lesson lesson = unlinkableLesson();
    QCOMPARE(statics::lessonProblem(lesson), QString());
    const QByteArray json = QJsonDocument::fromJson(output::lessonJson(lesson)).toJson(QJsonDocument::Compact);
    QVERIFY(qCompress(json, 9).size() > output::maxLinkDataBytes);
    QCOMPARE(output::lessonFragment(lesson), QString());
    QVERIFY(output::lessonLink(kPage, lesson).isEmpty());
    // A little less random, and it fits again.
    Lesson shorter = lesson;
    shorter.spacingText.truncate(shorter.spacingText.size() / 2);
    const QString fragment = output::lessonFragment(shorter);
    QVERIFY(!fragment.isEmpty());
    const output::LessonReading read = output::readLessonFragment(fragment);
    QVERIFY2(std::holds_alternative<Lesson>(read) && std::get<Lesson>(read) == shorter, qPrintable(reading(read).left(200)));
}

// A link that a chat program or a careless copy cut short, at any length.
void TestLessonLink::cutAnywhereIsRefused()
{
    const QString good = output::lessonFragment(heavyLocomotiveArch(11));
    for (qsizetype length = 0; length < good.size(); ++length) {
        const output::LessonReading read = output::readLessonFragment(good.left(length));
        QVERIFY2(std::holds_alternative<QString>(read), qPrintable(QStringLiteral("cut to %1 of %2 characters: read").arg(length).arg(good.size())));
    }
}

// The desktop has no page to lead back to: no entry. On a page it follows
// "Stunde speichern …", and is disabled while an animation runs, as saving is.
void TestLessonLink::menuEntryOnlyOnAPage()
{
    {
        ProgramFixture f;
        QVERIFY(!f.action(QStringLiteral("copyLessonLinkAction")));
    }
    OnAPage page;
    ProgramFixture f;
    QVERIFY(f.startUp());
    QAction *copy = f.action(QStringLiteral("copyLessonLinkAction"));
    QVERIFY(copy);
    QCOMPARE(copy->text(), QStringLiteral("L&ink kopieren"));
    const QList<QAction *> extras = f.action(QStringLiteral("extrasMenu"))->menu()->actions();
    QCOMPARE(extras.indexOf(copy), extras.indexOf(f.action(QStringLiteral("saveLessonAction"))) + 1);

    f.trigger(QStringLiteral("initialSceneAction"));
    f.scene().animateTotalForce();
    QVERIFY(f.scene().animationRunning());
    QVERIFY(!copy->isEnabled());
    {
        FastClock fast;
        f.finishAnimations();
    }
    QVERIFY(copy->isEnabled());

    window::applyLanguage(window::Language::English);
    QCoreApplication::processEvents();
    QCOMPARE(copy->text(), QStringLiteral("Copy l&ink"));
    window::applyLanguage(window::Language::German);
}

void TestLessonLink::linkOpensTheSamePicture_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("loads"); // 0: the start's; else the heavy locomotive with so many loads
    const QStringList toParallelograms = {QStringLiteral("initialSceneAction"), QStringLiteral("totalForceAction"),
                                          QStringLiteral("componentsAction"), QStringLiteral("parallelogramsAction")};
    QTest::newRow("Gesamtkraft") << toParallelograms.mid(0, 2) << 0;
    QTest::newRow("values on, Kräfte verschieben")
        << QStringList{QStringLiteral("valuesAction")} + toParallelograms + QStringList{QStringLiteral("moveForcesAction")} << 0;
    for (int loads : {7, 11})
        QTest::addRow("heavy locomotive, %d loads, arch finished", loads)
            << QStringList{QStringLiteral("initialSceneAction"), QStringLiteral("demonstrationAction")} << loads;
}

// The link copied in one program and opened at the start of another: the same
// stage, pixel for pixel, and the same lesson; the link leads to the page it was
// copied on, its query kept.
void TestLessonLink::linkOpensTheSamePicture()
{
    QFETCH(QStringList, steps);
    QFETCH(int, loads);
    OnAPage page;
    FastClock fast;
    SleepGuard noPause;
    QString link;
    QImage shown;
    Lesson lesson;
    {
        ProgramFixture f;
        QVERIFY(f.startUp());
        if (loads) {
            statics::LoadsAndPole settings;
            settings.count = loads;
            settings.weights = statics::heavyLocomotiveWeights(loads);
            settings.poleDistance = 80;
            f.scene().setLoadsAndPole(settings);
        }
        for (const QString &step : steps)
            f.trigger(step);
        shown = f.grabStage();
        lesson = f.scene().takeLesson();
        link = copyLink(f);
    }
    QVERIFY(link.startsWith(kPage.toString(QUrl::FullyEncoded) + QLatin1Char('#')));
    // Where chat programs and older browsers keep a link whole.
    QVERIFY2(link.size() < 2000, qPrintable(QStringLiteral("%1 characters").arg(link.size())));
    qInfo("the link is %d characters long", int(link.size()));

    ProgramFixture f(window::Language::German, ProgramFixture::Preferences::Fresh, {}, QUrl(link).fragment(QUrl::FullyEncoded));
    QVERIFY(f.startUp());
    QTRY_VERIFY(f.scene().takeLesson() == lesson);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY2(f.grabStage() == shown, "the lesson of the link shows another picture");
    // Undo leads back to the start, as for a lesson file named at the start.
    QCOMPARE(f.mainWindow().history().undoCount(), 0);
}

// A lesson that no link could carry: the error box says so, and the clipboard
// keeps what it held.
void TestLessonLink::tooLargeForALink()
{
    OnAPage page;
    FastClock fast;
    SleepGuard noPause;
    ProgramFixture f;
    QVERIFY(f.startUp());
    for (const char *step : {"initialSceneAction", "totalForceAction", "componentsAction", "parallelogramsAction"})
        f.trigger(QString::fromLatin1(step));
    f.control<QLineEdit>(QStringLiteral("spacingEdit"))->setText(unlinkableLesson().spacingText);
    QCOMPARE(f.scene().takeLesson().spacingText, unlinkableLesson().spacingText);
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    QString shown;
    fixture::onNextModal([&shown](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            shown = box->text();
        static_cast<QDialog *>(modal)->done(QDialog::Accepted);
    });
    f.trigger(QStringLiteral("copyLessonLinkAction"));
    QTRY_COMPARE(shown, QStringLiteral("Diese Stunde ist zu groß für einen Link; „Stunde speichern …“ gibt sie als Datei weiter."));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

void TestLessonLink::badLinkAtStartUp_data()
{
    QTest::addColumn<window::Language>("language");
    QTest::addColumn<QString>("fragment");
    const QString good = output::lessonFragment(heavyLocomotiveArch(9));
    QTest::newRow("cut short, Deutsch") << window::Language::German << good.left(good.size() - 3);
    QTest::newRow("another fragment, English") << window::Language::English << QStringLiteral("top");
    QTest::newRow("eight loads, English") << window::Language::English
                                          << fragmentOf(QJsonDocument::fromJson(output::lessonJson(Lesson())).toJson(QJsonDocument::Compact)
                                                            .replace("\"count\":7", "\"count\":8"));
}

// A link whose lesson cannot be read: its one sentence in a message box, in the
// run's language, then the start as without a lesson.
void TestLessonLink::badLinkAtStartUp()
{
    QFETCH(window::Language, language);
    QFETCH(QString, fragment);
    QImage usual;
    {
        ProgramFixture f(language);
        QVERIFY(f.startUp());
        usual = f.grabStage();
    }
    window::applyLanguage(language);
    const output::LessonReading read = output::readLessonFragment(fragment);
    QVERIFY(std::holds_alternative<QString>(read));
    const QString expected = std::get<QString>(read);
    if (language == window::Language::English)
        QVERIFY2(!expected.contains(QStringLiteral("Stunde")), qPrintable(expected));

    ProgramFixture f(language, ProgramFixture::Preferences::Fresh, {}, fragment);
    QVERIFY(f.startUp());
    // The box follows the about box's.
    QString shown;
    fixture::onNextModal([&shown](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            shown = box->text();
        static_cast<QDialog *>(modal)->done(QDialog::Accepted);
    });
    QTRY_COMPARE(shown, expected);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    window::applyLanguage(window::Language::German);
    QVERIFY2(f.grabStage() == usual, "a refused link at the start changed the picture");
    QCOMPARE(f.mainWindow().history().undoCount(), 0);
}

QTEST_MAIN(TestLessonLink)
#include "tst_lessonlink.moc"
