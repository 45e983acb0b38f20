// libFuzzer target for the spacing field's integer conversion: arbitrary bytes,
// read as UTF-8, as Latin-1 and as UTF-16 code units, go to statics::parseInteger
// and statics::invalidIntegerMessage; every answer must equal the independent
// reading in referenceinteger.h, and the message must quote the text as typed.
// A mismatch prints the text's code units and both answers, then aborts, so
// libFuzzer keeps the input as a crash file.

#include "statics/integerconversion.h"
#include "referenceinteger.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

void describe(const char *what, const QString &text)
{
    std::fprintf(stderr, "%s: %lld code units:", what, static_cast<long long>(text.size()));
    for (QChar c : text)
        std::fprintf(stderr, " %04x", static_cast<unsigned>(c.unicode()));
    std::fprintf(stderr, "\n");
}

std::string answer(const std::optional<std::int32_t> &value)
{
    return value ? std::to_string(*value) : std::string("no integer");
}

void check(const char *reading, const QString &text)
{
    const std::u16string_view units(reinterpret_cast<const char16_t *>(text.utf16()),
                                    static_cast<std::size_t>(text.size()));
    const std::optional<std::int32_t> expected = reference::readInteger(units);
    const std::optional<std::int32_t> actual = statics::parseInteger(text);
    if (expected != actual) {
        describe(reading, text);
        std::fprintf(stderr, "conversion gave %s, the rule gives %s\n", answer(actual).c_str(),
                     answer(expected).c_str());
        std::abort();
    }

    const QString message = statics::invalidIntegerMessage(text);
    const QString quoted = QLatin1Char('\'') + text + QStringLiteral("' ist kein g\u00fcltiger Integerwert.");
    if (message != quoted) {
        describe(reading, text);
        std::fprintf(stderr, "message is \"%s\"\n", message.toUtf8().constData());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const char *bytes = reinterpret_cast<const char *>(data);
    const auto length = static_cast<qsizetype>(size);
    check("UTF-8", QString::fromUtf8(bytes, length));
    check("Latin-1", QString::fromLatin1(bytes, length));

    std::vector<char16_t> units(size / 2);
    if (!units.empty())
        std::memcpy(units.data(), data, units.size() * sizeof(char16_t));
    check("UTF-16", QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size())));
    return 0;
}
