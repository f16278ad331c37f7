/*
 * Decodes and encodes one party member's record through fixed byte offsets inside a
 * partyRecordSize-byte block. readParty reads the whole party table in one piece, slices out each
 * record, decodes it and checks that its job and command numbers have list entries.
 * encodePartyRecord queues a record's fields into a WriteBatch at that member's offset. Each hand
 * is stored as two bytes, a shield byte and a weapon byte: decoding folds them into one item
 * number, and encoding splits that number again by its value.
 */
#include "editors/party/party_record.h"

#include "core/editor_error.h"
#include "core/rom_file.h"
#include "core/write_batch.h"

namespace vantor {

namespace {

// These counts match the job list (jobNames 0..21) and the command list (abilityNames 0..160).
// checkPartyRecordShowable refuses any number from the count upward.
constexpr int jobCount = 22;
constexpr int commandCount = 161;

// Holds only a reference to the buffer, so it must not outlive it. Offsets are relative to the
// record start, and multi-byte values are read low byte first.
class RecordBytes {
public:
    explicit RecordBytes(const QByteArray& bytes) : bytes_(bytes) {}
    int byte(int offset) const { return quint8(bytes_.at(offset)); }
    int word(int offset) const { return byte(offset) | byte(offset + 1) << 8; }
    // Bytes 0x10, 0x27, 0x00 give 0x2710, which is 10000.
    int int24(int offset) const { return word(offset) | byte(offset + 2) << 16; }

private:
    const QByteArray& bytes_;
};

// A hand shows its weapon when one is stored, else its shield, else item 0.
int handItem(int shield, int weapon)
{
    return weapon != 0 ? weapon : shield;
}

} // namespace

QString partyMemberName(int member)
{
    // The label is one-based: member 0 is shown as "Character 1".
    return QStringLiteral("Character %1").arg(member + 1);
}

PartyRecord decodePartyRecord(const QByteArray& record)
{
    // A short record is refused before any offset is read.
    if (record.size() < partyRecordSize)
        throw EditorError(QStringLiteral("A party record needs %1 bytes, %2 were read.")
                              .arg(partyRecordSize).arg(record.size()));
    const RecordBytes in(record);
    PartyRecord r;
    const int flags = in.byte(0x00);
    // The low three bits hold the character number 0..7. Bits 3 to 7 are single flags.
    r.character = flags & 7;
    r.gender = flags & 0x08;
    r.unknown4 = flags & 0x10;
    r.unknown5 = flags & 0x20;
    r.notInTeam = flags & 0x40;
    r.backRow = flags & 0x80;
    r.job = in.byte(0x01);
    r.level = in.byte(0x02);
    r.experience = in.int24(0x03);
    r.currentHp = in.word(0x06);
    r.maxHp = in.word(0x08);
    r.currentMp = in.word(0x0A);
    r.maxMp = in.word(0x0C);
    r.head = in.byte(0x0E);
    r.body = in.byte(0x0F);
    r.relic = in.byte(0x10);
    // The right hand is built from shield byte 0x11 and weapon byte 0x13, and the left hand from
    // 0x12 and 0x14.
    r.rightHand = handItem(in.byte(0x11), in.byte(0x13));
    r.leftHand = handItem(in.byte(0x12), in.byte(0x14));
    r.monster = in.byte(0x15);
    for (int k = 0; k < 4; ++k)
        r.commands[k] = in.byte(0x16 + k);
    r.weight = in.byte(0x23);
    r.baseStrength = in.byte(0x24);
    r.baseAgility = in.byte(0x25);
    r.baseStamina = in.byte(0x26);
    r.baseMagic = in.byte(0x27);
    r.strength = in.byte(0x28);
    r.agility = in.byte(0x29);
    r.stamina = in.byte(0x2A);
    r.magic = in.byte(0x2B);
    r.evade = in.byte(0x2C);
    r.defense = in.byte(0x2D);
    r.magicEvade = in.byte(0x2E);
    r.magicDefense = in.byte(0x2F);
    r.attack = in.word(0x44);
    return r;
}

void encodePartyRecord(const PartyRecord& r, int member, WriteBatch& batch)
{
    const qint64 base = partyRecordOffset(member);
    // Each value is cut to its low 8 bits and written at base plus the record offset.
    auto byte = [&](int offset, int value) { batch.writeByte(base + offset, quint8(value)); };

    // Rebuilds the flags byte. The character is masked to three bits so it cannot spill into the
    // flag bits.
    byte(0x00, (r.character & 7) | r.gender << 3 | r.unknown4 << 4 | r.unknown5 << 5 | r.notInTeam << 6
                   | r.backRow << 7);
    byte(0x01, r.job);
    byte(0x02, r.level);
    batch.writeInt24(base + 0x03, quint32(r.experience) & 0xFFFFFF);
    batch.writeWord(base + 0x06, quint16(r.currentHp));
    batch.writeWord(base + 0x08, quint16(r.maxHp));
    batch.writeWord(base + 0x0A, quint16(r.currentMp));
    batch.writeWord(base + 0x0C, quint16(r.maxMp));
    byte(0x0E, r.head);
    byte(0x0F, r.body);
    byte(0x10, r.relic);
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
    // Each hand passes exactly one of the two tests, so both of its bytes are always written. Item
    // 0 goes to the weapon byte with the shield byte cleared, and it decodes back as 0.
    if (r.rightHand < 128) {
        byte(0x13, r.rightHand);
        byte(0x11, 0);
    }
    if (r.leftHand < 128) {
        byte(0x14, r.leftHand);
        byte(0x12, 0);
    }
    byte(0x15, r.monster);
    for (int k = 0; k < 4; ++k)
        byte(0x16 + k, r.commands[k]);
    byte(0x23, r.weight);
    // Every field has its own offset, so the order of these writes does not change the bytes that
    // result.
    byte(0x24, r.baseStrength);
    byte(0x28, r.strength);
    byte(0x25, r.baseAgility);
    byte(0x29, r.agility);
    byte(0x26, r.baseStamina);
    byte(0x2A, r.stamina);
    byte(0x27, r.baseMagic);
    byte(0x2B, r.magic);
    byte(0x2C, r.evade);
    byte(0x2D, r.defense);
    byte(0x2E, r.magicEvade);
    byte(0x2F, r.magicDefense);
    batch.writeWord(base + 0x44, quint16(r.attack));
}

void checkPartyRecordShowable(const PartyRecord& record, int member)
{
    // refuse throws, so only the first bad field is reported. The job is checked before the
    // commands, in slot order.
    auto refuse = [&](const QString& field, int value, int last) {
        throw EditorError(QStringLiteral("%1, %2: the stored value %3 has no entry in its list (0..%4)")
                              .arg(partyMemberName(member), field)
                              .arg(value)
                              .arg(last));
    };
    // With job 22 for member 0, the message reads "Character 1, Job: the stored value 22 has no
    // entry in its list (0..21)".
    if (record.job >= jobCount)
        refuse(QStringLiteral("Job"), record.job, jobCount - 1);
    for (int k = 0; k < 4; ++k) {
        if (record.commands[k] >= commandCount)
            refuse(QStringLiteral("Command #%1").arg(k + 1), record.commands[k], commandCount - 1);
    }
}

std::array<PartyRecord, partyMemberCount> readParty(const RomSession& session)
{
    // The product is formed in qint64 before the file length check and the read.
    const qint64 size = qint64(partyRecordSize) * partyMemberCount;
    RomFile file(session);
    requireTable(file, QStringLiteral("party table"), partyTableOffset + size);
    const QByteArray table = file.readBytes(partyTableOffset, size);
    std::array<PartyRecord, partyMemberCount> party;
    for (int m = 0; m < partyMemberCount; ++m) {
        // mid takes member m's partyRecordSize bytes, starting at m times that size.
        party[m] = decodePartyRecord(table.mid(qsizetype(partyRecordSize) * m, partyRecordSize));
        // One record without a list entry aborts the read of the whole party.
        checkPartyRecordShowable(party[m], m);
    }
    return party;
}

int portraitNumber(int character, int job)
{
    // Example: character 2 with job 5 gives sprite 3 and number 22*2+5+1 = 50. Character 7 with
    // job 0 gives 155, which is clamped to 111.
    const int sprite = character % 8 + 1;
    const int number = 22 * (sprite - 1) + job + 1;
    if (number < 1)
        return 1;
    return number > 110 ? 111 : number;
}

} // namespace vantor
