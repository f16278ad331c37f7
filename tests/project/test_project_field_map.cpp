#include "core/editor_error.h"
#include "core/image_bytes.h"
#include "project/project_tables.h"
#include "project/text_project.h"
#include "support/test_rom.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <bit>
#include <set>

using namespace vantor;

namespace {

// Flags of more than one byte are a list of one flag list a byte; Abilities a list of
// {abpCost, abilityNumber}, 3 bytes each; Colours a list of words, [r, g, b] from bits 0, 5 and
// 10, with a 1 after them where bit 15 is set.
// Script: `count` bytes as hexadecimal text, "C9 05 FF".
enum class Kind { Number, Boolean, Flags, List, Positions, Abilities, Colours, Script };

// One key of a record and the stored bits it stands for: `width` bytes from `offset`, low byte
// first, masked and shifted down; a list has `count` such values, `width` bytes apart.
struct Pin {
    const char* key;
    qint64 offset;
    quint32 mask = 0xFF;
    Kind kind = Kind::Number;
    int width = 1;
    int count = 1;
    int plus = 0;       // what the file adds to the stored number (hits are stored less one)
    QStringList names;  // Flags: the name of each bit of the mask, lowest first; empty: probed
    quint8 flip = 0;    // the bits flipped to move this key alone; 0: the mask
};

struct RecordPins {
    QString table;
    int index = 0;
    std::vector<std::pair<qint64, int>> regions;  // the record's bytes, filled with distinct values
    std::map<qint64, quint8> fixed;               // bytes a field's range needs smaller
    std::vector<Pin> pins;
};

Pin flags(const char* key, qint64 offset, quint32 mask = 0xFF, QStringList names = {})
{
    return {key, offset, mask, Kind::Flags, 1, 1, 0, std::move(names)};
}
Pin flag(const char* key, qint64 offset, quint32 mask) { return {key, offset, mask, Kind::Boolean}; }
Pin word(const char* key, qint64 offset, int width = 2) { return {key, offset, width == 3 ? 0xFFFFFFu : 0xFFFFu, Kind::Number, width}; }
Pin list(const char* key, qint64 offset, int count, int width = 1)
{
    return {key, offset, width == 2 ? 0xFFFFu : 0xFFu, Kind::List, width, count};
}

quint32 stored(const QByteArray& rom, qint64 offset, int width, quint32 mask)
{
    quint32 value = 0;
    for (int i = 0; i < width; ++i)
        value |= quint32(quint8(rom[offset + i])) << (8 * i);
    return (value & mask) >> std::countr_zero(mask);
}

QStringList strings(const QJsonValue& value)
{
    QStringList list;
    for (const QJsonValue& element : value.toArray())
        list << element.toString();
    return list;
}

const ProjectTable& tableNamed(const QString& name)
{
    for (const auto& table : projectTables()) {
        if (table->name() == name)
            return *table;
    }
    qFatal("no such table");
}

QJsonObject exportedRecord(const ProjectTable& table, const QByteArray& rom, int index)
{
    return table.exportRecords(ImageBytes(rom))[index - table.firstIndex()].toObject();
}

std::vector<RecordPins> allPins()
{
    // Enemy 12: 32 stat bytes, loot, control, release and specialty elsewhere.
    const qint64 enemy = 0x100000 + 32 * 12;
    const QStringList elements{"Fire", "Ice", "Lightning", "Poison", "Holy", "Earth", "Wind", "Water"};
    const QStringList status2{"Image(1)", "Image(2)", "Mute", "Berserk", "Charm", "Paralyze", "Sleep", "Aging"};
    const QStringList status3{"Regen", "Invul", "Slow", "Haste", "Stop", "Shell", "Armor", "Wall"};
    // Zone cell 75: world 1, column 4, row 2; the group bytes of the four grounds are 2 apart.
    const qint64 zone = 0x107A00 + 512 + 64 * 1 + 8 * 3;
    // Job 0 and its two abilities, the first list of the ability table.
    const qint64 job = 0x1156B0, innate = 0x1157B8, equipment = 0x115708;
    // Formation 9, an ordinary one (bit 5 of its battle flags clear): the slot bytes are the monsters.
    const qint64 formation = 0x103000 + 16 * 9;
    const qint64 positions = 0x108900 + 8 * 9;
    // Party member 2: a weapon in the right hand over its shield, a shield alone in the left.
    const qint64 member = 0x117000 + 80 * 2;
    return {
        {"party", 2, {{member, 0x1A}, {member + 0x23, 0x0D}, {member + 0x44, 2}},
         {{member, 0x5B}, {member + 1, 5}, {member + 0x12, 0xA7}, {member + 0x13, 0x21}, {member + 0x14, 0}},
         {{"character", member, 0x07}, flag("gender", member, 0x08), flag("unknown4", member, 0x10),
          flag("unknown5", member, 0x20), flag("notInTeam", member, 0x40), flag("backRow", member, 0x80),
          {"job", member + 1}, {"level", member + 2}, word("experience", member + 3, 3), word("currentHp", member + 6),
          word("maxHp", member + 8), word("currentMp", member + 0x0A), word("maxMp", member + 0x0C),
          {"head", member + 0x0E}, {"body", member + 0x0F}, {"relic", member + 0x10}, {"rightHand", member + 0x13},
          {"leftHand", member + 0x12}, {"monster", member + 0x15}, list("commands", member + 0x16, 4),
          {"weight", member + 0x23}, {"baseStrength", member + 0x24}, {"baseAgility", member + 0x25},
          {"baseStamina", member + 0x26}, {"baseMagic", member + 0x27}, {"strength", member + 0x28},
          {"agility", member + 0x29}, {"stamina", member + 0x2A}, {"magic", member + 0x2B}, {"evade", member + 0x2C},
          {"defense", member + 0x2D}, {"magicEvade", member + 0x2E}, {"magicDefense", member + 0x2F},
          word("attack", member + 0x44)}},
        {"jobs", 0, {{job, 4}, {equipment, 4}, {0x115760, 4}, {innate, 2}, {0x115300, 6}},
         // Ability and command numbers that have names.
         {{0x1152EA, 2}, {0x115302, 12}, {0x115305, 34}, {0x115760, 3}, {0x115761, 45}, {0x115762, 87}, {0x115763, 129}},
         {{"strength", job}, {"agility", job + 1}, {"stamina", job + 2}, {"magic", job + 3},
          {"abilities", 0x115300, 0xFF, Kind::Abilities, 3, 2},
          {"innateFlags", innate, 0xFF, Kind::Flags, 2}, {"equipmentFlags", equipment, 0xFF, Kind::Flags, 4},
          {"commands", 0x115760, 0xFF, Kind::List, 1, 4, 0, {}, 0x1F}}},
        {"formations", 9, {{formation, 16}, {positions, 8}}, {},
         {flags("visualFx", formation), {"escape", formation + 1}, {"abp", formation + 2},
          flags("visibleFlags", formation + 3), list("monsterNumbers", formation + 4, 8),
          flags("paletteFlags1", formation + 12), flags("paletteFlags2", formation + 13),
          flags("musicFlags", formation + 14),
          // Bit 5 makes it a boss formation, which moves the monsters too.
          {"battleFlags", formation + 15, 0xFF, Kind::Flags, 1, 1, 0, {}, 0xDF},
          {"positions", positions, 0xFF, Kind::Positions, 1, 8}}},
        // Palette 30, 32 bytes a palette.
        {"palettes", 30, {{0x14A780, 32}}, {}, {{"colours", 0x14A780, 0xFF, Kind::Colours, 2, 16}}},
        // Script 2 follows the 18 bytes of script 1 and ends at its second 0xFF, 10 bytes on;
        // the bytes between keep clear of 0xFF so every script still ends where it did.
        {"ai", 2, {{0x109F12, 5}, {0x109F18, 3}}, {{0x109F17, 0xFF}, {0x109F1B, 0xFF}},
         {{"script", 0x109F12, 0xFF, Kind::Script, 1, 10}}},
        {"shops", 4, {{0x112D64, 9}}, {},
         {{"type", 0x112D64, 0x7F}, flag("discount", 0x112D64, 0x80), list("goods", 0x112D65, 8)}},
        {"levels", 5, {{0x11500F, 3}, {0x115133, 2}, {0x1151F9, 2}}, {},
         {word("experience", 0x11500F, 3), word("baseHp", 0x115133), word("baseMp", 0x1151F9)}},
        {"weapons", 9, {{0x11006C, 12}}, {},
         {flags("target", 0x11006C), flags("attackType", 0x11006D), {"weaponType", 0x11006E, 0x1F},
          flags("misc", 0x11006E, 0xE0), flags("elementStats", 0x11006F), {"description", 0x110070, 0x3F},
          flag("doubleGripOk", 0x110070, 0x40), flag("doubleGripOnly", 0x110070, 0x80), flags("special", 0x110071),
          {"usedAsItem", 0x110072, 0x7F}, flag("breaksAfterUse", 0x110072, 0x80), {"attackPower", 0x110073},
          {"damageFormula", 0x110074}, {"parameter1", 0x110075}, {"parameter2", 0x110076}, {"parameter3", 0x110077}}},
        // One of the two description flags set, so each is seen on its own.
        {"armour", 7, {{0x110654, 12}}, {{0x110658, 0x65}},
         {flags("type", 0x110654), {"weight", 0x110655}, flags("usedBy", 0x110656), flags("elementStats", 0x110657),
          {"description", 0x110658, 0x3F}, flags("descriptionFlags", 0x110658, 0xC0), flags("specialty", 0x110659),
          {"evade", 0x11065A}, {"defense", 0x11065B}, {"magicEvade", 0x11065C}, {"magicDefense", 0x11065D},
          flags("elementDefense", 0x11065E), flags("statusDefense", 0x11065F)}},
        {"items", 6, {{0x110AB0, 8}}, {},
         {flags("target", 0x110AB0), flags("attackType", 0x110AB1), flags("restrictions", 0x110AB2),
          {"description", 0x110AB3, 0x3F}, flag("notUsed", 0x110AB3, 0x40), flag("cantBeReflected", 0x110AB3, 0x80),
          {"damageFormula", 0x110AB4, 0x7F}, flag("cantAvoid", 0x110AB4, 0x80), {"parameter1", 0x110AB5},
          {"parameter2", 0x110AB6}, {"parameter3", 0x110AB7}}},
        {"spells", 40, {{0x110CC0, 8}}, {},
         {flags("target", 0x110CC0), flags("attackType", 0x110CC1), {"hits", 0x110CC2, 0x07, Kind::Number, 1, 1, 1},
          flag("unshownBit", 0x110CC2, 0x08), flags("misc", 0x110CC2, 0xF0), {"mp", 0x110CC3, 0x7F},
          flag("cantReflect", 0x110CC3, 0x80), {"formula", 0x110CC4, 0x7F}, flag("cantAvoid", 0x110CC4, 0x80),
          {"parameter1", 0x110CC5}, {"parameter2", 0x110CC6}, {"parameter3", 0x110CC7}}},
        {"enemies", 12, {{enemy, 32}, {0x105030, 4}, {0x105630, 4}, {0x10860C, 1}, {0x109918, 2}},
         {{enemy + 16, 0x2E}},  // an attack graphic that has a name
         {{"speed", enemy}, {"attack", enemy + 1}, {"attackMultiplier", enemy + 2}, {"evade", enemy + 3},
          {"defense", enemy + 4}, {"magicPower", enemy + 5}, {"magicDefense", enemy + 6}, {"magicEvade", enemy + 7},
          word("hp", enemy + 8), word("mp", enemy + 10), word("exp", enemy + 12), word("gil", enemy + 14),
          {"attackGfx", enemy + 16},
          flags("elementImmunity", enemy + 17, 0xFF, elements),
          flags("statusImmunity1", enemy + 18, 0xFF, {"Darkness", "Zombie", "Poison", "Float", "Mini", "Toad", "Petrify", "Dead"}),
          flags("statusImmunity2", enemy + 19, 0xFF, status2), flags("statusImmunity3", enemy + 20, 0xFF, status3),
          flags("elementAbsorb", enemy + 21, 0xFF, elements),
          flags("cantEvade", enemy + 22, 0xFF, {"Blue", "White", "Black", "Dimen", "Summon", "Song", "Aerial", "Physical"}),
          flags("elementWeakness", enemy + 23, 0xFF, elements),
          flags("creatureType", enemy + 24, 0xFF, {"Undead", "A. Toad", "Creature", "Avis", "Dragon", "Heavy", "Desert", "Human"}),
          flags("commandImmunity", enemy + 25),
          flags("initialStatus1", enemy + 26, 0xFF, {"Darkness", "Zombie", "Poison", "Float", "Mini", "Toad", "Petrify", "(Always)"}),
          flags("initialStatus2", enemy + 27, 0xFF, status2), flags("initialStatus3", enemy + 28, 0xFF, status3),
          flags("initialStatus4", enemy + 29, 0xFF, {"Hidden", "N. Dead", "Singing", "Hp Leak", "Countdown", "Controlled", "F. Image", "Erased"}),
          {"enemyNumberLow", enemy + 30}, {"level", enemy + 31}, {"rareSteal", 0x105030}, {"commonSteal", 0x105031},
          {"rareDrop", 0x105032}, {"alwaysDrop", 0x105033}, list("controlCommands", 0x105630, 4),
          {"releaseSpell", 0x10860C},
          flags("specialtyFlags", 0x109918, 0xFF, {"+50% Att", "HP Leak", "Charm", "Paralyze", "Blind", "Poison", "Aging", "Unavoid"}),
          {"specialtyName", 0x109919}}},
        // Formation numbers stop at 511: the high bytes are 0 or 1.
        {"groups", 10, {{0x106850, 8}}, {{0x106851, 1}, {0x106853, 0}, {0x106855, 1}, {0x106857, 0}},
         {list("formations", 0x106850, 4, 2)}},
        {"zones", 75, {{zone, 8}}, {},
         {{"plains", zone}, {"forest", zone + 2}, {"desertSwamp", zone + 4}, {"sea", zone + 6}}},
    };
}

// The demo image with the bytes of every pinned record distinct within the record.
QByteArray distinctImage(test::TestRom& rom)
{
    for (const RecordPins& record : allPins()) {
        int k = 0;
        for (const auto& [offset, count] : record.regions) {
            for (int i = 0; i < count; ++i, ++k)
                rom.setByte(offset + i, quint8(37 * k + 91));
        }
        for (const auto& [offset, value] : record.fixed)
            rom.setByte(offset, value);
    }
    return rom.bytes();
}

} // namespace

