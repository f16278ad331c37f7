// Formations, encounter groups and the zone table: unchanged saves write the bytes they
// loaded; typed formation values either convert into a storable formation or are refused.
#include "core/editor_error.h"
#include "core/write_batch.h"
#include "editors/encounter/formation_input.h"
#include "tables/encounter/encounter_group.h"
#include "tables/encounter/formation_record.h"
#include "tables/encounter/zone_table.h"
#include "fuzz_input.h"

using namespace vantor;
using namespace vantor::fuzz;

namespace {

// Decodes fuzz bytes as a formation's record and positions, then encodes it again. The writes are
// split by whether they fall at or past formationPositionTableOffset. Applied over the original
// bytes at the formation's offsets, each part must leave them unchanged.
void formationRoundTrip(FuzzInput& input)
{
    const int number = int(input.number(2) % formationCount);
    const QByteArray record = input.bytes(formationRecordSize);
    const QByteArray positions = input.bytes(formationPositionSize);
    const FormationRecord formation = decodeFormation(record, positions);
    for (int slot = 0; slot < formationSlotCount; ++slot)
        require(formation.monsterNumbers[slot] >= 0 && formation.monsterNumbers[slot] < 512, "a slot names a monster number");
    const WriteBatch batch = encodeFormation(number, formation);
    WriteBatch recordWrites, positionWrites;
    for (const WriteBatch::Write& write : batch.writes()) {
        (write.romOffset >= formationPositionTableOffset ? positionWrites : recordWrites).writeByte(write.romOffset, write.value);
    }
    require(appliedTo(record, formationOffset(number), recordWrites) == record, "an unchanged formation save keeps its record");
    require(appliedTo(positions, formationPositionOffset(number), positionWrites) == positions,
            "an unchanged formation save keeps its positions");
}

// Builds typed input from fuzz text. A conversion that succeeds must give slots the formation can
// hold and positions from 0 to 15, and is then encoded as formation 0.
void typedFormation(FuzzInput& input)
{
    FormationInput typed;
    typed.battleFlags = input.byte();
    typed.escape = input.text();
    typed.abp = input.text();
    for (int slot = 0; slot < formationSlotCount; ++slot) {
        typed.monsters[slot] = input.text();
        typed.x[slot] = input.text();
        typed.y[slot] = input.text();
    }
    try {
        const FormationRecord formation = formationFromInput(typed);
        for (int slot = 0; slot < formationSlotCount; ++slot) {
            require(formationCanHold(formation.monsterNumbers[slot], formation.isBoss()), "a converted slot holds its monster");
            require(formation.positions[slot].x >= 0 && formation.positions[slot].x < 16 && formation.positions[slot].y >= 0
                        && formation.positions[slot].y < 16,
                    "a converted position fits its four bits");
        }
        encodeFormation(0, formation);
    } catch (const EditorError&) {
        // Refused with a message naming the field: what the window shows.
    }
}

// Round-trips one encounter group as the formation check does, gives typed formation numbers to
// encodeGroup, then checks zone addressing.
void groupAndZone(FuzzInput& input)
{
    const int group = input.byte();
    const QByteArray bytes = input.bytes(encounterGroupSize);
    const EncounterGroup decoded = decodeEncounterGroup(bytes);
    // The decoded numbers are widened to qint64 for the numeric form of encodeGroup.
    std::array<qint64, groupFormationCount> numbers{};
    std::copy(decoded.formations.begin(), decoded.formations.end(), numbers.begin());
    require(appliedTo(bytes, encounterGroupOffset(group), encodeGroup(group, numbers)) == bytes,
            "an unchanged group save writes the bytes it loaded");
    std::array<QString, groupFormationCount> typed;
    for (QString& number : typed)
        number = input.text();
    // Typed numbers may be refused only through EditorError; anything else escapes to the fuzzer.
    try {
        encodeGroup(group, typed);
    } catch (const EditorError&) {
    }

    // The qint8 cast makes each coordinate -128 to 127, so negative places are tried too.
    const auto coordinate = [&] { return int(qint8(input.byte())); };
    const int world = coordinate(), ground = coordinate(), x = coordinate(), y = coordinate();
    try {
        const qint64 offset = zoneOffset(world, ground, x, y);
        // An accepted place must fall inside worldCount worlds of zoneWorldSize bytes and be saved
        // as one byte.
        require(offset >= zoneTableOffset && offset < zoneTableOffset + worldCount * zoneWorldSize, "a zone lies in the zone table");
        require(encodeZoneGroup(world, ground, x, y, 7).writes().size() == 1, "a zone save writes one byte");
    } catch (const EditorError&) {
        // A refusal is allowed only when some coordinate is outside its range.
        require(world < 0 || world >= worldCount || ground < 0 || ground >= groundKindCount || x < 0 || x >= mapGridSize
                    || y < 0 || y >= mapGridSize,
                "only a place off the table is refused");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    // This order decides how the input's bytes are shared among the three checks.
    formationRoundTrip(input);
    groupAndZone(input);
    typedFormation(input);
    return 0;
}
