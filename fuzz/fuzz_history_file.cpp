// The edit history's line parser on any bytes, and the round trip of any entry through a line.
#include "core/history_file.h"
#include "fuzz_input.h"

using namespace vantor;
using namespace vantor::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    // The low bit of the first byte chooses between parsing raw bytes and the write-then-read
    // round trip.
    const bool asLine = input.byte() & 1;
    if (asLine) {
        // Whatever a damaged file holds: read or refused, never a crash.
        const std::optional<HistoryEntry> entry = parseHistoryLine(input.rest());
        // A parsed entry needs a positive number and either a known kind or the text of an unknown
        // one.
        if (entry)
            require(entry->number > 0 && (entry->kind != HistoryKind::Unknown || !entry->unknownKind.isEmpty()),
                    "a read entry has a number and a kind");
        return 0;
    }

    HistoryEntry entry;
    // Adding 1 keeps the number above zero, up to 65536.
    entry.number = 1 + int(input.number(2));
    // Only whole seconds are produced, up to 2^32 - 1 seconds after the epoch, in UTC.
    entry.time = QDateTime::fromMSecsSinceEpoch(qint64(input.number(4)) * 1000, Qt::UTC);
    entry.what = input.text();
    // The round trip uses only the Save and Undo kinds.
    entry.kind = input.byte() & 1 ? HistoryKind::Save : HistoryKind::Undo;
    entry.of = int(input.number(1));
    entry.skips = int(input.number(1));
    // Up to 255 byte changes, each built from a three-byte offset and two single bytes.
    const int count = input.byte();
    for (int i = 0; i < count; ++i)
        entry.bytes.push_back({qint64(input.number(3)), input.byte(), input.byte()});

    const std::optional<HistoryEntry> back = parseHistoryLine(historyLine(entry));
    require(back.has_value(), "a written entry reads back");
    // Each field the test set is compared on its own.
    require(back->number == entry.number && back->time == entry.time && back->what == entry.what
                && back->kind == entry.kind && back->of == entry.of && back->skips == entry.skips
                && back->bytes == entry.bytes,
            "a written entry reads back as it was written");
    return 0;
}
