/*
 * Maps the 80-byte records of the four starting party members to PartyRecord and back. Most fields
 * go through one layout of bit fields, bytes, words, a 3-byte number and a command list. The two
 * hands sit outside that layout: each is read from a shield byte and a weapon byte, and written
 * back to one of them according to the item number. readParty checks the file size and rejects
 * records whose job or command has no name row, while decodeAll returns the records unchecked.
 */
#include "tables/party/party_record.h"

#include "catalogue/name_table.h"
#include "core/editor_error.h"
#include "core/image_bytes.h"
#include "core/rom_file.h"
#include "core/write_batch.h"
#include "tables/job/job_record.h"

namespace vantor {

namespace {

// Commands are 0..160; the layout's list maximum and checkPartyRecordShowable both derive their
// limits from it.
constexpr int commandCount = 161;

// A hand shows its weapon when one is stored, else its shield, else item 0.
int handItem(int shield, int weapon)
{
    // A weapon byte of 0 means the hand shows the shield byte, which can itself be 0.
    return weapon != 0 ? weapon : shield;
}

} // namespace

const RecordLayout<PartyRecord>& partyLayout()
{
    using R = PartyRecord;
    // Whole byte at the offset, mask 0xFF, capped at 255.
    const auto byte = [](const char* key, const char* label, int offset, int R::*member) {
        return layoutNumber(key, label, offset, 0xFF, 255, member);
    };
    // Two-byte value at the offset, up to 0xFFFF.
    const auto word = [](const char* key, const char* label, int offset, int R::*member) {
        return layoutNumber(key, label, offset, 0xFFFF, 0xFFFF, member, 2);
    };
    // Offset 0x00 packs the character into bits 0-2 and five flags into bits 3-7; the hand bytes
    // 0x11-0x14 have no entry here.
    static const RecordLayout<R> layout{
        layoutNumber("character", "Character", 0x00, 0x07, 7, &R::character).naming(&NameTables::characterNames),
        layoutFlag("gender", "Gender", 0x00, 0x08, &R::gender),
        layoutFlag("unknown4", "Unknown 4", 0x00, 0x10, &R::unknown4),
        layoutFlag("unknown5", "Unknown 5", 0x00, 0x20, &R::unknown5),
        layoutFlag("notInTeam", "Not In Team", 0x00, 0x40, &R::notInTeam),
        layoutFlag("backRow", "Back Row", 0x00, 0x80, &R::backRow),
        layoutNumber("job", "Job", 0x01, 0xFF, jobTables::jobCount - 1, &R::job).naming(&NameTables::jobNames),
        byte("level", "Level", 0x02, &R::level),
        layoutNumber("experience", "Experience", 0x03, 0xFFFFFF, 0xFFFFFF, &R::experience, 3),
        word("currentHp", "Current HP", 0x06, &R::currentHp),
        word("maxHp", "Max HP", 0x08, &R::maxHp),
        word("currentMp", "Current MP", 0x0A, &R::currentMp),
        word("maxMp", "Max MP", 0x0C, &R::maxMp),
        byte("head", "Head", 0x0E, &R::head).naming(&NameTables::itemNames),
        byte("body", "Body", 0x0F, &R::body).naming(&NameTables::itemNames),
        byte("relic", "Relic", 0x10, &R::relic).naming(&NameTables::itemNames),
        byte("monster", "Monster", 0x15, &R::monster).naming(&NameTables::monsterNames),
        layoutList("commands", "Commands", 0x16, commandCount - 1, &R::commands).naming(&NameTables::abilityNames),
        byte("weight", "Weight", 0x23, &R::weight),
        byte("baseStrength", "Base Strength", 0x24, &R::baseStrength),
        byte("baseAgility", "Base Agility", 0x25, &R::baseAgility),
        byte("baseStamina", "Base Stamina", 0x26, &R::baseStamina),
        byte("baseMagic", "Base Magic", 0x27, &R::baseMagic),
        byte("strength", "Strength", 0x28, &R::strength),
        byte("agility", "Agility", 0x29, &R::agility),
        byte("stamina", "Stamina", 0x2A, &R::stamina),
        byte("magic", "Magic", 0x2B, &R::magic),
        byte("evade", "Evade", 0x2C, &R::evade),
        byte("defense", "Defense", 0x2D, &R::defense),
        byte("magicEvade", "Magic Evade", 0x2E, &R::magicEvade),
        byte("magicDefense", "Magic Defense", 0x2F, &R::magicDefense),
        word("attack", "Attack", 0x44, &R::attack),
    };
    return layout;
}

QString partyMemberName(int member)
{
    return QStringLiteral("Character %1").arg(member + 1);
}

PartyRecord decodePartyRecord(const QByteArray& record)
{
    // Shorter input throws instead of decoding partial fields.
    if (record.size() < partyRecordSize)
        throw EditorError(QStringLiteral("A party record needs %1 bytes, %2 were read.")
                              .arg(partyRecordSize).arg(record.size()));
    PartyRecord r;
    decodeLayout(partyLayout(), record, r);
    // The hands rule, which no single byte states.
    const auto byte = [&](int offset) { return int(quint8(record.at(offset))); };
    // Right hand reads shield byte 0x11 and weapon byte 0x13. For example, shield 130 with weapon
    // 5 gives 5, and shield 130 with weapon 0 gives 130.
    r.rightHand = handItem(byte(0x11), byte(0x13));
    r.leftHand = handItem(byte(0x12), byte(0x14));
    return r;
}

std::vector<PartyRecord> PartyRecord::decodeAll(const ImageBytes& image)
{
    std::vector<PartyRecord> party;
    // Member m starts at partyTableOffset + 80 * m.
    for (int m = 0; m < partyMemberCount; ++m)
        party.push_back(decodePartyRecord(image.mid(partyRecordOffset(m), partyRecordSize)));
    return party;
}

void encode(const PartyRecord& r, int member, WriteBatch& batch)
{
    // The window saves row by row: the hands after the relic, each stat right after its base
    // value, so the record is written in pieces of its layout.
    const RecordLayout<PartyRecord>& layout = partyLayout();
    // Every offset below is relative to this member's record start.
    const qint64 base = partyRecordOffset(member);
    auto byte = [&](int offset, int value) { batch.writeByte(base + offset, quint8(value)); };

    // Span 0x00 up to 0x11 covers the flags through the relic and stops before the hand bytes.
    encodeLayout(layoutSpan(layout, 0x00, 0x11), r, base, batch);
    // An item from 128 up is a shield and goes to the shield byte, anything below to the
    // weapon byte; the other byte of that hand is cleared.
    if (r.rightHand >= 128) {
        byte(0x11, r.rightHand);
        byte(0x13, 0);
    }
    if (r.leftHand >= 128) {
        byte(0x12, r.leftHand);
        byte(0x14, 0);
    }
    if (r.rightHand < 128) {
        byte(0x13, r.rightHand);
        byte(0x11, 0);
    }
    if (r.leftHand < 128) {
        byte(0x14, r.leftHand);
        byte(0x12, 0);
    }
    // Monster, the commands and weight, up to but not including the base stats at 0x24.
    encodeLayout(layoutSpan(layout, 0x15, 0x24), r, base, batch);
    // Interleaves each base stat with its equipped value: 0x24 then 0x28, 0x25 then 0x29, and so
    // on through 0x27 and 0x2B.
    for (int stat = 0; stat < 4; ++stat) {
        encodeLayout(layoutSpan(layout, 0x24 + stat, 0x25 + stat), r, base, batch);
        encodeLayout(layoutSpan(layout, 0x28 + stat, 0x29 + stat), r, base, batch);
    }
    // From evade at 0x2C to the record's end, which takes in attack at 0x44.
    encodeLayout(layoutSpan(layout, 0x2C, partyRecordSize), r, base, batch);
}

void checkPartyRecordShowable(const PartyRecord& record, int member)
{
    auto refuse = [&](const QString& field, int value, int last) {
        throw EditorError(QStringLiteral("%1, %2: the stored value %3 has no entry in its list (0..%4)")
                              .arg(partyMemberName(member), field)
                              .arg(value)
                              .arg(last));
    };
    // A job value at or past jobCount has no row in the job name list.
    if (record.job >= jobTables::jobCount)
        refuse(QStringLiteral("Job"), record.job, jobTables::jobCount - 1);
    // Only the four commands are checked here besides the job.
    for (int k = 0; k < 4; ++k) {
        if (record.commands[k] >= commandCount)
            refuse(QStringLiteral("Command #%1").arg(k + 1), record.commands[k], commandCount - 1);
    }
}

std::array<PartyRecord, partyMemberCount> readParty(const RomSession& session)
{
    // 320 bytes covering all four records.
    const qint64 size = qint64(partyRecordSize) * partyMemberCount;
    RomFile file(session);
    // The file must reach the end of the fourth record before anything is read.
    requireTable(file, QStringLiteral("party table"), partyTableOffset + size);
    const QByteArray table = file.readBytes(partyTableOffset, size);
    std::array<PartyRecord, partyMemberCount> party;
    for (int m = 0; m < partyMemberCount; ++m) {
        party[m] = decodePartyRecord(table.mid(qsizetype(partyRecordSize) * m, partyRecordSize));
        // Members are checked in order, so the first unshowable one throws and no party is
        // returned.
        checkPartyRecordShowable(party[m], m);
    }
    return party;
}

int portraitNumber(int character, int job)
{
    // For example, character 9 gives sprite 2, and job 3 then gives 22 * 1 + 3 + 1 = 26. Results
    // below 1 become 1, and anything above 110 becomes 111.
    const int sprite = character % 8 + 1;
    const int number = 22 * (sprite - 1) + job + 1;
    if (number < 1)
        return 1;
    return number > 110 ? 111 : number;
}

} // namespace vantor
