// Weapon, armour, usable item and spell records: whatever the bytes, decoding them and
// encoding the record unchanged writes the bytes it read.
#include "core/write_batch.h"
#include "tables/item/armour_record.h"
#include "tables/item/item_record.h"
#include "tables/item/spell_record.h"
#include "tables/item/weapon_record.h"
#include "fuzz_input.h"

using namespace vantor;
using namespace vantor::fuzz;

namespace {

template <typename Record, typename Decode>
void roundTrip(FuzzInput& input, Decode decode, const char* what)
{
    // The record number is taken modulo the table's count.
    const int number = input.byte() % Record::count;
    const QByteArray bytes = input.bytes(Record::size);
    WriteBatch batch;
    // The decoded value is rebuilt as a Record and encoded at its number's offset without any
    // change in between.
    encode(Record(decode(bytes)), number, batch);
    // appliedTo aborts on any write outside this record, and the equality requires every write to
    // restore the byte that was read.
    require(appliedTo(bytes, Record::offset(number), batch) == bytes, what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    // All four share one input, and each consumes its own bytes in turn, so every record type gets
    // different data.
    roundTrip<WeaponRecord>(input, decodeWeapon, "an unchanged weapon save writes what it loaded");
    roundTrip<ArmourRecord>(input, decodeArmour, "an unchanged armour save writes what it loaded");
    roundTrip<ItemRecord>(input, decodeItem, "an unchanged item save writes what it loaded");
    roundTrip<SpellRecord>(input, decodeSpell, "an unchanged spell save writes what it loaded");
    return 0;
}
