// The program in German and English: the choice of language at start, every text
// the learner reads translated, switching in the middle of an animation and with a
// modal window open, the menu bar in both languages, and the choice kept over a
// restart.

#include "window/language.h"
#include "window/drawingarea.h"
#include "fastclock.h"
#include "window/infowindow.h"
#include "statics/integerconversion.h"
#include "drawing/jpegdecoder.h"
#include "programfixture.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QToolButton>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

// Looks the translator up by object name and gives null when there is none. The tests that use it
// switch to English first and check the pointer before they translate with it.
QTranslator *programTranslator()
{
    // Only direct children of the application object are searched, so a translator with another
    // parent would not be found.
    return qApp->findChild<QTranslator *>(QStringLiteral("programTranslator"), Qt::FindDirectChildrenOnly);
}

// Joins the captions in the order of the bar, so that one comparison checks wording, order and
// number together. The mnemonic marks go from a copy of the text ("&Extras" gives "Extras"); the
// actions keep theirs.
QString menuCaptions(MainWindow &window)
{
    QStringList captions;
    for (QAction *action : window.menuBar()->actions())
        captions << action->text().remove(QLatin1Char('&'));
    return captions.join(QLatin1Char('|'));
}

// Ten captions in bar order, joined the way menuCaptions joins them. everyCaptionIsTranslated
// splits this string at '|' again, so no caption may contain that character.
const QString kGermanBar = QStringLiteral("Informationen|Einstellungen|Ausgangszustand|Gesamtkraft|Teilkräfte|"
                                          "Kräfteparallelogramme|Kräfte verschieben|Messlinien|Extras|Ende");
// Matches kGermanBar place by place. "Extras" is the one caption that is the same in both
// languages.
const QString kEnglishBar = QStringLiteral("Information|Settings|Initial state|Total force|Components|"
                                           "Force parallelograms|Move forces|Measuring lines|Extras|Exit");

} // namespace

// Qt Test calls the slots in the order of declaration; a slot ending in _data fills the table for
// its namesake, which then runs once per row. The tests share the applied language and the saved
// "language" setting, both of which outlive a fixture, so whatever a test changes there has to be
// undone in cleanup.
class TestLanguage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void desktopLanguage_data();
    void desktopLanguage();
    void startLanguageOrder();
    void everyTextHasAnEnglishTranslation();
    void everyCaptionIsTranslated();
    void germanTextsStayAsTheyAre();
    void englishTexts();
    void menuBarFits_data();
    void menuBarFits();
    void switchingRetranslatesAtOnce();
    void switchDuringAnimation_data();
    void switchDuringAnimation();
    void switchWithInformationPageOpen();
    void switchWithAboutBoxOpen();
    void errorMessageInEnglish();
    void choiceSurvivesRestart();
};

// Qt Test runs this after each test function and after each row of a table, also when a check
// failed and the function returned early.
void TestLanguage::cleanup()
{
    // Removed rather than set to German: no choice and a saved German are different states, as
    // startLanguageOrder shows.
    QSettings().remove(QStringLiteral("language"));
    window::applyLanguage(window::Language::German);
}

// English is expected for an English locale of whatever country, German for everything else. en_GB
// and de_AT show that the country plays no part, fr_FR that a third language falls back to German.
void TestLanguage::desktopLanguage_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<window::Language>("language");
    QTest::newRow("en_US") << QLocale(QStringLiteral("en_US")) << window::Language::English;
    QTest::newRow("en_GB") << QLocale(QStringLiteral("en_GB")) << window::Language::English;
    QTest::newRow("de_DE") << QLocale(QStringLiteral("de_DE")) << window::Language::German;
    QTest::newRow("de_AT") << QLocale(QStringLiteral("de_AT")) << window::Language::German;
    QTest::newRow("fr_FR") << QLocale(QStringLiteral("fr_FR")) << window::Language::German;
    // The C locale has a language value of its own in Qt, neither English nor German, so it takes
    // the fallback although its number formats look English.
    QTest::newRow("C") << QLocale::c() << window::Language::German;
    QTest::newRow("POSIX") << QLocale(QStringLiteral("POSIX")) << window::Language::German;
}

