/*
 * Tests the item, weapon, armour and spell tables by building raw record bytes, either by hand or
 * sliced from the demo image, and decoding them into records. Each case checks the decoded fields,
 * encodes the record into a WriteBatch, and flattens the batch back into one byte run so a round
 * trip compares as plain QByteArray equality. Further cases check that the table offsets meet end
 * to end, the bonus-text and cast-mode lookups, and the line layout of the magic and item reports.
 */
#include "catalogue/name_table.h"
#include "tables/demo_image.h"
#include "core/write_batch.h"
#include "tables/item/armour_record.h"
#include "tables/item/item_record.h"
#include "tables/item/item_report.h"
#include "tables/item/magic_report.h"
#include "tables/item/spell_record.h"
#include "tables/item/weapon_record.h"
#include "support/test_rom.h"

#include <QTest>

using namespace vantor;

namespace {

// Keeps only the low eight bits of each int through quint8, so record bytes can be written as
// plain integer lists.
QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes.append(char(quint8(value)));
    return bytes;
}

// The bytes a batch writes, checked to be one contiguous run from `start` in ascending order.
QByteArray writtenRun(const WriteBatch& batch, qint64 start)
{
    QByteArray bytes;
    for (const WriteBatch::Write& write : batch.writes()) {
        // Each write must land exactly one past the previous one. A gap, repeat or reversal
        // returns a marker string instead, so the caller's comparison fails rather than matching
        // partial bytes.
        if (write.romOffset != start + bytes.size())
            return QByteArrayLiteral("out of order");
        bytes.append(char(write.value));
    }
    return bytes;
}

// A twelve-byte weapon record; weaponFields copies it and alters bytes 2 and 6.
const QByteArray plainWeapon = bytesOf({0x28, 0x80, 0x04, 0x00, 0x05, 0x00, 0x00, 0x20, 0x10, 0x01, 0x02, 0x03});

} // namespace

class TestItemRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every record of the demo image decodes and encodes back to the same bytes.
    void demoTablesRoundTrip()
    {
        test::TestRom rom;
        const QByteArray image = rom.bytes();
        // For each of the table's count entries, this slices size bytes at offset(n), decodes
        // them, and re-encodes them as record n. The batch must then write exactly that slice at
        // the same offset, so any field dropped or shifted by decoding shows up as a byte
        // mismatch.
        const auto check = [&](auto decode, auto encode, qint64 (*offset)(int), int size, int count) {
            for (int n = 0; n < count; ++n) {
                const QByteArray stored = image.mid(offset(n), size);
                WriteBatch batch;
                encode(decode(stored), n, batch);
                QCOMPARE(writtenRun(batch, offset(n)), stored);
            }
        };
        // encode is overloaded per record type, so each lambda pins the overload that a generic
        // parameter could not deduce from the bare name.
        check(decodeWeapon, [](const WeaponRecord& r, int n, WriteBatch& b) { encode(r, n, b); }, WeaponRecord::offset, WeaponRecord::size, WeaponRecord::count);
        check(decodeArmour, [](const ArmourRecord& r, int n, WriteBatch& b) { encode(r, n, b); }, ArmourRecord::offset, ArmourRecord::size, ArmourRecord::count);
        check(decodeItem, [](const ItemRecord& r, int n, WriteBatch& b) { encode(r, n, b); }, ItemRecord::offset, ItemRecord::size, ItemRecord::count);
        check(decodeSpell, [](const SpellRecord& r, int n, WriteBatch& b) { encode(r, n, b); }, SpellRecord::offset, SpellRecord::size, SpellRecord::count);
    }

    // The four tables are checked to sit back to back. Armour 0 is at 0x110600 and armour 95 at
    // 0x110A74, so entries are (0x110A74 - 0x110600) / 95 = 12 bytes apart, and 0x110A74 + 12
    // gives item 0 at 0x110A80. Items are 0xF8 / 31 = 8 bytes apart, so spell 0 falls at 0x110B80.
    void tableOffsets()
    {
        QCOMPARE(WeaponRecord::offset(127) + WeaponRecord::size, ArmourRecord::offset(0));
        QCOMPARE(ArmourRecord::offset(0), 0x110600);
        QCOMPARE(ArmourRecord::offset(95), 0x110A74);
        QCOMPARE(ArmourRecord::offset(95) + ArmourRecord::size, ItemRecord::offset(0));
        QCOMPARE(ItemRecord::offset(0), 0x110A80);
        QCOMPARE(ItemRecord::offset(31), 0x110B78);
        QCOMPARE(ItemRecord::offset(31) + ItemRecord::size, SpellRecord::offset(0));
    }

    void weaponFields()
    {
        QByteArray bytes = plainWeapon;
        // 0xE5 is 5 with the top three bits set, which this test expects to read as weapon type 5
        // with all three misc flags on.
        bytes[2] = char(0xE5);
        // 0x85 is 5 with the top bit set, expected as usedAsItem 5 plus breaksAfterUse.
        bytes[6] = char(0x85);
        const WeaponRecord record = decodeWeapon(bytes);
        QCOMPARE(record.weaponType, 5);
        QCOMPARE(record.misc, (std::array<bool, 3>{true, true, true}));
        QCOMPARE(record.usedAsItem, 5);
        QVERIFY(record.breaksAfterUse);
        // Bytes 7, 8 and 11 of plainWeapon (0x20, 0x10, 0x03) give 32, 16 and 3.
        QCOMPARE(record.attackPower, 32);
        QCOMPARE(record.damageFormula, 16);
        QCOMPARE(record.parameter3, 3);
        WriteBatch batch;
        encode(record, 3, batch);
        // Weapon 3 is expected at 0x110000 + 3 * 12. This agrees with tableOffsets, since 0x110000
        // + 128 * 12 = 0x110600, where armour begins.
        QCOMPARE(writtenRun(batch, 0x110000 + 36), bytes);
    }

    void statBonusText()
    {
        const char* const texts[] = {"+1", "+2", "+3", "+1/-1", "x(-1)", "+5/-5", "x(-5)", "+5"};
        for (int b = 0; b < 8; ++b)
            QCOMPARE(vantor::statBonusText(quint8(b)), QString::fromLatin1(texts[b]));
        QCOMPARE(vantor::statBonusText(0x83), QStringLiteral("+1/-1"));
        QCOMPARE(vantor::statBonusText(0x84), QStringLiteral("x(-1)"));
        QCOMPARE(vantor::statBonusText(0xF8), QStringLiteral("+1"));
    }

    void castModes()
    {
        // Of the values tried, only 2, 8 and 12 give Spells and only 6 gives Abilities.
        for (int special : {2, 8, 12})
            QCOMPARE(castModeFor(quint8(special)), CastMode::Spells);
        QCOMPARE(castModeFor(6), CastMode::Abilities);
        // The whole byte decides: any further bit falls back to "Nothing".
        for (int special : {0, 3, 4, 10, 0x82, 0x86, 0x0E})
            QCOMPARE(castModeFor(quint8(special)), CastMode::Nothing);
    }

    void armourFields()
    {
        // The bytes decode as follows: weight is byte 1 (0x0A), evade through magicDefense are
        // bytes 6 to 9 (5, 0x14, 6, 0x0C), and byte 4 (0xC5) is 5 with the top two bits set. Byte
        // 3 (0x84) reads through the bonus lookup by its low three bits.
        const QByteArray bytes = bytesOf({0x02, 0x0A, 0x1F, 0x84, 0xC5, 0x40, 0x05, 0x14, 0x06, 0x0C, 0x0F, 0x1F});
        ArmourRecord record = decodeArmour(bytes);
        QCOMPARE(record.weight, 10);
        QCOMPARE(record.description, 5);
        QCOMPARE(record.descriptionFlags, (std::array<bool, 2>{true, true}));
        QCOMPARE(record.evade, 5);
        QCOMPARE(record.defense, 20);
        QCOMPARE(record.magicEvade, 6);
        QCOMPARE(record.magicDefense, 12);
        QCOMPARE(vantor::statBonusText(quint8(bytes[3])), QStringLiteral("x(-1)"));
        WriteBatch batch;
        // Armour 95 is the last armour record, and its twelve bytes run from 0x110A74 to 0x110A7F.
        encode(record, 95, batch);
        QCOMPARE(writtenRun(batch, 0x110A74), bytes);
        QCOMPARE(batch.writes().back().romOffset, 0x110A7F);

        // Weight is carried whole in the second write (byte 1), so 255 must come out as 0xFF.
        record.weight = 255;
        WriteBatch changed;
        encode(record, 95, changed);
        QCOMPARE(changed.writes()[1].value, quint8(0xFF));
    }

    // The formula's seven bits and "Can't avoid" are two fields of one byte.
    void usableItemFields()
    {
        const QByteArray bytes = bytesOf({0x28, 0x00, 0x10, 0x85, 0x85, 0x11, 0x22, 0x33});
        ItemRecord record = decodeItem(bytes);
        QCOMPARE(record.description, 5);
        QVERIFY(record.cantBeReflected);
        QVERIFY(!record.notUsed);
        QCOMPARE(record.damageFormula, 5);
        QVERIFY(record.cantAvoid);
        QCOMPARE(record.parameter1, 0x11);
        QCOMPARE(record.parameter3, 0x33);
        // Clearing cantAvoid must change only byte 4, from 0x85 to 0x05. The top bit drops and the
        // formula's low seven bits stay.
        record.cantAvoid = false;
        WriteBatch batch;
        encode(record, 31, batch);
        QByteArray expected = bytes;
        expected[4] = char(0x05);
        QCOMPARE(writtenRun(batch, 0x110B78), expected);
    }

    // Three bits hold the count of hits less one.
    void spellHits_data()
    {
        // Byte 2's low three bits store hits - 1. 0x42 gives 2 + 1 = 3, while 1 and 8 store 0 and
        // 7, and the 0x40 bit is kept in every row.
        QTest::addColumn<int>("hits");
        QTest::addColumn<int>("byte2");
        QTest::newRow("unchanged 3") << 3 << 0x42;
        QTest::newRow("1") << 1 << 0x40;
        QTest::newRow("8") << 8 << 0x47;
    }
    void spellHits()
    {
        QFETCH(int, hits);
        QFETCH(int, byte2);
        const QByteArray bytes = bytesOf({0x28, 0x04, 0x42, 0x8A, 0x85, 0x10, 0x20, 0x30});
        SpellRecord record = decodeSpell(bytes);
        QCOMPARE(record.hits, 3);
        QCOMPARE(record.misc, (std::array<bool, 4>{false, false, true, false}));
        record.hits = hits;
        WriteBatch batch;
        encode(record, 0, batch);
        // The third write is byte 2, and only its low three bits may differ from 0x42.
        QCOMPARE(int(batch.writes()[2].value), byte2);
        // Decoding the expected byte must give the same hits back, so encode and decode agree on
        // the offset of one.
        QCOMPARE(decodeSpell(QByteArray(bytes).replace(2, 1, QByteArray(1, char(byte2)))).hits, hits);
    }

    void spellFormulaAndHiddenBit()
    {
        // Byte 2 is 0x4A rather than spellHits' 0x42, and the unchanged round trip shows that
        // extra bit survives. Byte 3 (0x8A) is MP 10 with the top bit set, and byte 4 (0x85) is
        // formula 5 with the top bit set.
        const QByteArray bytes = bytesOf({0x00, 0x00, 0x4A, 0x8A, 0x85, 0x10, 0x20, 0x30});
        SpellRecord record = decodeSpell(bytes);
        QCOMPARE(record.formula, 5);
        QVERIFY(record.cantAvoid);
        QVERIFY(record.unshownBit);
        QCOMPARE(record.mp, 10);
        QVERIFY(record.cantReflect);
        QCOMPARE(record.parameter1, 0x10);
        QCOMPARE(record.parameter2, 0x20);
        QCOMPARE(record.parameter3, 0x30);
        WriteBatch unchanged;
        encode(record, 0x1F, unchanged);
        // Spell 0x1F sits at 0x110B80 + 8 * 0x1F, eight bytes per spell.
        QCOMPARE(writtenRun(unchanged, 0x110B80 + 8 * 0x1F), bytes);

        record.formula = 3;
        record.mp = 127;
        WriteBatch changed;
        encode(record, 0, changed);
        // The top bits stay with their flags: MP 127 plus cantReflect gives 0xFF, and formula 3
        // plus cantAvoid gives 0x83.
        QCOMPARE(changed.writes()[3].value, quint8(0xFF));
        QCOMPARE(changed.writes()[4].value, quint8(0x83));
    }

    void magicReportEntryLines()
    {
        const QString ruler(49, QLatin1Char('-'));
        // An all-zero spell prints no flag lines under the four headings. Zero hits bits still
        // report one hit, and the index is printed in uppercase hex without padding.
        SpellRecord none = decodeSpell(QByteArray(8, '\0'));
        QCOMPARE(magicReportEntry(0x1F, QStringLiteral("Name"), QStringLiteral("Formula"), none),
                 (QStringList{ruler, QStringLiteral(" 1F) Name"), ruler, QStringLiteral("- Target"),
                              QStringLiteral("- Attack Type"), QStringLiteral("- Misc"), QStringLiteral("- Other"),
                              QStringLiteral("    # of hits: 1"), QStringLiteral("    MP used: 0"),
                              QStringLiteral("    Attack Formula: Formula"), QStringLiteral("    Parameter 1: 0"),
                              QStringLiteral("    Parameter 2: 0"), QStringLiteral("    Parameter 3: 0"), QString()}));

        // 0xC7 has low bits 7, which reads as 8 hits. 0xFF keeps 127 in its low seven bits as MP,
        // with the top bit reported as Can't Reflect.
        const SpellRecord full = decodeSpell(bytesOf({0x09, 0x81, 0xC7, 0xFF, 0xFF, 1, 2, 255}));
        const QStringList lines = magicReportEntry(10, QStringLiteral("N"), QStringLiteral("F"), full);
        QCOMPARE(lines[1], QStringLiteral(" A) N"));
        QCOMPARE(lines.mid(3, 14),
                 (QStringList{QStringLiteral("- Target"), QStringLiteral("    Not Used?"), QStringLiteral("    Target enemy"),
                              QStringLiteral("- Attack Type"), QStringLiteral("    Enemy"), QStringLiteral("    Physical"),
                              QStringLiteral("- Misc"), QStringLiteral("    Learnable"), QStringLiteral("    Monster bit?"),
                              QStringLiteral("- Other"), QStringLiteral("    Can't Reflect"), QStringLiteral("    Can't Avoid"),
                              QStringLiteral("    # of hits: 8"), QStringLiteral("    MP used: 127")}));
    }

    void magicReportFromImage()
    {
        test::TestRom rom;
        // Zeroing spell 0x1F makes its entry the bare layout: header, ruler, four empty headings,
        // hits, MP, then the formula line at header + 8 naming formula 0.
        rom.setBytes(SpellRecord::offset(0x1F), QByteArray(8, '\0'));
        const QStringList lines = magicReportLines(rom.session());
        const NameTables& names = NameTables::instance();
        QCOMPARE(lines.first(), QString(49, QLatin1Char('-')));
        QCOMPARE(lines[1], QStringLiteral(" 0) ") + names.magicNames()[0]);
        const qsizetype header = lines.indexOf(QStringLiteral(" 1F) ") + names.magicNames()[0x1F]);
        QVERIFY(header > 0);
        QCOMPARE(lines.mid(header + 2, 4), (QStringList{QStringLiteral("- Target"), QStringLiteral("- Attack Type"),
                                                        QStringLiteral("- Misc"), QStringLiteral("- Other")}));
        QCOMPARE(lines[header + 8], QStringLiteral("    Attack Formula: ") + names.attackFormulaNames()[0]);
        // At two rulers per entry, 512 rulers match 256 spell entries.
        QCOMPARE(lines.count(QString(49, QLatin1Char('-'))), 512);
        QCOMPARE(lines.last(), QString());
    }

    void itemReport()
    {
        const QStringList lines = itemReportLines();
        const NameTable& names = NameTables::instance().itemNames();
        // Each section opens with an 80-dash ruler, a title, and another ruler, and each entry
        // takes four lines. Titles are centred in 80 columns rounding down: WEAPONS gets (80 - 7)
        // / 2 = 36 spaces, EQUIPMENT 35 and ITEMS 37.
        QCOMPARE(lines.size(), 1038);
        const QString wide(80, QLatin1Char('-'));
        QCOMPARE(lines.first(), wide);
        QCOMPARE(lines[1], QString(36, QLatin1Char(' ')) + QStringLiteral("WEAPONS"));
        QCOMPARE(lines.mid(4, 4), (QStringList{QString(15, QLatin1Char('-')), QStringLiteral("Name: ") + names[0],
                                               QString(15, QLatin1Char('-')), QString()}));
        const int armour = 4 + 128 * 4;
        QCOMPARE(lines.mid(armour, 6), (QStringList{QString(), wide, QString(35, QLatin1Char(' ')) + QStringLiteral("EQUIPMENT"),
                                                    wide, QString(), QString(15, QLatin1Char('-'))}));
        QCOMPARE(lines[armour + 6], QStringLiteral("Name: ") + names[128]);
        const int items = armour + 5 + 96 * 4;
        QCOMPARE(lines[items + 2], QString(37, QLatin1Char(' ')) + QStringLiteral("ITEMS"));
        QCOMPARE(lines[lines.size() - 3], QStringLiteral("Name: ") + names[255]);
        QCOMPARE(lines.last(), QString());
    }
};

QTEST_GUILESS_MAIN(TestItemRecords)
#include "test_item_records.moc"
