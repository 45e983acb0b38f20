#pragma once

// A lesson carried by a link to the browser page: the part of the address after
// "#" holds the lesson file's JSON, deflated and written in base64url, so that the
// lesson reaches the page but never a server (browsers send no fragment).
//
//     https://schule.example/woelbkraft/?lang=de#lesson=eNq1VE1v2zAM...
//
// The fragment is read with the lesson file's own reader (output/lessonfile.h):
// a link opens exactly what the file would, and refuses what it would refuse.

#include "output/lessonfile.h"

#include <QString>
#include <QUrl>

namespace output {

inline constexpr char lessonFragmentKey[] = "lesson"; // the fragment is "lesson=<data>"

// A link's deflated data are at most this long (some 87,000 characters in the
// link): a lesson from a link never needs more than a bounded piece of memory to
// inflate. Prepared lessons take well under 1 KiB.
inline constexpr qsizetype maxLinkDataBytes = 64 * 1024;

// The fragment (without "#") that carries `lesson`, which must be one (an empty
// statics::lessonProblem). Holds only the characters A-Z a-z 0-9 - _ = . Empty
// when the lesson deflates to more than maxLinkDataBytes (a spacing text of
// thousands of characters): no link would open it.
QString lessonFragment(const statics::Lesson &lesson);

// The lesson of a fragment (with or without its leading "#"), or why there is
// none: one sentence in the program's language. Refuses a fragment that is not
// "lesson=<data>", data that is damaged or cut short, and every lesson that the
// lesson file's reader refuses.
LessonReading readLessonFragment(const QString &fragment);

// `page` (its fragment replaced) carrying `lesson`; empty where lessonFragment is.
QUrl lessonLink(const QUrl &page, const statics::Lesson &lesson);

// The address of the page the program runs in, without its fragment: set once at
// start by the build that runs in a browser, empty elsewhere. "Link kopieren"
// exists only where it is set.
void setPageAddress(const QUrl &address);
const QUrl &pageAddress();

} // namespace output
