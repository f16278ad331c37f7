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
    std::array<bool, 3> marks{};  // bits 4..6 of byte 3
    quint16 resist = 0;           // two bytes of flags at 8
};

const RecordLayout<Sample>& sampleLayout()
{
    static const RecordLayout<Sample> layout{
        layoutNumber("level", "Level", 0, 0x3F, 63, &Sample::level),
        layoutFlag("hidden", "Hidden", 0, 0x40, &Sample::hidden),
        layoutNumber("hp", "HP", 1, 0xFFFF, 0xFFFF, &Sample::hp, 2),
        layoutList("drops", "Drops", 4, 0xFFFF, &Sample::drops, 2),
        layoutFlags("marks", "Marks", 3, 4, &Sample::marks, {"A", "B", "C"}),
        layoutFlagBytes("resist", "Resist", 8, &Sample::resist, {}, 2),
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
        decodeLayout(sampleLayout(), QByteArray::fromHex("E5 3412 D9 7856 BC9A 0180"), sample);
        QCOMPARE(sample.level, 0x25);
        QCOMPARE(sample.hidden, true);
        QCOMPARE(sample.hp, 0x1234);
        QCOMPARE(sample.drops, (std::array<int, 2>{0x5678, 0x9ABC}));
        QCOMPARE(sample.marks, (std::array<bool, 3>{true, false, true}));  // 0xD9: bits 4 and 6 of 4..6
        QCOMPARE(sample.resist, quint16(0x8001));
        QCOMPARE(layoutExtent(sampleLayout()), 10);
        QCOMPARE(layoutDigits(layoutField(sampleLayout(), "hp")), 5);
    }

    // Fields sharing a byte are put together; a byte no field covers (offset 3) and bits no
    // field owns (bit 7 of byte 0) are not written or set; a value wider than its bits stays in them.
    void encodesOnlyTheCoveredBits()
    {
        const Sample sample{0x7F, false, 0x1234, {0x5678, 0x9ABC}, {false, true, false}, 0x0280};
        const std::map<qint64, quint8> expected{{0x1000, 0x3F}, {0x1001, 0x34}, {0x1002, 0x12}, {0x1003, 0x20},
                                                {0x1004, 0x78}, {0x1005, 0x56}, {0x1006, 0xBC}, {0x1007, 0x9A},
                                                {0x1008, 0x80}, {0x1009, 0x02}};
        QCOMPARE(written(sample), expected);
        Sample flagged = sample;
        flagged.level = 1;
        flagged.hidden = true;
        QCOMPARE(written(flagged).at(0x1000), quint8(0x41));
    }

    // The writes follow the layout, not the offsets: a record whose bytes have always been
    // written in another order keeps that order.
    void writesInTheLayoutsOrder()
    {
        WriteBatch batch;
        encodeLayout(sampleLayout(), Sample{}, 0, batch);
        QList<qint64> offsets;
        for (const WriteBatch::Write& write : batch.writes())
            offsets << write.romOffset;
        QCOMPARE(offsets, (QList<qint64>{0, 1, 2, 4, 5, 6, 7, 3, 8, 9}));
    }

    // A count kept less one: the record holds 1..8, the three bits 0..7, the bits beside them stay.
    void aBiasedFieldStoresItsValueLessTheBias()
    {
        struct Count {
            int hits = 0;
            bool flag = false;
        };
        RecordLayout<Count> layout{layoutNumber("hits", "Hits", 0, 0x07, 8, &Count::hits),
                                   layoutFlag("flag", "Flag", 0, 0x08, &Count::flag)};
        layout[0].minimum = 1;
        layout[0].bias = 1;
        Count count;
        decodeLayout(layout, QByteArray(1, char(0x0F)), count);
        QCOMPARE(count.hits, 8);
        QVERIFY(count.flag);
        decodeLayout(layout, QByteArray(1, char(0x00)), count);
        QCOMPARE(count.hits, 1);
        count.hits = 3;
        count.flag = true;
        WriteBatch batch;
        encodeLayout(layout, count, 0, batch);
        QCOMPARE(batch.writes().front().value, quint8(0x0A));
    }

    // A span holds the fields that start in its bytes, however far they reach, in layout order.
    void spanTakesTheFieldsStartingInIt()
    {
        const auto keys = [](int first, int end) {
            QStringList list;
            for (const LayoutField<Sample>& field : layoutSpan(sampleLayout(), first, end))
                list << QLatin1String(field.key);
            return list;
        };
        QCOMPARE(keys(1, 4), (QStringList{"hp", "marks"}));
        QCOMPARE(keys(0, 1), (QStringList{"level", "hidden"}));
        QCOMPARE(keys(2, 3), QStringList());
        QCOMPARE(keys(4, 10), (QStringList{"drops", "resist"}));
    }
};

QTEST_GUILESS_MAIN(TestRecordLayout)
#include "test_record_layout.moc"