void TestLanguage::desktopLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(window::Language, language);
    // The locale is passed in, so the result does not depend on the machine that runs the test.
    QCOMPARE(window::desktopLanguage(locale), language);
}

// The language of this run wins over the saved choice, which wins over the desktop's.
void TestLanguage::startLanguageOrder()
{
    QSettings().remove(QStringLiteral("language"));
    // Compared with the desktop's language and not with a fixed one, because the system locale
    // differs between machines. This needs the key removed above; a saved choice would win.
    QCOMPARE(window::startLanguage(std::nullopt), window::desktopLanguage(QLocale::system()));
    QCOMPARE(window::startLanguage(window::Language::English), window::Language::English);

    window::saveLanguage(window::Language::English);
    QCOMPARE(window::startLanguage(std::nullopt), window::Language::English);
    // The run's language and the saved one differ here, so the result shows which of them wins.
    QCOMPARE(window::startLanguage(window::Language::German), window::Language::German);
    window::saveLanguage(window::Language::German);
    // With the English case above this covers both kinds of desktop: at least one of the two saved
    // values differs from what the desktop alone would give.
    QCOMPARE(window::startLanguage(std::nullopt), window::Language::German);

    // A value that is no language counts as no choice.
    QSettings().setValue(QStringLiteral("language"), QStringLiteral("fr"));
    QCOMPARE(window::savedLanguage(), std::nullopt);
}

// Every source text in the translation file has a finished, non-empty English
// text with the same placeholders.
void TestLanguage::everyTextHasAnEnglishTranslation()
{
    // Read from the source tree, with the directory compiled in as a string literal, so the test
    // needs the sources in place when it runs.
    QFile file(QStringLiteral(WOELBKRAFT_SOURCE_DIR "/translations/woelbkraft_en.ts"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    int messages = 0;
    // English has to be applied before the translator is fetched, since its contents are compared
    // with the file below.
    window::applyLanguage(window::Language::English);
    QTranslator *translator = programTranslator();
    QVERIFY(translator && !translator->isEmpty());
    // One pass with a little memory: a context's name comes before its messages, and in each
    // message the source comes before the translation. When a translation is reached, `context`
    // and `source` therefore hold the values that belong to it.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // The attributes must be read first; readElementText moves the reader on to the end
            // tag, where they are gone.
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            const QString text = xml.readElementText();
            const QString where = context + QStringLiteral(": ") + source;
            // A finished translation has no type attribute. Entries marked unfinished, vanished or
            // obsolete fail here, with the mark in the message.
            QVERIFY2(type.isEmpty(), qPrintable(where + QStringLiteral(" is ") + type));
            QVERIFY2(!text.trimmed().isEmpty(), qPrintable(where));
            // A translation that lost its %1 would drop the value meant for it, and one with a %1
            // too many would show the placeholder to the learner.
            for (const QString &placeholder : {QStringLiteral("%1"), QStringLiteral("%2")})
                QCOMPARE(text.contains(placeholder), source.contains(placeholder));
            // The compiled translation in the program carries it too.
            QCOMPARE(translator->translate(context.toUtf8().constData(), source.toUtf8().constData()), text);
            ++messages;
        }
    }
    // atEnd() is also true after a parse error, so a malformed file would end the loop early and
    // look like a complete one.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // Guards against a file without messages, for which the loop would have checked nothing.
    QVERIFY(messages > 0);
}

