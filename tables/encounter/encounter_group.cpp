/*
 * Reads, decodes and writes the 256 encounter groups, each eight bytes holding four formation
 * words, at a fixed offset in the image. Every single-group address comes from
 * encounterGroupOffset, which throws for a group outside 0..255 before any file access or batch
 * write. Single loads first check that the whole table fits the file, then decode one record
 * through the shared layout. Bulk reads take the table in one piece and slice it into records.
 * Writes collect in a WriteBatch, and saveGroup applies the batch to the session.
 */
#include "tables/encounter/encounter_group.h"

#include "core/conversions.h"
#include "core/editor_error.h"
#include "core/image_write.h"
#include "core/rom_file.h"
#include "tables/encounter/formation_record.h"

namespace vantor {

qint64 encounterGroupOffset(int group)
{
    if (group < 0 || group >= encounterGroupCount)
        throw EditorError(QStringLiteral("There is no group %1 (groups run from 0 to %2).")
                              .arg(group).arg(encounterGroupCount - 1));
    // For example, group 5 starts at 0x106800 + 8 * 5 = 0x106828.
    return encounterGroupTableOffset + qint64(encounterGroupSize) * group;
}

const RecordLayout<EncounterGroup>& encounterGroupLayout()
{
    // Built once on the first call and shared by decoding, encoding and the project table: one
    // list field at byte 0 whose values run from 0 to formationCount - 1, two bytes an entry.
    static const RecordLayout<EncounterGroup> layout{
        layoutList("formations", "Formations", 0, formationCount - 1, &EncounterGroup::formations, 2),
    };
    return layout;
}

EncounterGroup decodeEncounterGroup(const QByteArray& bytes)
{
    // A slice cut short by a truncated table arrives here shorter than 8 bytes and throws rather
    // than decoding partial data.
    if (bytes.size() != encounterGroupSize)
        throw EditorError(QStringLiteral("An encounter group needs 8 bytes."));
    EncounterGroup group;
    decodeLayout(encounterGroupLayout(), bytes, group);
    return group;
}

EncounterGroup loadGroup(const RomSession& session, int group)
{
    RomFile file(session);
    // The check covers the end of the whole table, 0x106800 + 8 * 256 = 0x107000, so a short file
    // fails even when the asked-for group alone would fit.
    requireTable(file, QStringLiteral("encounter group table"),
                 encounterGroupTableOffset + qint64(encounterGroupSize) * encounterGroupCount);
    return decodeEncounterGroup(file.readBytes(encounterGroupOffset(group), encounterGroupSize));
}

namespace {

std::vector<EncounterGroup> decodeGroups(const QByteArray& table)
{
    std::vector<EncounterGroup> groups;
    groups.reserve(encounterGroupCount);
    for (int group = 0; group < encounterGroupCount; ++group)
        groups.push_back(decodeEncounterGroup(table.mid(qsizetype(encounterGroupSize) * group, encounterGroupSize)));
    return groups;
}

} // namespace

std::vector<EncounterGroup> EncounterGroup::decodeAll(const ImageBytes& image)
{
    return decodeGroups(image.mid(encounterGroupTableOffset, qint64(encounterGroupSize) * encounterGroupCount));
}

std::vector<EncounterGroup> readAllGroups(const RomSession& session)
{
    return decodeGroups(readRom(session, encounterGroupTableOffset, qint64(encounterGroupSize) * encounterGroupCount));
}

void encode(const EncounterGroup& group, int number, WriteBatch& batch)
{
    encodeLayout(encounterGroupLayout(), group, encounterGroupOffset(number), batch);
}

WriteBatch encodeGroup(int group, const std::array<qint64, groupFormationCount>& numbers)
{
    // Computed before the batch is filled, so a bad group number throws with nothing written.
    const qint64 base = encounterGroupOffset(group);
    WriteBatch batch;
    for (int slot = 0; slot < groupFormationCount; ++slot)
        writeWord(batch, base + 2 * slot, numbers[slot], groupFormationField(group, slot));
    return batch;
}

void saveGroup(const RomSession& session, int group, const std::array<qint64, groupFormationCount>& numbers)
{
    // The batch is applied under the label "Group N", using the same number the user chose.
    applyBatch(session, encodeGroup(group, numbers), QStringLiteral("Group %1").arg(group));
}

QString groupFormationCaption(int slot)
{
    return QStringLiteral("Encounter Formation #%1").arg(slot + 1);
}

QString groupFormationField(int group, int slot)
{
    return QStringLiteral("Group %1, %2").arg(group).arg(groupFormationCaption(slot));
}

QString unshownFormationMessage(int group, int slot, int number)
{
    return QStringLiteral("%1 holds formation %2, but formations run from 0 to %3: it cannot be shown.")
        .arg(groupFormationField(group, slot)).arg(number).arg(formationCount - 1);
}

} // namespace vantor