class TestProjectFieldMap : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every key of one record of each table, exported from an image whose bytes all differ,
    // holds the bits it is stored in; flags are told apart bit by bit.
    void exportedKeysHoldTheirBits()
    {
        test::TestRom rom;
        const QByteArray image = distinctImage(rom);
        ProjectFiles files;
        try {
            files = exportProjectFiles(rom.session());
        } catch (const EditorError& error) {
            QFAIL(qPrintable(error.message()));
        }
        for (const RecordPins& record : allPins()) {
            const ProjectTable& table = tableNamed(record.table);
            const QJsonArray records = QJsonDocument::fromJson(files.at(record.table + QStringLiteral(".json"))).array();
            const QJsonObject object = records[record.index - table.firstIndex()].toObject();
            QCOMPARE(object.value(QLatin1String("index")).toInt(), record.index);
            const QString where = record.table + QLatin1Char(' ') + QString::number(record.index) + QStringLiteral(": ");

            std::set<QString> keys{QStringLiteral("index"), QStringLiteral("item"), QStringLiteral("name")};
            for (const Pin& pin : record.pins) {
                keys.insert(QLatin1String(pin.key));
                const QJsonValue value = object.value(QLatin1String(pin.key));
                const QString what = where + QLatin1String(pin.key);
                const quint32 bits = stored(image, pin.offset, pin.width, pin.mask);
                switch (pin.kind) {
                case Kind::Number:
                    QVERIFY2(value.isDouble() && value.toInteger() == qint64(bits) + pin.plus,
                             qPrintable(what + QStringLiteral(": %1, stored %2").arg(value.toInteger()).arg(bits)));
                    break;
                case Kind::Boolean:
                    QVERIFY2(value.isBool(), qPrintable(what));
                    QCOMPARE(value.toBool(), bits != 0);
                    break;
                case Kind::List: {
                    const QJsonArray list = value.toArray();
                    QCOMPARE(list.size(), qsizetype(pin.count));
                    for (int i = 0; i < pin.count; ++i)
                        QCOMPARE(list[i].toInteger(), qint64(stored(image, pin.offset + i * pin.width, pin.width, pin.mask)));
                    break;
                }
                case Kind::Positions: {
                    // [x, y] a slot: x in the high half of its byte.
                    const QJsonArray list = value.toArray();
                    QCOMPARE(list.size(), qsizetype(pin.count));
                    for (int i = 0; i < pin.count; ++i) {
                        const quint8 byte = quint8(image[pin.offset + i]);
                        QCOMPARE(list[i].toArray(), (QJsonArray{byte >> 4, byte & 0x0F}));
                    }
                    break;
                }
                case Kind::Flags:
                    for (int j = 0; j < pin.width; ++j) {
                        const auto byteOf = [&](const QJsonValue& whole) { return pin.width == 1 ? whole : whole.toArray()[j]; };
                        const qint64 offset = pin.offset + j;
                        const quint32 byteBits = stored(image, offset, 1, pin.mask);
                        // The name each bit of the mask exports alone, lowest bit first.
                        QStringList names = pin.names;
                        if (names.isEmpty()) {
                            for (int bit = 0; bit < 8; ++bit) {
                                if (!(pin.mask & (1u << bit)))
                                    continue;
                                QByteArray probe = image;
                                probe[offset] = char((quint8(image[offset]) & ~pin.mask) | (1u << bit));
                                const QStringList alone = strings(byteOf(exportedRecord(table, probe, record.index).value(QLatin1String(pin.key))));
                                QVERIFY2(alone.size() == 1, qPrintable(what + QStringLiteral(" byte %1 bit %2 alone: ").arg(j).arg(bit) + alone.join(u',')));
                                names << alone[0];
                            }
                            QCOMPARE(std::set<QString>(names.begin(), names.end()).size(), size_t(names.size()));
                        }
                        QCOMPARE(names.size(), std::popcount(pin.mask));
                        QStringList expected;
                        for (int bit = 0, k = 0; bit < 8; ++bit) {
                            if (!(pin.mask & (1u << bit)))
                                continue;
                            if (byteBits & (1u << k))
                                expected << names[k];
                            ++k;
                        }
                        QVERIFY2(!expected.isEmpty() && expected.size() < names.size(), qPrintable(what + QStringLiteral(": a weak fixture")));
                        QCOMPARE(strings(byteOf(value)), expected);
                    }
                    break;
                case Kind::Colours: {
                    const QJsonArray list = value.toArray();
                    QCOMPARE(list.size(), qsizetype(pin.count));
                    for (int i = 0; i < pin.count; ++i) {
                        const quint32 word = stored(image, pin.offset + 2 * i, 2, 0xFFFF);
                        QJsonArray colour{int(word & 31), int(word >> 5 & 31), int(word >> 10 & 31)};
                        if (word & 0x8000)
                            colour.append(1);
                        QCOMPARE(list[i].toArray(), colour);
                    }
                    break;
                }
                case Kind::Script:
                    QCOMPARE(value.toString(), QString::fromLatin1(image.mid(pin.offset, pin.count).toHex(' ').toUpper()));
                    break;
                case Kind::Abilities: {
                    const QJsonArray list = value.toArray();
                    QCOMPARE(list.size(), qsizetype(pin.count));
                    for (int i = 0; i < pin.count; ++i) {
                        const QJsonObject entry = list[i].toObject();
                        QCOMPARE(entry.value(QLatin1String("abpCost")).toInteger(), qint64(stored(image, pin.offset + 3 * i, 2, 0xFFFF)));
                        QCOMPARE(entry.value(QLatin1String("abilityNumber")).toInteger(), qint64(stored(image, pin.offset + 3 * i + 2, 1, 0xFF)));
                    }
                    break;
                }
                }
            }
            for (auto it = object.begin(); it != object.end(); ++it)
                QVERIFY2(keys.count(it.key()), qPrintable(where + it.key() + QStringLiteral(" is not pinned")));
        }
    }

    // Two keys that happen to hold equal bits would pass above even when swapped: flipping the
    // bits of one key (the low byte of a list's first value) changes that key alone.
    void flippedBitsChangeTheirKeyAlone()
    {
        test::TestRom rom;
        const QByteArray image = distinctImage(rom);
        for (const RecordPins& record : allPins()) {
            const ProjectTable& table = tableNamed(record.table);
            const QJsonObject before = exportedRecord(table, image, record.index);
            for (const Pin& pin : record.pins) {
                const quint8 mask = pin.flip ? pin.flip : pin.kind == Kind::List ? 0xFF : quint8(pin.mask);
                QByteArray flipped = image;
                // A value whose range stops short of its bits flips within it (formation numbers).
                flipped[pin.offset] = char(quint8(image[pin.offset]) ^ (record.table == QLatin1String("groups") ? 0x7F : mask));
                const QJsonObject after = exportedRecord(table, flipped, record.index);
                const QString what = record.table + QLatin1Char(' ') + QLatin1String(pin.key);
                for (auto it = before.begin(); it != before.end(); ++it) {
                    const bool changed = after.value(it.key()) != it.value();
                    QVERIFY2(changed == (it.key() == QLatin1String(pin.key)),
                             qPrintable(what + QStringLiteral(" flipped, ") + it.key() + (changed ? " changed" : " did not change")));
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestProjectFieldMap)
#include "test_project_field_map.moc"