// Every caption the windows show comes from the translation (a caption added
// without its English would keep showing German in English).
void TestLanguage::everyCaptionIsTranslated()
{
    fixture::ProgramFixture f(window::Language::English);
    QTranslator *translator = programTranslator();
    QVERIFY(translator);
    int captions = 0;
    // Each window is searched on its own, to any depth. findChildren leaves out the window itself,
    // so this loop does not look at a property set on one of the three.
    const QList<QObject *> windows = {&f.program->mainWindow, &f.program->aboutDialog, &f.program->infoWindow};
    for (QObject *window : windows)
        for (QObject *object : window->findChildren<QObject *>()) {
            // Captions are recognised by two dynamic properties that hold the source text and its
            // translation context. An object without them yields an empty byte array and is
            // skipped.
            const QByteArray source = object->property("captionSource").toByteArray();
            if (source.isEmpty())
                continue;
            const QByteArray context = object->property("captionContext").toByteArray();
            QVERIFY2(!translator->translate(context.constData(), source.constData()).isEmpty(),
                     qPrintable(object->objectName()));
            ++captions;
        }
    // If the property names changed, every object would be skipped and the loop would pass without
    // a check; the lower bound catches that and reports the number found.
    QVERIFY2(captions > 20, qPrintable(QString::number(captions)));
    // Captions not made through the caption table are checked by what they show.
    for (QAction *action : f.mainWindow().findChildren<QAction *>()) {
        // The F is looked for in the raw text, so a caption with its '&' in front of the F is
        // still checked.
        if (action->isSeparator() || action->text().startsWith(QLatin1Char('F')))
            continue;
        // Whole captions are compared with those of the German bar: an action still reading "Ende"
        // fails. "Extras" is left out because it is correct in English too.
        for (const QString &german : kGermanBar.split(QLatin1Char('|')))
            if (german != QLatin1String("Extras"))
                QVERIFY2(action->text().remove(QLatin1Char('&')) != german, qPrintable(action->objectName()));
    }
    QCOMPARE(f.program->infoWindow.findChild<QAction *>(QStringLiteral("backAction"))->text(), QStringLiteral("back"));
}

// German is the source language: what the learner reads in German is unchanged.
void TestLanguage::germanTextsStayAsTheyAre()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    QCOMPARE(menuCaptions(f.mainWindow()), kGermanBar);
    QCOMPARE(f.action("poleDistance80Action")->text().remove(QLatin1Char('&')), QStringLiteral("\"Zentralpunktabstand\"  80 Pixel"));
    QCOMPARE(f.action("speedFastAction")->text().remove(QLatin1Char('&')), QStringLiteral("Verschiebe-Geschwindigkeit  -  schnell"));
    QCOMPARE(f.action("aboutAction")->text().remove(QLatin1Char('&')), QStringLiteral("Info ..."));
    QCOMPARE(f.control<QLabel>("spacingLabel")->text(), QStringLiteral("Abstand:"));
    QCOMPARE(f.control<QPushButton>("redrawButton")->text(), QStringLiteral("neu zeichnen"));
    QCOMPARE(f.program->aboutDialog.windowTitle(), QStringLiteral("Info"));
    // Position and size are fixed to the pixel in German; englishTexts asks only that the label be
    // wide enough for its text.
    QCOMPARE(f.program->aboutDialog.findChild<QLabel *>(QStringLiteral("subtitleLabel"))->geometry(), QRect(16, 184, 159, 14));
    // The conversion to QString gives the text in the language applied at that moment, so the same
    // constant yields English in englishTexts.
    QCOMPARE(QString(scene::texts::nextTotalForce), QStringLiteral("nächster Schritt:  Gesamtkraft darstellen"));
    QCOMPARE(QString(scene::texts::nextMoveForces),
             QStringLiteral("nächster Schritt:  Einzelkräfte wieder an die Brücke schieben"));
    QCOMPARE(QString(scene::texts::measuringLines),
             QStringLiteral("Messlinien können mit der linken Maustaste vertikal verschoben werden"));
    QCOMPARE(scene::texts::forceMovable(3), QStringLiteral("Kraft F3 kann verschoben werden"));
    QCOMPARE(statics::invalidIntegerMessage(QStringLiteral("abc")), QStringLiteral("'abc' ist kein gültiger Integerwert."));
    // Shows the same text once more by way of the status, as the program sets it when the command
    // runs.
    f.trigger("initialSceneAction");
    QCOMPARE(f.status(), QStringLiteral("nächster Schritt:  Gesamtkraft darstellen"));
    QVERIFY(f.action("languageGermanAction")->isChecked());
    QVERIFY(!f.action("languageEnglishAction")->isChecked());
}

