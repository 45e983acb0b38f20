// Keyboard access: F10 and Alt alone lead into the menu bar, the arrow keys walk
// it, Return chooses; Alt+letter opens a menu by its mnemonic, and the mnemonics
// are unique in every menu in both languages and underlined only while Alt is
// held; Return in the spacing field is "neu zeichnen".

#include "fastclock.h"
#include "programfixture.h"

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace {

QMenuBar *menuBar(fixture::ProgramFixture &f)
{
    return f.mainWindow().menuBar();
}

// The mnemonic letter of a caption, lower case; none without one.
QChar mnemonic(const QString &text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        ++i;
    }
    return {};
}

// Started, with the keyboard at the main window again (the closed about box
// leaves the offscreen platform's activation with itself).
bool startUp(fixture::ProgramFixture &f)
{
    if (!f.startUp())
        return false;
    f.mainWindow().activateWindow();
    return QTest::qWaitForWindowActive(&f.mainWindow());
}

QImage grabBar(fixture::ProgramFixture &f)
{
    menuBar(f)->repaint();
    return menuBar(f)->grab().toImage();
}

// Every entry with a caption in `actions` carries a mnemonic that no other entry
// of the same list has; then the same for every submenu.
void checkMnemonics(const QList<QAction *> &actions, const QString &where)
{
    QMap<QChar, QString> taken;
    for (QAction *action : actions) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        const QChar letter = mnemonic(action->text());
        QVERIFY2(!letter.isNull(), qPrintable(where + QStringLiteral(": no mnemonic in ") + action->text()));
        QVERIFY2(!taken.contains(letter), qPrintable(where + QStringLiteral(": '%1' in %2 and %3").arg(letter, taken.value(letter), action->text())));
        taken.insert(letter, action->text());
        if (action->menu())
            checkMnemonics(action->menu()->actions(), action->text());
    }
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void f10OpensFirstMenuAndArrowsWalk();
    void altAloneHighlightsTheBar();
    void altLetterOpensItsMenu_data();
    void altLetterOpensItsMenu();
    void mnemonicsUnique_data();
    void mnemonicsUnique();
    void underlinedOnlyWhileAltHeld();
    void returnInSpacingFieldRedraws();
};

void TestKeyboard::f10OpensFirstMenuAndArrowsWalk()
{
    fixture::ProgramFixture f;
    QVERIFY(startUp(f));
    QMenuBar *bar = menuBar(f);
    QTest::keyClick(&f.mainWindow(), Qt::Key_F10);

    QTRY_COMPARE(QApplication::activePopupWidget(), f.action(QStringLiteral("infoMenu"))->menu());
    // Right: the next menu opens in its place.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
    QTRY_COMPARE(QApplication::activePopupWidget(), f.action(QStringLiteral("settingsMenu"))->menu());
    // Opened from the keyboard, the menu has its first entry active; Down walks it,
    // Return chooses "11 Kräfte" after 7 and 9.
    QCOMPARE(f.action(QStringLiteral("settingsMenu"))->menu()->activeAction(), f.action(QStringLiteral("loads7Action")));
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Down);
    QCOMPARE(f.action(QStringLiteral("settingsMenu"))->menu()->activeAction(), f.action(QStringLiteral("loads11Action")));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(f.scene().loadCount(), 11);

    // A command on the bar itself: reached with Right, chosen with Return.
    QTest::keyClick(&f.mainWindow(), Qt::Key_F10);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
    QTRY_COMPARE(bar->activeAction(), f.action(QStringLiteral("initialSceneAction")));
    QTest::keyClick(bar, Qt::Key_Return);
    QTRY_COMPARE(f.status(), QString(scene::texts::nextTotalForce));
    QVERIFY(!QApplication::activePopupWidget());
}

void TestKeyboard::altAloneHighlightsTheBar()
{
    fixture::ProgramFixture f;
    QVERIFY(startUp(f));
    QMenuBar *bar = menuBar(f);
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : &f.mainWindow();
    QTest::keyPress(focus, Qt::Key_Alt);
    QTest::keyRelease(focus, Qt::Key_Alt, Qt::AltModifier);
    QTRY_COMPARE(bar->activeAction(), f.action(QStringLiteral("infoMenu")));
    QVERIFY(!QApplication::activePopupWidget());
    // Down opens the highlighted menu; Escape twice leaves the bar.
    QTest::keyClick(bar, Qt::Key_Down);
    QTRY_COMPARE(QApplication::activePopupWidget(), f.action(QStringLiteral("infoMenu"))->menu());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QTest::keyClick(bar, Qt::Key_Escape);
    QTRY_VERIFY(!bar->activeAction());
}

