#pragma once

#include "core/image_bytes.h"
#include "core/record_layout.h"
#include "core/rom_session.h"
#include "core/write_batch.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

namespace vantor {

constexpr int encounterGroupCount = 256;
constexpr int groupFormationCount = 4;
constexpr qint64 encounterGroupTableOffset = 0x106800;
constexpr int encounterGroupSize = 8;

// Four formation numbers, each a little-endian word; the chance of each is fixed by its
// place (90, 90, 60 and 16 in 256) and not stored.
struct EncounterGroup {
    std::array<int, groupFormationCount> formations{};
    bool operator==(const EncounterGroup&) const = default;

    // All 256 groups.
    static std::vector<EncounterGroup> decodeAll(const ImageBytes& image);
};

// The four words. A word could name formation 65535, but only formations 0 to 511 exist: the
// window's selectors have no row above 511, and the import refuses one too.
const RecordLayout<EncounterGroup>& encounterGroupLayout();

qint64 encounterGroupOffset(int group);

EncounterGroup decodeEncounterGroup(const QByteArray& bytes);
EncounterGroup loadGroup(const RomSession& session, int group);
// All 256 groups in one read.
std::vector<EncounterGroup> readAllGroups(const RomSession& session);

void encode(const EncounterGroup& group, int number, WriteBatch& batch);
// Each number through writeWord, formation 1 first; a number that is no word names its
// field ("Group 5, Encounter Formation #2: ...").
WriteBatch encodeGroup(int group, const std::array<qint64, groupFormationCount>& numbers);

void saveGroup(const RomSession& session, int group, const std::array<qint64, groupFormationCount>& numbers);

// "Encounter Formation #2", the selector's own tooltip, and the same with its group.
QString groupFormationCaption(int slot);
QString groupFormationField(int group, int slot);

// The message for a stored formation number that no formation selector has a row for.
QString unshownFormationMessage(int group, int slot, int number);

} // namespace vantor