void TestLanguage::englishTexts()
{
    fixture::ProgramFixture f(window::Language::English);
    QVERIFY(f.startUp());
    QCOMPARE(menuCaptions(f.mainWindow()), kEnglishBar);
    QCOMPARE(f.action("poleDistance80Action")->text().remove(QLatin1Char('&')), QStringLiteral("\"Pole distance\"  80 pixels"));
    QCOMPARE(f.action("languageMenu")->text().remove(QLatin1Char('&')), QStringLiteral("Language"));
    QCOMPARE(f.control<QLabel>("spacingLabel")->text(), QStringLiteral("Spacing:"));
    QCOMPARE(scene::texts::forceMovable(3), QStringLiteral("Force F3 can be moved"));
    QCOMPARE(QString(scene::texts::spacingBelowOne), QStringLiteral("The spacing must be at least 1."));
    QCOMPARE(statics::invalidIntegerMessage(QStringLiteral("abc")), QStringLiteral("'abc' is not a valid integer."));
    QVERIFY(f.action("languageEnglishAction")->isChecked());
    QVERIFY(!f.action("languageGermanAction")->isChecked());
    // The languages name themselves in either language.
    QCOMPARE(f.action("languageGermanAction")->text().remove(QLatin1Char('&')), QStringLiteral("Deutsch"));
    // The drawing area's label has as much room for its caption as the German one,
    // and still ends before the spacing field; the button holds its caption whole.
    auto *label = f.control<QLabel>("spacingLabel");
    // The spare room is compared, not the width, so the check holds for different fonts. If
    // "Abstand:" took 40 pixels of its 42 and "Spacing:" took 44, the label would have to be at
    // least 46 wide.
    const QFontMetrics metrics = label->fontMetrics();
    QVERIFY(label->width() - metrics.horizontalAdvance(label->text())
            >= 42 - metrics.horizontalAdvance(QStringLiteral("Abstand:")));
    // right() is the last column inside the label. With this edge fixed, a wider label can grow
    // only to the left, away from the spacing field.
    QCOMPARE(label->geometry().right(), 497);
    auto *redraw = f.control<QPushButton>("redrawButton");
    QVERIFY(redraw->fontMetrics().horizontalAdvance(redraw->text()) < redraw->width());
    auto *subtitle = f.program->aboutDialog.findChild<QLabel *>(QStringLiteral("subtitleLabel"));
    QCOMPARE(subtitle->text(), QStringLiteral("Teaching program on bridge building"));
    QVERIFY(subtitle->width() >= subtitle->sizeHint().width());
}

// Run once more at QT_SCALE_FACTOR=2 (tests/CMakeLists.txt).
void TestLanguage::menuBarFits_data()
{
    QTest::addColumn<window::Language>("language");
    QTest::newRow("German") << window::Language::German;
    QTest::newRow("English") << window::Language::English;
}

void TestLanguage::menuBarFits()
{
    QFETCH(window::Language, language);
    fixture::ProgramFixture f(language);
    QVERIFY(f.startUp());
    QMenuBar *bar = f.mainWindow().menuBar();
    // Lets pending layout work finish before the places of the entries are read.
    QCoreApplication::processEvents();
    // Right edge of the entry before; -1 lets the first entry begin at column 0.
    int right = -1;
    for (QAction *action : bar->actions()) {
        const QRect place = bar->actionGeometry(action);
        QVERIFY2(!place.isEmpty(), qPrintable(action->objectName()));
        QVERIFY2(bar->rect().contains(place), qPrintable(action->objectName()));
        QVERIFY2(place.width() > bar->fontMetrics().horizontalAdvance(action->text().remove(QLatin1Char('&'))), qPrintable(action->objectName()));
        // right() belongs to the entry, so after one covering columns 0 to 99 the next may start
        // at 100 but not at 99. An entry wrapped to a second row would start at the left again and
        // fail here.
        QVERIFY(place.left() > right);
        right = place.right();
    }
    // Qt's own name for the button that takes up entries without room on the bar. It may be
    // missing altogether or exist hidden; only a visible one means that entries did not fit.
    auto *extension = bar->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
    QVERIFY(!extension || !extension->isVisible());
}

