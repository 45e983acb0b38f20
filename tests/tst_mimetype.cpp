// The lesson file's type, as the desktop learns it from the installed
// shared-mime-info file: compiled with update-mime-database as a package's
// installation does, then asked through Qt's own database by name and by content.

#include "output/lessonfile.h"
#include "statics/lesson.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr char kLessonType[] = "application/x-woelbkraft-lesson";

} // namespace

class TestMimeType : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void byName_data();
    void byName();
    void byContent_data();
    void byContent();
    void comments();
    void desktopEntryOpensIt();

private:
    QTemporaryDir m_data;
};

// Only our own type's database, in place of the user's and the system's (Qt's
// built-in types, JSON among them, stay underneath).
void TestMimeType::initTestCase()
{
    QVERIFY(m_data.isValid());
    const QString packages = m_data.filePath(QStringLiteral("mime/packages"));
    QVERIFY(QDir().mkpath(packages));
    QVERIFY(QFile::copy(QStringLiteral(WOELBKRAFT_SOURCE_DIR "/packaging/de.woelbkraft.Woelbkraft.mime.xml"),
                        packages + QStringLiteral("/de.woelbkraft.Woelbkraft.xml")));
    qputenv("XDG_DATA_HOME", m_data.filePath(QStringLiteral("home")).toLocal8Bit());
    qputenv("XDG_DATA_DIRS", m_data.path().toLocal8Bit());
    QProcess update;
    update.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    update.start(QStringLiteral("update-mime-database"), {m_data.filePath(QStringLiteral("mime"))});
    QVERIFY2(update.waitForFinished(60000), "update-mime-database (shared-mime-info) did not run");
    QCOMPARE(update.exitCode(), 0);
    // It warns on standard error about what it cannot take, and goes on.
    QCOMPARE(QString::fromLocal8Bit(update.readAllStandardError()).trimmed(), QString());
    QVERIFY(QFile::exists(m_data.filePath(QStringLiteral("mime/mime.cache"))));
}

void TestMimeType::byName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("lesson");
    QTest::newRow("Stunde.woelbkraft") << QStringLiteral("Stunde.woelbkraft") << true;
    QTest::newRow("in capitals") << QStringLiteral("BOGEN.WOELBKRAFT") << true;
    QTest::newRow("a picture") << QStringLiteral("bogen.png") << false;
    QTest::newRow("another ending after it") << QStringLiteral("stunde.woelbkraft.bak") << false;
}

void TestMimeType::byName()
{
    QFETCH(QString, fileName);
    QFETCH(bool, lesson);
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    QCOMPARE(type.name() == QLatin1String(kLessonType), lesson);
}

void TestMimeType::byContent_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("lesson");
    statics::Lesson lesson;
    QTest::newRow("a lesson as the program writes it") << output::lessonJson(lesson) << true;
    lesson.count = 11;
    lesson.step = statics::Lesson::Step::Components;
    lesson.valuesShown = true;
    QTest::newRow("another lesson") << output::lessonJson(lesson) << true;
    QTest::newRow("other JSON") << QByteArray("{\n    \"format\": \"something-else\",\n    \"version\": 1\n}\n") << false;
    QTest::newRow("text") << QByteArray("woelbkraft-lesson\n") << false;
}

// A lesson whose name has lost its ending is still known by its "format" entry.
void TestMimeType::byContent()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, lesson);
    const QMimeType type = QMimeDatabase().mimeTypeForData(content);
    QCOMPARE(type.name() == QLatin1String(kLessonType), lesson);
    if (lesson)
        QVERIFY(type.inherits(QStringLiteral("application/json")));
}

void TestMimeType::comments()
{
    const QMimeType type = QMimeDatabase().mimeTypeForName(QString::fromLatin1(kLessonType));
    QVERIFY(type.isValid());
    QCOMPARE(type.globPatterns(), QStringList{QStringLiteral("*.woelbkraft")});
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString german = type.comment();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const QString english = type.comment();
    QLocale::setDefault(QLocale::c());
    QCOMPARE(german, QStringLiteral("Wölbkraft-Stunde"));
    QCOMPARE(english, QStringLiteral("Wölbkraft lesson"));
}

// The desktop entry names the type and hands the chosen file to the program.
void TestMimeType::desktopEntryOpensIt()
{
    QFile file(QStringLiteral(WOELBKRAFT_SOURCE_DIR "/packaging/de.woelbkraft.Woelbkraft.desktop"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QVERIFY(lines.contains(QStringLiteral("Exec=woelbkraft %f")));
    QVERIFY(lines.contains(QStringLiteral("MimeType=%1;").arg(QLatin1String(kLessonType))));
}

QTEST_MAIN(TestMimeType)
#include "tst_mimetype.moc"
