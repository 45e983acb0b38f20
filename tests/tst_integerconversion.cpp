// Reading the measuring-line spacing typed by the user as a signed 32-bit integer,
// and the error text shown when the text is not one.

#include "statics/integerconversion.h"

#include <QTest>

#include <cstdint>
#include <limits>

// Runs statics::parseInteger and statics::invalidIntegerMessage over tables of typed texts. Qt
// Test calls each test method once per row of the _data method of the same name, and the method
// fetches the row's columns by name. The first table pairs texts with the number they must give,
// the second holds texts that must give no number, and the third pins the exact wording of the
// error text. The rows share no state, so a new case needs just a new row.
class TestIntegerConversion : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void acceptsIntegers_data();
    void acceptsIntegers();
    void rejectsEverythingElse_data();
    void rejectsEverythingElse();
    void messageQuotesTheTextAsTyped_data();
    void messageQuotesTheTextAsTyped();
};

void TestIntegerConversion::acceptsIntegers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint32>("value");

    // Typed constants, because a value streamed into a row must have exactly the column's type,
    // qint32. A literal -2147483648 would not do: C++ reads it as minus applied to 2147483648,
    // which no 32-bit int holds.
    constexpr qint32 min = std::numeric_limits<std::int32_t>::min();
    constexpr qint32 max = std::numeric_limits<std::int32_t>::max();

    QTest::newRow("decimal") << "30" << 30;
    QTest::newRow("zero") << "0" << 0;
    // Blanks are skipped first and the sign is read after them; a blank after the sign is refused
    // further down.
    QTest::newRow("leading blank, minus") << " -7" << -7;
    QTest::newRow("many leading blanks") << "    245" << 245;
    QTest::newRow("plus zero") << "+0" << 0;
    QTest::newRow("plus sign") << "+12" << 12;
    QTest::newRow("leading zeros") << "0030" << 30;
    QTest::newRow("dollar hex") << "$1E" << 30;
    QTest::newRow("dollar hex lower case") << "$1e" << 30;
    QTest::newRow("x hex lower case") << "x1e" << 30;
    QTest::newRow("X hex") << "X1E" << 30;
    QTest::newRow("0X hex") << "0X1E" << 30;
    QTest::newRow("0x hex, blank before") << "  0x1e" << 30;
    QTest::newRow("hex max positive") << "0x7fffffff" << max;
    // Hex digits give the 32-bit pattern, not a magnitude: $FFFFFFFF is 4294967295 unsigned and
    // comes out as -1, $80000000 as the minimum.
    QTest::newRow("hex all ones is -1") << "$FFFFFFFF" << -1;
    QTest::newRow("hex sign bit only is min") << "$80000000" << min;
    // The limit applies to the value, not to the number of digits: 1 * 16 + 14 = 30 however many
    // zeros lead.
    QTest::newRow("hex with leading zeros beyond 8 digits") << "$0000000001E" << 30;
    QTest::newRow("decimal min") << "-2147483648" << min;
    QTest::newRow("decimal max") << "2147483647" << max;
    QTest::newRow("plus max") << "+2147483647" << max;
}

void TestIntegerConversion::acceptsIntegers()
{
    QFETCH(QString, text);
    QFETCH(qint32, value);
    const std::optional<std::int32_t> parsed = statics::parseInteger(text);
    // A failure leaves the method here, so the dereference below cannot meet an empty optional.
    QVERIFY2(parsed.has_value(), qPrintable(text));
    QCOMPARE(*parsed, value);
}

void TestIntegerConversion::rejectsEverythingElse_data()
{
    QTest::addColumn<QString>("text");

    // In decimal this is out of range, although the same number written as $80000000 is accepted
    // as a bit pattern.
    QTest::newRow("one above max") << "2147483648";
    QTest::newRow("one below min") << "-2147483649";
    // Too large for 64 bits as well, so an overflow in a wider intermediate type would show up
    // too.
    QTest::newRow("far above max") << "99999999999999999999";
    // This is 2 to the power 32; cut down to 32 bits it would pass as 0.
    QTest::newRow("hex beyond 32 bits") << "$100000000";
    QTest::newRow("0x hex beyond 32 bits") << "0x1FFFFFFFF";
    QTest::newRow("trailing blank") << "30 ";
    QTest::newRow("empty") << "";
    QTest::newRow("only a blank") << " ";
    QTest::newRow("letters") << "abc";
    QTest::newRow("blank inside") << "3 0";
    QTest::newRow("blank after sign") << "- 7";
    QTest::newRow("plus alone") << "+";
    QTest::newRow("minus alone") << "-";
    QTest::newRow("dollar alone") << "$";
    QTest::newRow("x alone") << "x";
    QTest::newRow("0x alone") << "0x";
    QTest::newRow("double minus") << "--1";
    QTest::newRow("plus minus") << "+-1";
    // A sign goes with decimal digits alone; before either hex prefix it makes the text invalid.
    QTest::newRow("sign before dollar hex") << "-$1E";
    QTest::newRow("sign before 0x hex") << "+0x1E";
    QTest::newRow("exponent") << "1e3";
    QTest::newRow("decimal point") << "3.0";
    QTest::newRow("hex digit beyond F") << "$1G";
    QTest::newRow("hex then blank") << "$1E ";
    QTest::newRow("double prefix") << "0x$1E";
    // Unicode counts this and the fullwidth characters as digits, so a test such as QChar::isDigit
    // would let them through. Just ASCII digits may count.
    QTest::newRow("arabic-indic digit") << QStringLiteral("\u0663");
    QTest::newRow("fullwidth digits") << QStringLiteral("\uFF13\uFF10");
    QTest::newRow("trailing tab") << "30\t";
    QTest::newRow("leading tab") << "\t30";
    // Of the white space, the plain blank alone may lead. QString::trimmed would also strip tabs
    // and no-break spaces and so accept too much.
    QTest::newRow("leading no-break space") << QStringLiteral("\u00A030");
    QTest::newRow("trailing newline") << "30\n";
}

void TestIntegerConversion::rejectsEverythingElse()
{
    QFETCH(QString, text);
    const std::optional<std::int32_t> parsed = statics::parseInteger(text);
    // value_or keeps the message valid when the optional is empty, which is the passing case.
    QVERIFY2(!parsed.has_value(), qPrintable(QStringLiteral("'%1' gave %2").arg(text).arg(parsed.value_or(0))));
}

void TestIntegerConversion::messageQuotesTheTextAsTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("letters") << "abc" << QStringLiteral("'abc' ist kein gültiger Integerwert.");
    QTest::newRow("empty") << "" << QStringLiteral("'' ist kein gültiger Integerwert.");
    QTest::newRow("blanks kept") << "  30 " << QStringLiteral("'  30 ' ist kein gültiger Integerwert.");
    // Guards against filling in the message with a further arg() call after the text is in place,
    // which would replace the typed %1 and %2.
    QTest::newRow("percent placeholders kept") << "%1%2" << QStringLiteral("'%1%2' ist kein gültiger Integerwert.");
}

void TestIntegerConversion::messageQuotesTheTextAsTyped()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QCOMPARE(statics::invalidIntegerMessage(text), message);
}

QTEST_APPLESS_MAIN(TestIntegerConversion)
#include "tst_integerconversion.moc"
