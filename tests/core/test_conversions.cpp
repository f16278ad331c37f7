/*
 * Checks the text-to-field conversions that turn edits into write batches. byteFromText,
 * wordFromText, int24FromText and fieldFromText parse a box's text and either return a value in
 * range or throw ConversionError, whose message starts with the field's label. flagByte,
 * selectorByte, hexToNumber and writeWord pack or decode values. Table cases go through Qt's _data
 * and QFETCH pairs, and refusals compare the exact message so the wording a user sees stays fixed.
 */
#include "core/conversions.h"
#include "core/write_batch.h"

#include <QTest>

using namespace vantor;

class TestConversions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void byteFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");  // -1: refused
        QTest::addColumn<QString>("message");
        QTest::newRow("plain") << "7" << 7 << "";
        QTest::newRow("255") << "255" << 255 << "";
        // 256 must throw rather than wrap to 0 in a quint8, and the message quotes the text and
        // the byte's upper bound.
        QTest::newRow("256 is refused, never wrapped") << "256" << -1 << "Level: 256 is above 255";
        QTest::newRow("300 is refused") << "300" << -1 << "Level: 300 is above 255";
        // Rounding happens before the range check: 255.4 rounds to 255 and is kept, while 2.5 and
        // 3.5 round half to even, giving 2 and 4.
        QTest::newRow("255.4 rounds into the byte") << "255.4" << 255 << "";
        QTest::newRow("2.5 to even") << "2.5" << 2 << "";
        QTest::newRow("3.5 to even") << "3.5" << 4 << "";
        QTest::newRow("blanks around") << " 12 " << 12 << "";
        // -0.4 rounds to 0 and is accepted, but -0.6 rounds to -1 and is refused; the message
        // quotes the typed text, not the rounded value.
        QTest::newRow("-0.4 rounds to 0") << "-0.4" << 0 << "";
        QTest::newRow("negative") << "-1" << -1 << "Level: -1 is negative";
        QTest::newRow("-0.6 rounds negative") << "-0.6" << -1 << "Level: -0.6 is negative";
        // Text that is not a whole finite number gives the 'is not a number' message with the text
        // quoted; this covers an empty box, trailing letters and 'inf'.
        QTest::newRow("letters") << "abc" << -1 << "Level: 'abc' is not a number";
        QTest::newRow("empty") << "" << -1 << "Level: an empty box is not a number";
        QTest::newRow("trailing junk") << "12x" << -1 << "Level: '12x' is not a number";
        QTest::newRow("infinity") << "inf" << -1 << "Level: 'inf' is not a number";
    }
    void byteFromText()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QFETCH(QString, message);
        // A row with expected 0..255 checks the value. An expected of -1 means the call must
        // throw, so reaching QFAIL after it is a failure.
        if (expected >= 0) {
            QCOMPARE(int(vantor::byteFromText(text, QStringLiteral("Level"))), expected);
            return;
        }
        try {
            vantor::byteFromText(text, QStringLiteral("Level"));
            QFAIL("conversion should have been refused");
        } catch (const ConversionError& error) {
            QCOMPARE(error.message(), message);
        }
    }

    void wideFieldsRefuseWhatDoesNotFit()
    {
        // The upper bounds are 65535 for a word and 16777215 (2^24 - 1) for the 24-bit field, and
        // one past each is refused.
        QCOMPARE(wordFromText(QStringLiteral("65535"), QStringLiteral("HP")), quint16(65535));
        QCOMPARE(int24FromText(QStringLiteral("16777215"), QStringLiteral("Exp")), quint32(16777215));
        const std::pair<QString, QString> refused[] = {
            {QStringLiteral("65536"), QStringLiteral("HP: 65536 is above 65535")},
            {QStringLiteral("-1"), QStringLiteral("HP: -1 is negative")},
        };
        for (const auto& [text, message] : refused) {
            try {
                wordFromText(text, QStringLiteral("HP"));
                QFAIL("should have been refused");
            } catch (const ConversionError& error) {
                QCOMPARE(error.message(), message);
            }
        }
        QVERIFY_THROWS_EXCEPTION(ConversionError, int24FromText(QStringLiteral("16777216"), QStringLiteral("Exp")));
        QVERIFY_THROWS_EXCEPTION(ConversionError, int24FromText(QStringLiteral("-5"), QStringLiteral("Exp")));
    }

    void fieldsOfFewerBitsRefuseWhatDoesNotFit()
    {
        // fieldFromText takes the field's largest value as its second argument. 127 is the top of
        // seven bits, so 200 is refused with that bound in the message.
        QCOMPARE(fieldFromText(QStringLiteral("127"), 127, QStringLiteral("MP used")), 127);
        try {
            fieldFromText(QStringLiteral("200"), 127, QStringLiteral("MP used"));
            QFAIL("200 was taken into seven bits");
        } catch (const ConversionError& error) {
            QCOMPARE(error.message(), QStringLiteral("MP used: 200 is above 127"));
        }
    }

    void flagAndSelectorBytes()
    {
        // The first bool is bit 0 and the last is bit 7, so setting only the first and the last
        // gives 0x01 | 0x80 = 0x81.
        QCOMPARE(flagByte({true, false, false, false, false, false, false, true}), quint8(0x81));
        QCOMPARE(flagByte(std::array<bool, 8>{}), quint8(0));
        QCOMPARE(flagByte({false, false, false, false, false, false, false, true}), quint8(0x80));
        // selectorByte takes an int and accepts only 0..255.
        QCOMPARE(selectorByte(255, QStringLiteral("Job")), quint8(255));
        QVERIFY_THROWS_EXCEPTION(ConversionError, selectorByte(-1, QStringLiteral("Job")));
        QVERIFY_THROWS_EXCEPTION(ConversionError, selectorByte(256, QStringLiteral("Job")));
    }

    void hexToNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("expected");
        // An optional &h prefix and leading zeros are accepted, and case does not matter.
        QTest::newRow("&hFF") << "&hFF" << quint32(255);
        QTest::newRow("ff") << "ff" << quint32(255);
        QTest::newRow("000000FF") << "000000FF" << quint32(255);
        QTest::newRow("eight F") << "FFFFFFFF" << quint32(4294967295u);
        // With more than eight digits only the last eight are kept, so the result fits in 32 bits.
        QTest::newRow("nine digits drop the first") << "123456789" << quint32(0x23456789);
        // Text that is not hex decodes to 0 instead of throwing; this covers an empty string, a
        // bare &H and a sign.
        QTest::newRow("not hex") << "G1" << quint32(0);
        QTest::newRow("empty") << "" << quint32(0);
        QTest::newRow("&H alone") << "&H" << quint32(0);
        QTest::newRow("sign is not hex") << "+1" << quint32(0);
    }
    void hexToNumber()
    {
        QFETCH(QString, text);
        QFETCH(quint32, expected);
        QCOMPARE(vantor::hexToNumber(text), expected);
    }

    void writeWord_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        // The word is written low byte first: 0x1234 puts 0x34 at 0x1000 and 0x12 at 0x1001.
        QTest::newRow("0x1234") << QString::number(0x1234) << 0x34 << 0x12;
        QTest::newRow("5") << "5" << 0x05 << 0x00;
        QTest::newRow("0xFFFF") << QString::number(0xFFFF) << 0xFF << 0xFF;
        // 300 is 0x012C, giving 0x2C then 0x01; 10000 is 0x2710, giving 0x10 then 0x27.
        QTest::newRow("text 300") << "300" << 0x2C << 0x01;
        QTest::newRow("0") << "0" << 0 << 0;
        QTest::newRow("10000") << "10000" << 0x10 << 0x27;
    }
    void writeWord()
    {
        QFETCH(QString, value);
        QFETCH(int, low);
        QFETCH(int, high);
        WriteBatch batch;
        vantor::writeWord(batch, 0x1000, value, QStringLiteral("HP"));
        const std::vector<WriteBatch::Write> expected{{0x1000, quint8(low)}, {0x1001, quint8(high)}};
        // The batch must hold exactly these two writes in this order and nothing else.
        QVERIFY(batch.writes() == expected);
    }

    void writeWordRefusesOutOfRangeValues()
    {
        WriteBatch batch;
        QVERIFY_THROWS_EXCEPTION(ConversionError, vantor::writeWord(batch, 0, QStringLiteral("65536"), QStringLiteral("HP")));
        QVERIFY_THROWS_EXCEPTION(ConversionError, vantor::writeWord(batch, 0, QStringLiteral("-1"), QStringLiteral("HP")));
        QVERIFY_THROWS_EXCEPTION(ConversionError, vantor::writeWord(batch, 0, QStringLiteral("x"), QStringLiteral("HP")));
        // A refused value adds nothing to the batch, not even a first byte.
        QVERIFY(batch.isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestConversions)
#include "test_conversions.moc"