// Choosing a language from the menu changes every caption, the status shown and
// the check marks, and keeps the choice.
void TestLanguage::switchingRetranslatesAtOnce()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger("initialSceneAction");
    // Captions differ in length between the languages, but the window must not change its size for
    // them.
    const QSize size = f.mainWindow().size();

    f.trigger("languageEnglishAction");
    QCoreApplication::processEvents();
    QCOMPARE(menuCaptions(f.mainWindow()), kEnglishBar);
    // No command ran since the switch, so this is the earlier status rendered anew and not a newly
    // set one.
    QCOMPARE(f.status(), QStringLiteral("Next step:  show the total force"));
    QCOMPARE(f.control<QPushButton>("redrawButton")->text(), QStringLiteral("redraw"));
    QVERIFY(f.action("languageEnglishAction")->isChecked());
    QVERIFY(!f.action("languageGermanAction")->isChecked());
    QCOMPARE(window::savedLanguage(), std::optional(window::Language::English));
    QCOMPARE(f.mainWindow().size(), size);

    f.trigger("languageGermanAction");
    QCoreApplication::processEvents();
    QCOMPARE(menuCaptions(f.mainWindow()), kGermanBar);
    QCOMPARE(f.status(), QStringLiteral("nächster Schritt:  Gesamtkraft darstellen"));
    QCOMPARE(window::savedLanguage(), std::optional(window::Language::German));

    // A status with a number: the force that can be moved.
    f.trigger("moveForcesAction");
    // The number in the button's name is not that of the force: forceButton3 selects F5 here.
    f.control<QPushButton>("forceButton3")->click();
    QCOMPARE(f.status(), QStringLiteral("Kraft F5 kann verschoben werden"));
    f.trigger("languageEnglishAction");
    QCoreApplication::processEvents();
    // The 5 has to survive the switch, so the number must still be known when the status is
    // rendered again.
    QCOMPARE(f.status(), QStringLiteral("Force F5 can be moved"));
}

// The language changes while "Gesamtkraft" runs: the animation ends as it does
// without the change, and the status it sets at its end is in the new language.
void TestLanguage::switchDuringAnimation_data()
{
    QTest::addColumn<window::Language>("from");
    QTest::addColumn<QString>("switchTo");
    QTest::addColumn<QString>("finalStatus");
    QTest::newRow("to English") << window::Language::German << QStringLiteral("languageEnglishAction")
                                << QStringLiteral("Next step:  show the components");
    QTest::newRow("to German") << window::Language::English << QStringLiteral("languageGermanAction")
                               << QStringLiteral("nächster Schritt:  Teilkräfte darstellen");
}

void TestLanguage::switchDuringAnimation()
{
    QFETCH(window::Language, from);
    QFETCH(QString, switchTo);
    QFETCH(QString, finalStatus);
    // Rows 0 to 536 of the stage. The status bar below is cut off because its text depends on the
    // language, which would make the pictures differ.
    const QRect aboveStatusBar(0, 0, window::DrawingArea::kWidth, 537);

    // Reference picture from a run without a switch. The block ends that program and its clock
    // before the second run starts.
    QImage unchanged;
    {
        fixture::ProgramFixture f(from);
        QVERIFY(f.startUp());
        f.trigger("initialSceneAction");
        FastClock clock;
        f.trigger("totalForceAction");
        unchanged = f.grabStage().copy(aboveStatusBar);
    }

    fixture::ProgramFixture f(from);
    QVERIFY(f.startUp());
    f.trigger("initialSceneAction");
    const QString statusBefore = f.status();
    ScriptedClock clock(1000);
    bool switched = false;
    QString statusWhileRunning;
    // trigger() returns only when the animation has ended, so the switch has to come from inside
    // it: the probe is called as the clock is read, and it waits until 200 reads have been made.
    clock->probe = [&] {
        if (switched || clock->reads < 200)
            return;
        // Set before the trigger, so that a clock read during the switch does not start a second
        // one.
        switched = true;
        f.trigger(switchTo);
        clock->probe = [&] {
            // Once the change has been delivered, the shown status is re-rendered.
            if (statusWhileRunning.isEmpty() && f.status() != statusBefore)
                statusWhileRunning = f.status();
        };
    };
    f.trigger("totalForceAction");
    // The probe refers to local variables and has done its work, so later clock reads must not
    // call it.
    clock->probe = nullptr;
    QVERIFY(switched);
    // Filled only by the probe, so a text here shows that the status changed while the clock was
    // still being read, not just after the animation.
    QVERIFY(!statusWhileRunning.isEmpty());
    QCOMPARE(f.status(), finalStatus);
    QCOMPARE(f.grabStage().copy(aboveStatusBar), unchanged);
}

