// The party record and the level table: an unchanged save shows what was loaded.
#include "core/editor_error.h"
#include "tables/party/level_table.h"
#include "tables/party/party_record.h"
#include "fuzz_input.h"

using namespace vantor;
using namespace vantor::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const int member = input.byte() % partyMemberCount;
    const QByteArray record = input.bytes(partyRecordSize);
    const PartyRecord party = decodePartyRecord(record);
    try {
        checkPartyRecordShowable(party, member);
    } catch (const EditorError&) {
    }
    WriteBatch batch;
    encode(party, member, batch);
    // The hands rule may move an item between a hand's two bytes, never change what shows.
    require(decodePartyRecord(appliedTo(record, partyRecordOffset(member), batch)) == party,
            "an unchanged party save shows the values it loaded");

    const QByteArray levels = input.bytes(levelTablesSize);
    WriteBatch levelBatch;
    encodeLevelTable(decodeLevelTable(levels), levelBatch);
    require(appliedTo(levels, experienceTableOffset, levelBatch) == levels,
            "an unchanged level table save writes the bytes it loaded");
    return 0;
}
