#pragma once

// The browser build takes its options from the page's address: the query
// "?lang=en&loads=9&weights=1.6,1.2,1,1,0.5,2,2" gives the same run as the
// command line "--lang=en --loads=9 --weights=1.6,1.2,1,1,0.5,2,2", and
// "?task=K7" starts the task K7 as "--task=K7" does (a bad code refused in the
// same words). The page
// (web/index.html) hands the query to the program in the environment variable
// WOELBKRAFT_PAGE_QUERY; elsewhere it is unset and adds nothing.
//
// The page also hands over its own address (WOELBKRAFT_PAGE_ADDRESS, without the
// part after "#"), which "Link kopieren" leads back to, and the part after "#"
// (WOELBKRAFT_PAGE_FRAGMENT), which may carry a lesson (output/lessonlink.h).

#include <QString>
#include <QStringList>
#include <QUrl>

namespace startup {

// The command line arguments of `query` (with or without its leading "?"), in
// its order: "name=value" gives "--name=value", a name alone (or "name=") a
// switch "--name". Percent escapes are decoded; "+" stays "+". Empty items
// ("&&") are skipped.
QStringList argumentsFromQuery(const QString &query);

// The arguments of WOELBKRAFT_PAGE_QUERY, none when it is unset.
QStringList pageArguments();

// The page's address, empty when WOELBKRAFT_PAGE_ADDRESS is unset or no address.
QUrl pageAddress();

// The page's fragment without its "#", empty when there is none.
QString pageFragment();

} // namespace startup
