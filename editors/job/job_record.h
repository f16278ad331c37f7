#pragma once

#include "core/rom_session.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

namespace vantor {

class WriteBatch;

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
constexpr int abilityNumbers = 161;   // rows of AbilityNames
constexpr int maxEntries = 255;       // the running sum is an 8-bit value
} // namespace jobTables

struct AbilityEntry {
    quint16 abpCost = 0;
    quint8 abilityNumber = 0;
    bool operator==(const AbilityEntry&) const = default;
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
    bool operator==(const JobRecord&) const = default;
};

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

AbilityStarts loadAbilityStarts(const RomSession& session);
JobRecord loadJob(const RomSession& session, int job, const AbilityStarts& starts);
// All 22 jobs in one read; the first damaged job stops it as loadJob would.
std::vector<JobRecord> readAllJobs(const RomSession& session);
void saveJob(const RomSession& session, int job, const AbilityStarts& starts, const JobRecord& record);

// "Job 5 (name)", as messages name a job.
QString jobLabel(int job);

// Captions of the 16 innate flags and names of the 32 equipment restriction bits.
const std::array<QString, 16>& innateFlagCaptions();
const std::array<QString, 32>& equipmentBitNames();

} // namespace vantor
