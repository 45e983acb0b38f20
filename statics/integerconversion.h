#pragma once

// Reading a typed text as a signed 32-bit integer, with the error text a user sees
// when the text is not one.
//
// Accepted: leading blanks, then either an optional "+" or "-" and decimal digits
// whose value lies within -2147483648 ... 2147483647, or a hexadecimal number
// introduced by "$", "x" or "0x" (letters in either case) of at most 32 bits, taken
// as a two's-complement pattern ("$FFFFFFFF" is -1). Everything else is an error:
// the empty text, trailing blanks or other characters, a sign before a hexadecimal
// prefix, and values out of range.

#include <QString>

#include <cstdint>
#include <optional>

namespace statics {

std::optional<std::int32_t> parseInteger(const QString &text);

// "'<text>' ist kein gültiger Integerwert." with the text exactly as typed, in the
// program's language.
QString invalidIntegerMessage(const QString &text);

} // namespace statics
