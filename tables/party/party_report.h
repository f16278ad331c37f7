#pragma once

#include <QList>
#include <QStringList>
#include <array>

namespace vantor {

class ImageBytes;
struct PartyRecord;
struct RomSession;

// The texts one member's controls show, as the party report prints them.
struct PartyReportMember {
    QString character, job;
    QString level, experience, currentHp, maxHp, currentMp, maxMp;
    QString currentStrength, maxStrength, currentAgility, maxAgility;
    QString currentStamina, maxStamina, currentMagic, maxMagic;
    QString attack, defense, evade, magicDefense, magicEvade, weight;
    QString monster;
    QString rightHand, leftHand, head, body, relic;
    std::array<QString, 4> commands;
};

// 37 lines per member, in member order.
QStringList partyReportLines(const QList<PartyReportMember>& members);

// What the window shows for a record right after loading it.
PartyReportMember partyReportMember(const PartyRecord& record);

// The report of the party as stored in the image.
QStringList partyReport(const ImageBytes& image);
// Reads the image once.
QStringList partyReport(const RomSession& session);

} // namespace vantor
