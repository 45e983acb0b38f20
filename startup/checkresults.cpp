// The teacher's check: every result file read, its verdict recomputed, one CSV row each.

#include "startup/checkresults.h"

#include "output/lessonfile.h"
#include "output/resultfile.h"

#include <QDir>
#include <QFile>

#include <QJsonDocument>
#include <QJsonObject>

namespace startup {

namespace {

// The surrounding quotes let a name with commas or line breaks stay one CSV field. A quote inside
// is doubled, so a"b is written as "a""b".
QByteArray quoted(const QString &field)
{
    QByteArray bytes = field.toUtf8();
    bytes.replace('"', "\"\"");
    return '"' + bytes + '"';
}

// The code of a file that gives no result, where its bytes still name a valid one.
QString readableCode(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // At most maxLessonBytes are read, so a longer file is cut off. Bytes that are not a JSON
    // object give an empty object, and the lookups below then end in an empty text instead of
    // failing.
    const QJsonObject root = QJsonDocument::fromJson(file.read(output::maxLessonBytes)).object();
    const QJsonValue code = root.value(QLatin1String("additions")).toObject().value(QLatin1String("task")).toObject().value(QLatin1String("code"));
    const statics::TaskCode normalised = statics::normalisedTaskCode(code.toString());
    // The code counts only if it is stored exactly as normalising writes it. One that normalising
    // would alter is left out of the row.
    return normalised.valid() && normalised.code == code.toString() ? normalised.code : QString();
}

const char *problemKey(output::ResultProblem::Kind kind)
{
    switch (kind) {
    case output::ResultProblem::Kind::Missing:
        return "missing";
    case output::ResultProblem::Kind::Changed:
        return "changed";
    case output::ResultProblem::Kind::Damaged:
        // Leaves the switch for the return below it, so "damaged" is also the answer for a kind
        // without a case of its own.
        break;
    }
    return "damaged";
}

} // namespace

CheckedResults checkResultFiles(const QStringList &files)
{
    CheckedResults checked;
    checked.csv = "file,code,construction,H,f,S,h,score\n";
    for (const QString &fileName : files) {
        QByteArray row = quoted(fileName) + ',';
        const output::ResultReading reading = output::readResultFile(fileName);
        if (const auto *problem = std::get_if<output::ResultProblem>(&reading)) {
            row += readableCode(fileName).toLatin1();
            // The one problem is repeated per item, so the row has as many columns as a checked
            // one.
            for (int k = 0; k < statics::taskItemCount; ++k)
                row += QByteArray(",") + problemKey(problem->kind);
            // The comma opens the score column, which stays empty.
            row += ',';
            // A reason that names the file already stands alone.
            const bool named = problem->reason.contains(QDir::toNativeSeparators(fileName));
            checked.problems << (named ? problem->reason : fileName + QStringLiteral(": ") + problem->reason);
            checked.exitStatus = 1;
        } else {
            const output::TaskResult &result = std::get<output::TaskResult>(reading);
            const statics::TaskCheck check = output::checkResult(result);
            row += result.code.toLatin1();
            for (const statics::ItemCheck &item : check.items)
                row += QByteArray(",") + statics::verdictKey(item.verdict);
            row += ',' + QByteArray::number(check.score()) + '/' + QByteArray::number(statics::taskItemCount);
        }
        // Both branches leave the row without its line end, which is added here once.
        checked.csv += row + '\n';
    }
    return checked;
}

} // namespace startup
