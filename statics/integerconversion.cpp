/*
 * Turns typed text into a signed 32-bit integer, with the prefix deciding which of two digit
 * readers runs. parseInteger drops leading blanks, then passes the rest to parseHex without its
 * prefix, or to parseDecimal, which takes the sign itself. Both accumulate in 64 bits and compare
 * with the limit after each digit, so overlong input is refused before the accumulator can
 * overflow.
 */
#include "statics/integerconversion.h"

#include <QCoreApplication>

namespace statics {

namespace {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

std::optional<std::int32_t> parseHex(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (QChar c : digits) {
        const int d = hexDigit(c);
        if (d < 0)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(d);
        if (value > 0xffffffffull)
            return std::nullopt;
    }
    // The detour through uint32_t keeps the bit pattern: 80000000 becomes -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::optional<std::int32_t> parseDecimal(QStringView text)
{
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    // Limits the magnitude, which may be one larger below zero: "-2147483648" parses, "2147483648"
    // does not.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t value = 0;
    for (QChar c : text) {
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace

std::optional<std::int32_t> parseInteger(const QString &text)
{
    QStringView rest(text);
    while (!rest.isEmpty() && rest.front() == u' ')
        rest = rest.mid(1);
    if (rest.startsWith(u'$') || rest.startsWith(u'x', Qt::CaseInsensitive))
        return parseHex(rest.mid(1));
    // "0x1F" begins with 0, so it passes the test above and must be caught before parseDecimal,
    // which would stop at the x.
    if (rest.startsWith(u"0x", Qt::CaseInsensitive))
        return parseHex(rest.mid(2));
    return parseDecimal(rest);
}

QString invalidIntegerMessage(const QString &text)
{
    return QCoreApplication::translate("statics", "'%1' ist kein gültiger Integerwert.").arg(text);
}

} // namespace statics
