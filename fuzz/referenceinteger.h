#pragma once

// A second, independent reading of the spacing field's integer rule, for checking
// the program's conversion against it. It works on UTF-16 code units and decides
// range by counting and comparing digits, where the program accumulates a value.
//
// The rule: blanks (U+0020 only) before the number are skipped. Then either an
// optional "+" or "-" and ASCII decimal digits whose value lies within
// -2147483648 ... 2147483647, or one of the prefixes "$", "x", "0x" (either case)
// and ASCII hexadecimal digits (either case) whose value fits in 32 bits, read as a
// two's-complement pattern. Anything else, the empty text included, is no integer.

#include <cstdint>
#include <optional>
#include <string_view>

namespace reference {

inline bool isDecimalDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

inline int hexValue(char16_t c)
{
    constexpr std::u16string_view digits = u"0123456789abcdef";
    const char16_t lower = (c >= u'A' && c <= u'F') ? static_cast<char16_t>(c - u'A' + u'a') : c;
    const std::size_t at = digits.find(lower);
    return at == std::u16string_view::npos ? -1 : static_cast<int>(at);
}

inline std::u16string_view withoutLeadingZeros(std::u16string_view digits)
{
    const std::size_t first = digits.find_first_not_of(u'0');
    return first == std::u16string_view::npos ? std::u16string_view() : digits.substr(first);
}

inline std::optional<std::int32_t> readHexadecimal(std::u16string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    for (char16_t c : digits)
        if (hexValue(c) < 0)
            return std::nullopt;
    const std::u16string_view significant = withoutLeadingZeros(digits);
    if (significant.size() > 8)
        return std::nullopt;
    std::uint32_t pattern = 0;
    for (char16_t c : significant)
        pattern = (pattern << 4) | static_cast<std::uint32_t>(hexValue(c));
    return static_cast<std::int32_t>(pattern);
}

inline std::optional<std::int32_t> readDecimal(std::u16string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    for (char16_t c : text)
        if (!isDecimalDigit(c))
            return std::nullopt;
    const std::u16string_view significant = withoutLeadingZeros(text);
    // Ten digits at most; with ten, compare digit by digit against the limit.
    const std::u16string_view limit = negative ? u"2147483648" : u"2147483647";
    if (significant.size() > limit.size())
        return std::nullopt;
    if (significant.size() == limit.size() && significant > limit)
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (char16_t c : significant)
        magnitude = magnitude * 10 + (c - u'0');
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

inline std::optional<std::int32_t> readInteger(std::u16string_view text)
{
    const std::size_t start = text.find_first_not_of(u' ');
    if (start == std::u16string_view::npos)
        return std::nullopt;
    text.remove_prefix(start);
    if (text.front() == u'$' || text.front() == u'x' || text.front() == u'X')
        return readHexadecimal(text.substr(1));
    if (text.size() >= 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X'))
        return readHexadecimal(text.substr(2));
    return readDecimal(text);
}

} // namespace reference
