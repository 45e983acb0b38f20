/*
 * Splits a URL query into name and value pairs and rewrites each as a long option; pageArguments
 * feeds it from the environment.
 */
#include "startup/pageaddress.h"

#include <QUrlQuery>

namespace startup {

QStringList argumentsFromQuery(const QString &query)
{
    QStringList arguments;
    const QUrlQuery items(query.startsWith(QLatin1Char('?')) ? query.mid(1) : query);
    for (const auto &[name, value] : items.queryItems(QUrl::FullyDecoded)) {
        if (name.isEmpty())
            continue;
        // The two-argument arg() fills both places in one pass, so "%1" inside a value stays text.
        arguments << (value.isEmpty() ? QStringLiteral("--%1").arg(name) : QStringLiteral("--%1=%2").arg(name, value));
    }
    return arguments;
}

QStringList pageArguments()
{
    return argumentsFromQuery(qEnvironmentVariable("WOELBKRAFT_PAGE_QUERY"));
}

} // namespace startup
