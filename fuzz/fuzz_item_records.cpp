// Weapon, armour, usable item and spell records: an unchanged save converts (the boxes hold
// what a load put there) and writes the bytes it loaded.
#include "core/conversions.h"
#include "core/write_batch.h"
#include "editors/item/armour_record.h"
#include "editors/item/item_record.h"
#include "editors/item/spell_record.h"
#include "editors/item/weapon_record.h"
#include "fuzz_input.h"

using namespace vantor;
using namespace vantor::fuzz;

namespace {

template <typename Record>
void encodeRecord(const Record& record, int number, WriteBatch& batch)
{
    encode(record, number, batch);
}

template <typename Record, typename Decode, typename Encode>
void roundTrip(FuzzInput& input, Decode decode, Encode encode, const char* what)
{
    const int number = input.byte() % Record::count;
    const QByteArray bytes = input.bytes(Record::size);
    WriteBatch batch;
    try {
        encode(decode(bytes), number, batch);
    } catch (const ConversionError&) {
        require(false, what);
    }
    require(appliedTo(bytes, Record::offset(number), batch) == bytes, what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    roundTrip<WeaponRecord>(input, decodeWeapon, encodeRecord<WeaponRecord>, "an unchanged weapon save writes what it loaded");
    roundTrip<ArmourRecord>(input, decodeArmour, encodeRecord<ArmourRecord>, "an unchanged armour save writes what it loaded");
    roundTrip<ItemRecord>(input, decodeItem, encodeRecord<ItemRecord>, "an unchanged item save writes what it loaded");
    roundTrip<SpellRecord>(input, decodeSpell, encodeSpell, "an unchanged spell save writes what it loaded");
    return 0;
}
