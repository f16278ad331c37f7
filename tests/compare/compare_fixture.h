/*
 * Helpers shared by the compare tests for editing a demo image in memory and writing it out.
 * enemyStat turns an enemy index and byte number into an image offset. setWord and wordAt write
 * and read little-endian 16-bit values there. enemyTitle builds the "index name" label the diff
 * output uses for an enemy.
 */
#pragma once

#include "catalogue/name_table.h"
#include "tables/demo_image.h"
#include "tables/enemy/enemy_record.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace vantor::test {

// Where the fixtures change the demo image.
inline qint64 enemyStat(int enemy, int byte)
{
    // Records are enemyStatsSize bytes apart from enemyStatsBase. The offset is widened to qint64
    // before the multiply.
    return enemyStatsBase + qint64(enemyStatsSize) * enemy + byte;
}
constexpr int hpByte = 8, gilByte = 14, statusImmunity1Byte = 18;

inline void setWord(QByteArray& rom, qint64 offset, int value)
{
    // The low byte goes first, so writing 0x0164 stores 0x64 then 0x01.
    rom[offset] = char(value & 0xFF);
    rom[offset + 1] = char(value >> 8);
}

inline int wordAt(const QByteArray& rom, qint64 offset)
{
    return quint8(rom[offset]) | (quint8(rom[offset + 1]) << 8);
}

inline QString enemyTitle(int enemy)
{
    // For example, enemy 12 gives "12 " followed by entry 12 of the monster name table.
    return QStringLiteral("%1 %2").arg(enemy).arg(NameTables::instance().monsterNames()[enemy]);
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A file that cannot be opened stops the whole test run through qFatal instead of letting
    // later comparisons fail with less clear messages.
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
}

} // namespace vantor::test
