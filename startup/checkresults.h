#pragma once

// `woelbkraft --check FILE…`: the teacher's check of the handed-in result files,
// without a window.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace startup {

struct CheckedResults {
    // UTF-8 CSV, lines ending in "\n": the header
    // "file,code,construction,H,f,S,h,score", then one row per file in the order
    // given: the file name as written (always in CSV quotes, quotes inside
    // doubled), the task's code, "right", "wrong" or "missing" per item and the
    // score "k/5". The verdicts are recomputed from the file's figures and
    // answers; none stored in it is trusted. A file that is missing, damaged or
    // changed after handing in has "missing", "damaged" or "changed" in every item's
    // place, its code if it could be read, and no score.
    QByteArray csv;
    // One line per file that gave no result: its name and why, in the program's
    // language.
    QStringList problems;
    int exitStatus = 0; // 1 if any file was missing, damaged or changed, else 0
};

CheckedResults checkResultFiles(const QStringList &files);

} // namespace startup