// The language changes while the information window is open: its title, its
// "back" entry and its page follow at once.
void TestLanguage::switchWithInformationPageOpen()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    InfoWindow &info = f.program->infoWindow;
    // The German pages as the pictures that the program carries; the window may
    // decode its own only when a page first shows.
    const QImage germanPage(QStringLiteral(WOELBKRAFT_SOURCE_DIR "/assets/programm.png"));
    const QImage germanExamples = drawing::loadJpegResource(QStringLiteral(":/pictures/beispiele.jpg"));
    QVERIFY(!germanPage.isNull() && !germanExamples.isNull());
    QString title;
    QString back;
    QImage page;
    QImage examples;
    // Registered before the trigger, because the trigger does not return until the modal window is
    // closed; the checks on the open window have to run from within.
    fixture::onNextModal([&](QWidget *modal) {
        QCOMPARE(modal, &info);
        f.trigger("languageEnglishAction");
        QCoreApplication::processEvents();
        title = info.windowTitle();
        back = info.findChild<QAction *>(QStringLiteral("backAction"))->text();
        // Both pages are read although only the program page was asked for, so the page that is
        // not in front has to follow the language too.
        page = info.findChild<QLabel *>(QStringLiteral("programPage"))->pixmap().toImage();
        examples = info.findChild<QLabel *>(QStringLiteral("examplesPage"))->pixmap().toImage();
        // Ends the modal window and so lets the trigger below return.
        info.done(QDialog::Accepted);
    });
    f.trigger("programPageAction");
    QCOMPARE(title, QStringLiteral("Information about the program"));
    QCOMPARE(back, QStringLiteral("back"));
    QCOMPARE(page.size(), germanPage.size());
    // Images of different formats never compare equal, so without the conversion this check would
    // pass even for the German page.
    QVERIFY(page != germanPage.convertToFormat(page.format()));
    QCOMPARE(page, QImage(QStringLiteral(WOELBKRAFT_SOURCE_DIR "/assets/programm_en.png")).convertToFormat(page.format()));
    QCOMPARE(examples.size(), germanExamples.size());
    QVERIFY(examples != germanExamples.convertToFormat(examples.format()));
    QCOMPARE(menuCaptions(f.mainWindow()), kEnglishBar);

    // Shown again in English, and back in German with its own pages.
    fixture::onNextModal([&](QWidget *) {
        title = info.windowTitle();
        f.trigger("languageGermanAction");
        QCoreApplication::processEvents();
        // `back` holds the German title from here on, and `page` the examples page; the checks
        // after the trigger read them in that sense.
        back = info.windowTitle();
        page = info.findChild<QLabel *>(QStringLiteral("examplesPage"))->pixmap().toImage();
        info.done(QDialog::Accepted);
    });
    f.trigger("bridgeExamplesAction");
    QCOMPARE(title, QStringLiteral("Information - Bridge examples"));
    QCOMPARE(back, QStringLiteral("Informationen - Brückenbeispiele"));
    QCOMPARE(page, germanExamples.convertToFormat(page.format()));
}

