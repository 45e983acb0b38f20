/*
 * Reads what the page hands over in environment variables; main appends the resulting arguments
 * after those of the real command line.
 */
#include "startup/pageaddress.h"

#include <QUrlQuery>

namespace startup {

QStringList argumentsFromQuery(const QString &query)
{
    QStringList arguments;
    const QUrlQuery items(query.startsWith(QLatin1Char('?')) ? query.mid(1) : query);
    // The query is split at "&" and "=" before the parts are decoded, so an escaped "%26" stays
    // inside its value.
    for (const auto &[name, value] : items.queryItems(QUrl::FullyDecoded)) {
        if (name.isEmpty())
            continue;
        arguments << (value.isEmpty() ? QStringLiteral("--%1").arg(name) : QStringLiteral("--%1=%2").arg(name, value));
    }
    return arguments;
}

QStringList pageArguments()
{
    return argumentsFromQuery(qEnvironmentVariable("WOELBKRAFT_PAGE_QUERY"));
}

QUrl pageAddress()
{
    const QUrl address(qEnvironmentVariable("WOELBKRAFT_PAGE_ADDRESS"), QUrl::StrictMode);
    // A relative text such as "index.html" also counts as a valid QUrl, hence the second test.
    return address.isValid() && !address.isRelative() ? address.adjusted(QUrl::RemoveFragment) : QUrl();
}

QString pageFragment()
{
    const QString fragment = qEnvironmentVariable("WOELBKRAFT_PAGE_FRAGMENT");
    return fragment.startsWith(QLatin1Char('#')) ? fragment.mid(1) : fragment;
}

} // namespace startup