void TestKeyboard::altLetterOpensItsMenu_data()
{
    QTest::addColumn<window::Language>("language");
    QTest::addColumn<char>("letter");
    QTest::addColumn<QString>("menu");
    QTest::newRow("Deutsch, Alt+X: Extras") << window::Language::German << 'X' << QStringLiteral("extrasMenu");
    QTest::newRow("Deutsch, Alt+S: Einstellungen") << window::Language::German << 'S' << QStringLiteral("settingsMenu");
    QTest::newRow("English, Alt+X: Extras") << window::Language::English << 'X' << QStringLiteral("extrasMenu");
    QTest::newRow("English, Alt+I: Information") << window::Language::English << 'I' << QStringLiteral("infoMenu");
}

void TestKeyboard::altLetterOpensItsMenu()
{
    QFETCH(window::Language, language);
    QFETCH(char, letter);
    QFETCH(QString, menu);
    fixture::ProgramFixture f(language);
    QVERIFY(startUp(f));
    QTest::keyClick(&f.mainWindow(), Qt::Key(letter), Qt::AltModifier);
    QTRY_COMPARE(QApplication::activePopupWidget(), f.action(menu)->menu());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
}

void TestKeyboard::mnemonicsUnique_data()
{
    QTest::addColumn<window::Language>("language");
    QTest::newRow("Deutsch") << window::Language::German;
    QTest::newRow("English") << window::Language::English;
}

void TestKeyboard::mnemonicsUnique()
{
    QFETCH(window::Language, language);
    fixture::ProgramFixture f(language);
    checkMnemonics(menuBar(f)->actions(), QStringLiteral("menu bar"));
}

// Without a key pressed the bar looks as if its captions had no mnemonics; while
// Alt is held they are underlined, and gone again when it is released.
void TestKeyboard::underlinedOnlyWhileAltHeld()
{
    fixture::ProgramFixture f;
    QVERIFY(startUp(f));
    const QImage normal = grabBar(f);

    QHash<QAction *, QString> captions;
    for (QAction *action : menuBar(f)->actions()) {
        captions.insert(action, action->text());
        action->setText(action->text().remove(QLatin1Char('&')));
    }
    const QImage plain = grabBar(f);
    for (auto it = captions.cbegin(); it != captions.cend(); ++it)
        it.key()->setText(it.value());
    QCOMPARE(normal, plain);

    QTest::keyPress(&f.mainWindow(), Qt::Key_Alt);
    const QImage held = grabBar(f);
    QVERIFY(held != normal);
    QCOMPARE(held.size(), normal.size());
    QTest::keyRelease(&f.mainWindow(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyClick(menuBar(f), Qt::Key_Escape); // Alt alone led into the bar
    QTRY_VERIFY(!menuBar(f)->activeAction());
    QCOMPARE(grabBar(f), normal);
}

void TestKeyboard::returnInSpacingFieldRedraws()
{
    fixture::ProgramFixture f;
    QVERIFY(startUp(f));
    {
        FastClock fast;
        f.trigger(QStringLiteral("initialSceneAction"));
        f.trigger(QStringLiteral("measuringLinesAction"));
    }
    const QImage lines30 = f.picture(QStringLiteral("measuringLines")).surface();
    auto *edit = f.control<QLineEdit>(QStringLiteral("spacingEdit"));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("20"));
    QCOMPARE(f.picture(QStringLiteral("measuringLines")).surface(), lines30); // typing alone draws nothing
    QTest::keyClick(edit, Qt::Key_Return);
    const QImage lines20 = f.picture(QStringLiteral("measuringLines")).surface();
    QVERIFY(lines20 != lines30);

    // The same as "neu zeichnen" at spacing 20.
    f.control<QPushButton>(QStringLiteral("redrawButton"))->click();
    QCOMPARE(f.picture(QStringLiteral("measuringLines")).surface(), lines20);

    // A spacing below 1 gives the same message as the button.
    QString message;
    fixture::onNextModal([&message](QWidget *modal) {
        message = static_cast<QMessageBox *>(modal)->text();
        static_cast<QDialog *>(modal)->done(QDialog::Accepted);
    });
    edit->setText(QStringLiteral("0"));
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_COMPARE(message, QString(scene::texts::spacingBelowOne));
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
