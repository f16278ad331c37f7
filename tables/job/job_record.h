#pragma once

#include "core/image_bytes.h"
#include "core/record_layout.h"
#include "core/rom_session.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

namespace vantor {

// Six parallel tables in one stretch of the image, each indexed by job number.
namespace jobTables {
constexpr qint64 abilityCounts = 0x1152EA;   // 1 byte per job
constexpr qint64 abilityEntries = 0x115300;  // 3 bytes per entry, located by the running count sum
constexpr qint64 stats = 0x1156B0;           // 4 bytes per job
constexpr qint64 equipment = 0x115708;       // 4 bytes per job
constexpr qint64 commands = 0x115760;        // 4 bytes per job
constexpr qint64 innate = 0x1157B8;          // 2 bytes per job
constexpr qint64 end = innate + 2 * 22;
constexpr int jobCount = 22;
constexpr int abilitySlots = 7;       // the window has no eighth slot
constexpr int abilityNumbers = 161;   // rows of abilityNames
constexpr int maxEntries = 255;       // the running sum is an 8-bit value
} // namespace jobTables

struct AbilityEntry {
    quint16 abpCost = 0;
    quint8 abilityNumber = 0;
    bool operator==(const AbilityEntry&) const = default;
};

// Where a job's ability list lies in the entry table: the running count of the abilities of the
// jobs before it. A place, not a value of the job, so two jobs with the same values are equal
// wherever their lists lie.
struct AbilityPlace {
    int firstEntry = 0;
    bool operator==(const AbilityPlace&) const { return true; }
};

struct JobRecord {
    quint8 abilityCount = 0;
    quint8 strength = 0;
    quint8 agility = 0;
    quint8 stamina = 0;
    quint8 magic = 0;
    std::vector<AbilityEntry> abilities;  // abilityCount entries, in learning order
    quint16 innateFlags = 0;              // flag b of byte 0 is bit b, of byte 1 bit 8 + b
    quint32 equipmentFlags = 0;           // byte 0 = bits 0..7
    std::array<quint8, 4> commands{};
    AbilityPlace place;
    bool operator==(const JobRecord&) const = default;

    // All 22 jobs; the first damaged job stops it as decodeJob would.
    static std::vector<JobRecord> decodeAll(const ImageBytes& image);
};

// A job is a row of four tables, one layout each: the stats (4 bytes), the innate flags (2),
// the equipment restriction bits (4) and the commands (4). The ability list and the count
// table are not rows: the list lies where the running count puts it (see `encode`).
const RecordLayout<JobRecord>& jobStatsLayout();
const RecordLayout<JobRecord>& jobInnateLayout();
const RecordLayout<JobRecord>& jobEquipmentLayout();
const RecordLayout<JobRecord>& jobCommandsLayout();

// abilityStart of each job (entry index of its first ability), then the total at index 22.
using AbilityStarts = std::array<int, jobTables::jobCount + 1>;

// From the 22 stored counts; a total above 255 is refused, naming the job where it overflows.
AbilityStarts abilityStartsFromCounts(const QByteArray& counts);

// `tables` holds the image from jobTables::abilityCounts up to jobTables::end. A damaged job
// (count above 7, an ability or command number without a name) is refused with a message
// that names the job and the value.
JobRecord decodeJob(const QByteArray& tables, int job, const AbilityStarts& starts);

// The writes of a save, in order: stats, ability entries, innate bytes, equipment bytes,
// commands. The count table is never written and no other job's entries are touched.
WriteBatch encodeJob(int job, const AbilityStarts& starts, const JobRecord& record);
// The same writes, the ability entries at the record's own place; it trusts the place, so a
// list longer than the job had reaches into the next job's entries (encodeJob refuses that).
void encode(const JobRecord& record, int job, WriteBatch& batch);

AbilityStarts loadAbilityStarts(const RomSession& session);
JobRecord loadJob(const RomSession& session, int job, const AbilityStarts& starts);
void saveJob(const RomSession& session, int job, const AbilityStarts& starts, const JobRecord& record);

// "Job 5 (name)", as messages name a job.
QString jobLabel(int job);

// Captions of the 16 innate flags and names of the 32 equipment restriction bits.
const std::array<QString, 16>& innateFlagCaptions();
const std::array<QString, 32>& equipmentBitNames();

} // namespace vantor
