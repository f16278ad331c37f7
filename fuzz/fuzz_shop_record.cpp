// One shop record: an unchanged save writes the bytes it loaded.
#include "core/write_batch.h"
#include "tables/shop/shop_record.h"
#include "fuzz_input.h"

using namespace vantor;
using namespace vantor::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const int shop = input.byte() % shopCount;
    const QByteArray record = input.bytes(shopRecordSize);
    WriteBatch batch;
    // The record is decoded and then encoded at the shop's own offset with nothing changed in
    // between.
    encode(decodeShopRecord(record), shop, batch);
    // A write outside the record aborts inside appliedTo, and a write of any other value breaks
    // the equality.
    require(appliedTo(record, shopRecordOffset(shop), batch) == record, "an unchanged shop save writes the bytes it loaded");
    return 0;
}