void TestLanguage::switchWithAboutBoxOpen()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    AboutDialog &about = f.program->aboutDialog;
    QString title;
    QString subtitle;
    // Starts false, so the test fails if the about box never opens and the callback does not run.
    bool subtitleWhole = false;
    fixture::onNextModal([&](QWidget *modal) {
        QCOMPARE(modal, &about);
        f.trigger("languageEnglishAction");
        QCoreApplication::processEvents();
        title = about.windowTitle();
        auto *label = about.findChild<QLabel *>(QStringLiteral("subtitleLabel"));
        subtitle = label->text();
        // Measured while the box is open, after the switch, since the English subtitle needs a
        // different width from the German one.
        subtitleWhole = label->width() >= label->sizeHint().width();
        // Closed through its own button, so the last check also shows that OK hides the box.
        about.findChild<QPushButton *>(QStringLiteral("okButton"))->click();
    });
    f.trigger("aboutAction");
    QCOMPARE(title, QStringLiteral("About"));
    QCOMPARE(subtitle, QStringLiteral("Teaching program on bridge building"));
    QVERIFY(subtitleWhole);
    QVERIFY(!about.isVisible());
}

// The error message follows the language.
void TestLanguage::errorMessageInEnglish()
{
    fixture::ProgramFixture f(window::Language::English);
    QVERIFY(f.startUp());
    // "abc" fails at the conversion to a number, while the "0" further down converts and fails at
    // the lower limit of 1, so the two inputs reach different messages.
    f.control<QLineEdit>("spacingEdit")->setText(QStringLiteral("abc"));
    QString text;
    fixture::onNextModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        text = box->text();
        box->done(QMessageBox::Ok);
    });
    f.trigger("measuringLinesAction");
    QCOMPARE(text, QStringLiteral("'abc' is not a valid integer."));
    f.control<QLineEdit>("spacingEdit")->setText(QStringLiteral("0"));
    // Each registration serves one modal window, so the second message needs its own.
    fixture::onNextModal([&](QWidget *modal) {
        text = static_cast<QMessageBox *>(modal)->text();
        static_cast<QMessageBox *>(modal)->done(QMessageBox::Ok);
    });
    f.trigger("measuringLinesAction");
    QCOMPARE(text, QStringLiteral("The spacing must be at least 1."));
}

// A choice made in the menu is the language of the next start; a language given
// for one run is not remembered.
void TestLanguage::choiceSurvivesRestart()
{
    QSettings().remove(QStringLiteral("language"));
    {
        // The first of three program starts, each in a block of its own so that one program is
        // gone before the next is built. This one makes the choice in the menu.
        fixture::ProgramFixture f(window::startLanguage(std::nullopt));
        QVERIFY(f.startUp());
        f.trigger("languageEnglishAction");
        QCoreApplication::processEvents();
    }
    window::applyLanguage(window::Language::German); // as at a new start, before the choice is read
    {
        fixture::ProgramFixture f(window::startLanguage(std::nullopt), fixture::ProgramFixture::Preferences::FromEarlierRun);
        QVERIFY(f.startUp());
        // No language was given for this run and German had just been applied, so the English
        // captions come from the choice saved by the first run.
        QCOMPARE(menuCaptions(f.mainWindow()), kEnglishBar);
        QVERIFY(f.action("languageEnglishAction")->isChecked());
    }
    {
        // --lang de for one run.
        fixture::ProgramFixture f(window::startLanguage(window::Language::German), fixture::ProgramFixture::Preferences::FromEarlierRun);
        QVERIFY(f.startUp());
        QCOMPARE(menuCaptions(f.mainWindow()), kGermanBar);
    }
    // The German run in between must leave the saved choice alone.
    QCOMPARE(window::savedLanguage(), std::optional(window::Language::English));
}

// Supplies main() with a QApplication, which the windows need and below which programTranslator
// searches. The moc output is included after it because the Q_OBJECT class is defined in a source
// file, not in a header.
QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
