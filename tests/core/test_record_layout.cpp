#include "core/record_layout.h"
#include "core/write_batch.h"

#include <QTest>
#include <map>

using namespace vantor;

namespace {

// A record with a field sharing its byte with a flag, a word and a list of words.
struct Sample {
    int level = 0;
    bool hidden = false;
    int hp = 0;
    std::array<int, 2> drops{};
};

const RecordLayout<Sample>& sampleLayout()
{
    static const RecordLayout<Sample> layout{
        layoutNumber("level", "Level", 0, 0x3F, 63, &Sample::level),
        layoutFlag("hidden", "Hidden", 0, 0x40, &Sample::hidden),
        layoutNumber("hp", "HP", 1, 0xFFFF, 0xFFFF, &Sample::hp, 2),
        layoutList("drops", "Drops", 4, 0xFFFF, &Sample::drops, 2),
    };
    return layout;
}

std::map<qint64, quint8> written(const Sample& sample)
{
    WriteBatch batch;
    encodeLayout(sampleLayout(), sample, 0x1000, batch);
    std::map<qint64, quint8> bytes;
    for (const WriteBatch::Write& write : batch.writes())
        bytes[write.romOffset] = write.value;
    return bytes;
}

} // namespace

class TestRecordLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodesEachFieldFromItsBits()
    {
        Sample sample;
        decodeLayout(sampleLayout(), QByteArray::fromHex("E5 3412 99 7856 BC9A"), sample);
        QCOMPARE(sample.level, 0x25);
        QCOMPARE(sample.hidden, true);
        QCOMPARE(sample.hp, 0x1234);
        QCOMPARE(sample.drops, (std::array<int, 2>{0x5678, 0x9ABC}));
    }

    // Fields sharing a byte are put together; a byte no field covers (offset 3) and bits no
    // field owns (bit 7 of byte 0) are not written or set; a value wider than its bits stays in them.
    void encodesOnlyTheCoveredBits()
    {
        const Sample sample{0x7F, false, 0x1234, {0x5678, 0x9ABC}};
        const std::map<qint64, quint8> expected{{0x1000, 0x3F}, {0x1001, 0x34}, {0x1002, 0x12}, {0x1004, 0x78},
                                                {0x1005, 0x56}, {0x1006, 0xBC}, {0x1007, 0x9A}};
        QCOMPARE(written(sample), expected);
        Sample flagged = sample;
        flagged.level = 1;
        flagged.hidden = true;
        QCOMPARE(written(flagged).at(0x1000), quint8(0x41));
    }
};

QTEST_GUILESS_MAIN(TestRecordLayout)
#include "test_record_layout.moc"
