/*
 * Reads and writes the 22 jobs, each spread over six parallel tables in one stretch of the image.
 * Stats, innate flags, equipment bits and commands are fixed rows read through four static
 * layouts. The ability list lies in a shared entry table, at the running sum of the count bytes of
 * the jobs before it. Loads take the whole stretch, from the count table to the end of the innate
 * table, as one byte array indexed by image offset minus abilityCounts. The starts from
 * abilityStartsFromCounts must be computed first and passed to decodeJob and encodeJob, which
 * locate each list with them; saves build a WriteBatch and never write the count table.
 */
#include "tables/job/job_record.h"

#include "catalogue/name_table.h"
#include "core/editor_error.h"
#include "core/image_write.h"
#include "core/rom_file.h"
#include "core/write_batch.h"

namespace vantor {

namespace {

using namespace jobTables;

// Valid jobs are 0..21. decodeJob, encodeJob, encode and loadJob call this first, so a bad number
// is refused before any offset is computed.
void checkJob(int job)
{
    if (job < 0 || job >= jobCount)
        throw EditorError(QStringLiteral("There is no job %1 (jobs are 0 to %2).").arg(job).arg(jobCount - 1));
}

quint8 at(const QByteArray& tables, qint64 romOffset)
{
    // tables begins at abilityCounts, so an image offset becomes an index by subtracting it: job
    // 1's strength at 0x1156B4 is index 0x3CA.
    return quint8(tables.at(romOffset - abilityCounts));
}

quint8 abilityNumberAt(const QByteArray& tables, qint64 romOffset, int job, const QString& slot)
{
    const quint8 number = at(tables, romOffset);
    // Only numbers 0..160 have a name row; a higher one is refused, naming the job and the slot,
    // such as "ability 3" or "command 2".
    if (number >= abilityNumbers) {
        throw EditorError(QStringLiteral("%1, %2: %3 is not an ability number (0 to %4).")
                              .arg(jobLabel(job), slot).arg(number).arg(abilityNumbers - 1));
    }
    return number;
}

// Both reads check the whole stretch of job tables first, so a short file names them.
QByteArray readJobTables(const RomSession& session, qint64 count)
{
    RomFile file(session);
    // The check covers everything up to jobTables::end even when only the count bytes are wanted,
    // so a short image fails with the same table name whichever load runs.
    requireTable(file, QStringLiteral("job table"), end);
    return file.readBytes(abilityCounts, count);
}

qint64 entryOffset(int entry)
{
    // Entries are three bytes each from abilityEntries, so entry 5 starts at 0x11530F.
    return abilityEntries + 3 * qint64(entry);
}

QStringList captionList(const auto& captions)
{
    return QStringList(captions.begin(), captions.end());
}

} // namespace

QString jobLabel(int job)
{
    const NameTable& names = NameTables::instance().jobNames();
    // A number outside the name table still gets a label, just without a name, so error messages
    // can name bad job numbers too.
    if (job >= 0 && job < names.size())
        return QStringLiteral("Job %1 (%2)").arg(job).arg(names[job]);
    return QStringLiteral("Job %1").arg(job);
}

AbilityStarts abilityStartsFromCounts(const QByteArray& counts)
{
    if (counts.size() < jobCount)
        throw EditorError(QStringLiteral("The ability count table is cut short."));
    AbilityStarts starts{};
    for (int job = 0; job < jobCount; ++job) {
        // Prefix sum: counts 3, 4, 2 give starts 0, 3, 7, 9, and starts[22] is the total. The
        // check runs after each addition, so the message names the first job whose sum passes 255;
        // only the first 22 bytes of counts are read.
        starts[job + 1] = starts[job] + quint8(counts.at(job));
        if (starts[job + 1] > maxEntries) {
            throw EditorError(QStringLiteral("%1: the ability counts of jobs 0 to %2 add up to %3, "
                                             "more than the %4 entries the ability table can index.")
                                  .arg(jobLabel(job)).arg(job).arg(starts[job + 1]).arg(maxEntries));
        }
    }
    return starts;
}

const RecordLayout<JobRecord>& jobStatsLayout()
{
    using R = JobRecord;
    // Each stat is a whole byte, 0..255, at offsets 0..3 of the job's four-byte stats row.
    static const RecordLayout<R> layout{
        layoutNumber("strength", "Strength", 0, 0xFF, 255, &R::strength),
        layoutNumber("agility", "Agility", 1, 0xFF, 255, &R::agility),
        layoutNumber("stamina", "Stamina", 2, 0xFF, 255, &R::stamina),
        layoutNumber("magic", "Magic", 3, 0xFF, 255, &R::magic),
    };
    return layout;
}

const RecordLayout<JobRecord>& jobInnateLayout()
{
    // The two bytes become the 16-bit innateFlags, with one box for each innate caption.
    static const RecordLayout<JobRecord> layout{
        layoutFlagBytes("innateFlags", "Innate Flags", 0, &JobRecord::innateFlags, captionList(innateFlagCaptions()), 2),
    };
    return layout;
}

const RecordLayout<JobRecord>& jobEquipmentLayout()
{
    static const RecordLayout<JobRecord> layout{
        layoutFlagBytes("equipmentFlags", "Equipment Flags", 0, &JobRecord::equipmentFlags,
                        captionList(equipmentBitNames()), 4),
    };
    return layout;
}

const RecordLayout<JobRecord>& jobCommandsLayout()
{
    // The four command bytes become the commands array; each is limited to 0..160 and shown with
    // its ability name.
    static const RecordLayout<JobRecord> layout{
        layoutList("commands", "Commands", 0, abilityNumbers - 1, &JobRecord::commands).naming(&NameTables::abilityNames),
    };
    return layout;
}

JobRecord decodeJob(const QByteArray& tables, int job, const AbilityStarts& starts)
{
    checkJob(job);
    // The stretch from abilityCounts to end is 1274 bytes, and anything shorter is refused before
    // any byte is read.
    if (tables.size() < end - abilityCounts)
        throw EditorError(QStringLiteral("The job tables are cut short."));

    JobRecord record;
    record.abilityCount = at(tables, abilityCounts + job);
    // A count above 7 is refused because the editor has seven ability slots; the count read here
    // decides how many entries are read below.
    if (record.abilityCount > abilitySlots) {
        throw EditorError(QStringLiteral("%1: ability count %2 is more than the %3 ability slots.")
                              .arg(jobLabel(job)).arg(record.abilityCount).arg(abilitySlots));
    }
    // row(table, width) cuts this job's slice of a per-job table: for job 2, row(stats, 4) is the
    // four bytes at stats + 8.
    const auto row = [&](qint64 table, int width) { return tables.mid(table - abilityCounts + width * job, width); };
    decodeLayout(jobStatsLayout(), row(stats, 4), record);

    record.place.firstEntry = starts[job];
    for (int i = 0; i < record.abilityCount; ++i) {
        const qint64 offset = entryOffset(starts[job] + i);
        AbilityEntry entry;
        // Each entry holds a little-endian ABP cost in its first two bytes and the ability number
        // in the third: bytes 0x2C 0x01 give a cost of 300.
        entry.abpCost = quint16(at(tables, offset) | (at(tables, offset + 1) << 8));
        entry.abilityNumber = abilityNumberAt(tables, offset + 2, job, QStringLiteral("ability %1").arg(i + 1));
        record.abilities.push_back(entry);
    }

    decodeLayout(jobInnateLayout(), row(innate, 2), record);
    decodeLayout(jobEquipmentLayout(), row(equipment, 4), record);
    // Each command byte is checked here only to get a message that names the job and the slot. The
    // returned number is dropped, and the layout below does the decoding.
    for (int k = 0; k < 4; ++k)
        abilityNumberAt(tables, commands + 4 * job + k, job, QStringLiteral("command %1").arg(k + 1));
    decodeLayout(jobCommandsLayout(), row(commands, 4), record);
    return record;
}

std::vector<JobRecord> JobRecord::decodeAll(const ImageBytes& image)
{
    // One copy of the whole stretch serves both the starts, taken from its first 22 bytes, and
    // every job's decode.
    const QByteArray tables = image.mid(abilityCounts, end - abilityCounts);
    const AbilityStarts starts = abilityStartsFromCounts(tables.left(jobCount));
    std::vector<JobRecord> jobs;
    jobs.reserve(jobCount);
    for (int job = 0; job < jobCount; ++job)
        jobs.push_back(decodeJob(tables, job, starts));
    return jobs;
}

WriteBatch encodeJob(int job, const AbilityStarts& starts, const JobRecord& record)
{
    checkJob(job);
    // A job's own room is the gap between its start and the next job's start: starts 3 and 7 leave
    // job 1 four entries.
    const int ownEntries = starts[job + 1] - starts[job];
    if (record.abilityCount != int(record.abilities.size()) || record.abilityCount > ownEntries) {
        // The count table changed under the window: writing would overwrite another job's entries.
        throw EditorError(QStringLiteral("%1: %2 abilities do not fit the %3 entries this job had when the "
                                         "window opened; reopen the window.")
                              .arg(jobLabel(job)).arg(int(record.abilities.size())).arg(ownEntries));
    }

    // A list shorter than its room passes the check; entries past its end are not written and keep
    // their old bytes. The copy takes its place from starts, so any place the record carried is
    // ignored.
    JobRecord placed = record;
    placed.place.firstEntry = starts[job];
    WriteBatch batch;
    encode(placed, job, batch);
    return batch;
}

void encode(const JobRecord& record, int job, WriteBatch& batch)
{
    checkJob(job);
    const int first = record.place.firstEntry;
    // first plus the list length must stay within 255 entries: first 250 with 6 abilities is
    // refused.
    if (first < 0 || first + int(record.abilities.size()) > maxEntries)
        throw EditorError(QStringLiteral("%1: abilities from entry %2 on are past the %3 entries of the ability table.")
                              .arg(jobLabel(job)).arg(first).arg(maxEntries));
    encodeLayout(jobStatsLayout(), record, stats + 4 * job, batch);
    // The list is not a row: its entries follow the running count, three bytes each.
    for (int i = 0; i < int(record.abilities.size()); ++i) {
        const qint64 offset = entryOffset(first + i);
        const AbilityEntry& entry = record.abilities[i];
        // The cost goes out as a word over the entry's first two bytes and the number goes into
        // its third byte, the same layout decodeJob reads.
        batch.writeWord(offset, entry.abpCost);
        batch.writeByte(offset + 2, entry.abilityNumber);
    }
    encodeLayout(jobInnateLayout(), record, innate + 2 * job, batch);
    encodeLayout(jobEquipmentLayout(), record, equipment + 4 * job, batch);
    encodeLayout(jobCommandsLayout(), record, commands + 4 * job, batch);
}

AbilityStarts loadAbilityStarts(const RomSession& session)
{
    // Needs only the 22 count bytes, but readJobTables still checks that the whole stretch is
    // present.
    return abilityStartsFromCounts(readJobTables(session, jobCount));
}

JobRecord loadJob(const RomSession& session, int job, const AbilityStarts& starts)
{
    checkJob(job);
    // Reads the whole stretch again for one job. starts must come from the same image, as a
    // loadAbilityStarts call gives, or the list is read from another job's entries.
    return decodeJob(readJobTables(session, end - abilityCounts), job, starts);
}

void saveJob(const RomSession& session, int job, const AbilityStarts& starts, const JobRecord& record)
{
    // The batch is applied under the label "Job n". encodeJob throws before applyBatch is reached
    // when the list no longer fits.
    applyBatch(session, encodeJob(job, starts, record), QStringLiteral("Job %1").arg(job));
}

const std::array<QString, 16>& innateFlagCaptions()
{
    // Entry b is bit b of innateFlags: entries 0..7 are byte 0 and entries 8..15 are byte 1.
    static const std::array<QString, 16> captions = {
        QStringLiteral("Passages"), QStringLiteral("Pitfall"),    QStringLiteral("DmgFloor"),
        QStringLiteral("Dash"),     QStringLiteral("Learning"),   QStringLiteral("Barrier"),
        QStringLiteral("Evade"),    QStringLiteral("Counter"),    QStringLiteral("2-Handed"),
        QStringLiteral("Preemptive"), QStringLiteral("Caution"),  QStringLiteral("Berserk"),
        QStringLiteral("Medicine"), QStringLiteral("Double Grip"), QStringLiteral("Brawl"),
        QStringLiteral("Cover"),
    };
    return captions;
}

const std::array<QString, 32>& equipmentBitNames()
{
    // Entry n is bit n of equipmentFlags, with bits 8k..8k+7 coming from byte k; jobReportBlock
    // prints the entries whose bits are set.
    static const std::array<QString, 32> names = {
        // byte 0
        QStringLiteral("Knife"), QStringLiteral("Ninja Knife"), QStringLiteral("Sword"),
        QStringLiteral("Knight Sword"), QStringLiteral("Spear"), QStringLiteral("Axe"),
        QStringLiteral("Hammer"), QStringLiteral("Katana"),
        // byte 1
        QStringLiteral("Rod"), QStringLiteral("Staff"), QStringLiteral("Cane? (no use)"),
        QStringLiteral("Bow"), QStringLiteral("Harp"), QStringLiteral("Whip"),
        QStringLiteral("Bell"), QStringLiteral("? (no use)"),
        // byte 2
        QStringLiteral("Shield"), QStringLiteral("Helmet"), QStringLiteral("Light Helmet"),
        QStringLiteral("Dancer Gear"), QStringLiteral("Heavy Armor"), QStringLiteral("Special Armor?!"),
        QStringLiteral("Mage Robe"), QStringLiteral("various?!"),
        // byte 3
        QStringLiteral("Gloves"), QStringLiteral("Armlet/Wristlet"), QStringLiteral("Thief Gear"),
        QStringLiteral("Chemist Gear"), QStringLiteral("??? Helmet"), QStringLiteral("? (no use)"),
        QStringLiteral("? (no use)"), QStringLiteral("? (no use)"),
    };
    return names;
}

} // namespace vantor
