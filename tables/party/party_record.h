#pragma once

#include "core/record_layout.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

namespace vantor {

class ImageBytes;
struct RomSession;

constexpr qint64 partyTableOffset = 0x117000;
constexpr int partyRecordSize = 80;
constexpr int partyMemberCount = 4;

// One member of the party a new game starts with, as the party window shows it. Each hand
// is one item: whichever of its shield and weapon bytes the hands rule picks on load.
struct PartyRecord {
    int character = 0;       // flags bits 0-2, a characterNames row
    bool gender = false;     // bit 3: set for a woman
    bool unknown4 = false;   // bit 4, shown as "?"
    bool unknown5 = false;   // bit 5, shown as "?"
    bool notInTeam = false;  // bit 6
    bool backRow = false;    // bit 7
    int job = 0;
    int level = 0;
    int experience = 0;
    int currentHp = 0, maxHp = 0, currentMp = 0, maxMp = 0;
    int head = 0, body = 0, relic = 0;
    int rightHand = 0, leftHand = 0;
    int monster = 0;
    std::array<int, 4> commands{};
    int weight = 0;
    int baseStrength = 0, baseAgility = 0, baseStamina = 0, baseMagic = 0;
    int strength = 0, agility = 0, stamina = 0, magic = 0;  // after equipment
    int evade = 0, defense = 0, magicEvade = 0, magicDefense = 0;
    int attack = 0;

    // The four members from the image, as stored (not checked against the selectors).
    static std::vector<PartyRecord> decodeAll(const ImageBytes& image);

    bool operator==(const PartyRecord&) const = default;
};

// The regular fields of a record, in the order the text project lists them. The hands are not
// among them: each is one of two bytes, chosen by a rule (decodePartyRecord, encode).
const RecordLayout<PartyRecord>& partyLayout();

constexpr qint64 partyRecordOffset(int member)
{
    return partyTableOffset + qint64(partyRecordSize) * member;
}

// "Character 1" .. "Character 4": the tab caption, also how messages name a member.
QString partyMemberName(int member);

// The 80 bytes of one record; the hands rule: a non-zero weapon byte wins over the shield.
PartyRecord decodePartyRecord(const QByteArray& record);

// Every shown byte of the record at its offset, in the save order; the bytes no window
// shows are left out so they keep what they held.
void encode(const PartyRecord& record, int member, WriteBatch& batch);

// Throws EditorError naming the member, field and value when a stored job or command has
// no row in its selector.
void checkPartyRecordShowable(const PartyRecord& record, int member);

// All four members, read afresh in one open and checked.
std::array<PartyRecord, partyMemberCount> readParty(const RomSession& session);

// The imageListJob picture of a character in a job (selector positions).
int portraitNumber(int character, int job);

} // namespace vantor
