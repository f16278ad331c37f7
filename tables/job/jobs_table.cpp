/*
 * Registers the jobs as a JSON project table. The four fixed-row layouts give plain fields, and
 * the ability list is a structured field read by abilitiesJson and written by writeAbilities.
 * Saving goes through encodeJobs, which compares each job's list length with the image's count
 * bytes. When every length is equal, only changed jobs are written in place; any length change
 * rewrites the counts and lays every list out again.
 */
#include "project/project_tables.h"

#include "catalogue/name_table.h"
#include "tables/job/job_record.h"
#include "project/record_table.h"

#include <QJsonObject>

namespace vantor {

namespace {

using namespace jobTables;

QJsonValue abilitiesJson(const JobRecord& job)
{
    // Each entry becomes an object with abilityNumber and abpCost, kept in learning order.
    QJsonArray list;
    for (const AbilityEntry& entry : job.abilities)
        list.append(QJsonObject{{QStringLiteral("abilityNumber"), entry.abilityNumber},
                                {QStringLiteral("abpCost"), entry.abpCost}});
    return list;
}

// An entry the list already had keeps what the file leaves out; a new one needs both values.
void writeAbilities(JobRecord& job, const QJsonValue& value)
{
    const QJsonArray list = listValue(value);
    // More than seven abilities are refused before any entry is read.
    if (list.size() > abilitySlots)
        throw FieldError(QStringLiteral("%1 abilities, but a job has %2 ability slots").arg(list.size()).arg(abilitySlots));
    // The number limit comes from the ability name table's size, so every number accepted has a
    // name row.
    const qint64 lastAbility = NameTables::instance().abilityNames().size() - 1;
    std::vector<AbilityEntry> entries;
    for (qsizetype k = 0; k < list.size(); ++k) {
        entries.push_back(atElement(k, [&] {
            if (!list[k].isObject())
                throw FieldError(QStringLiteral("%1 is not an ability (an object with abpCost and abilityNumber)")
                                     .arg(describeJson(list[k])));
            const QJsonObject object = list[k].toObject();
            // Position k is new only when the job had k or fewer entries. An existing entry starts
            // from its current values, so {"abpCost": 50} alone changes only the cost.
            const bool isNew = k >= qsizetype(job.abilities.size());
            AbilityEntry entry = isNew ? AbilityEntry{} : job.abilities[k];
            for (auto it = object.begin(); it != object.end(); ++it) {
                const auto value = [&](qint64 maximum) {
                    try {
                        return numberInRange(it.value(), 0, maximum);
                    } catch (const FieldError& error) {
                        throw FieldError(it.key() + QStringLiteral(": ") + error.message());
                    }
                };
                if (it.key() == QLatin1String("abpCost"))
                    entry.abpCost = quint16(value(0xFFFF));
                else if (it.key() == QLatin1String("abilityNumber"))
                    entry.abilityNumber = quint8(value(lastAbility));
                else
                    throw FieldError(QStringLiteral("'%1' is not a field").arg(it.key()));
            }
            // Checked after the loop, so an unknown key or a bad value is reported first.
            if (isNew && !(object.contains(QLatin1String("abpCost")) && object.contains(QLatin1String("abilityNumber"))))
                throw FieldError(QStringLiteral("a new ability needs both abpCost and abilityNumber"));
            return entry;
        }));
    }
    // The count follows the new list, which keeps abilityCount equal to the list size as encodeJob
    // requires.
    job.abilities = entries;
    job.abilityCount = quint8(entries.size());
}

// The window never writes the count table, so an ability list of the image's length is written
// in place. A list of another length moves the lists after it: the counts are then written
// too, and every job's list is laid out again back to back in job order, as the game finds them
// by the running count. The lists must then fit the 255 entries an 8-bit running count reaches.
std::map<int, WriteBatch> encodeJobs(const std::vector<JobRecord>& jobs, const std::vector<bool>& changed,
                                     const ImageBytes& image)
{
    // The image's own 22 count bytes, not the records, decide whether a list changed length.
    const QByteArray counts = image.mid(abilityCounts, jobCount);
    std::map<int, WriteBatch> batches;
    int total = 0;
    bool countsChange = false;
    for (int j = 0; j < jobCount; ++j) {
        total += int(jobs[j].abilities.size());
        countsChange = countsChange || jobs[j].abilities.size() != size_t(quint8(counts[j]));
    }
    // When no length changed, the old starts still hold, and only the jobs flagged in changed are
    // encoded, each by encodeJob in place.
    if (!countsChange) {
        const AbilityStarts starts = abilityStartsFromCounts(counts);
        for (int j = 0; j < jobCount; ++j) {
            if (changed[j])
                batches[j] = encodeJob(j, starts, jobs[j]);
        }
        return batches;
    }
    if (total > maxEntries) {
        throw EditorError(QStringLiteral("the ability lists add up to %1 abilities, more than the %2 the ability table "
                                         "can hold").arg(total).arg(maxEntries));
    }
    // Lists are packed in job order: lengths 3, 5, 2 give starts 0, 3, 8, 10.
    AbilityStarts starts{};
    for (int j = 0; j < jobCount; ++j)
        starts[j + 1] = starts[j] + int(jobs[j].abilities.size());
    // Every job gets a batch here, changed or not, because a shift moves the lists after it. Each
    // batch holds the job's new count byte followed by its full encode at the new start.
    for (int j = 0; j < jobCount; ++j) {
        WriteBatch& batch = batches[j];
        batch.writeByte(abilityCounts + j, quint8(jobs[j].abilities.size()));
        batch.append(encodeJob(j, starts, jobs[j]));
    }
    return batches;
}

} // namespace

std::unique_ptr<ProjectTable> jobsTable()
{
    using R = JobRecord;
    RecordTableDefinition<R> definition;
    definition.name = QStringLiteral("jobs");
    definition.recordName = [](int job) { return NameTables::instance().jobNames()[job]; };
    // Appends a layout's fields to the definition in order, so the calls below put abilities
    // between the stats and the innate flags.
    const auto add = [&](const RecordLayout<R>& layout) {
        for (Field<R>& field : layoutFields(layout))
            definition.fields.push_back(std::move(field));
    };
    add(jobStatsLayout());
    definition.fields.push_back(structuredField<R>("abilities", abilitiesJson, writeAbilities));
    add(jobInnateLayout());
    add(jobEquipmentLayout());
    add(jobCommandsLayout());
    definition.decode = &R::decodeAll;
    definition.encode = encodeJobs;
    return std::make_unique<RecordTable<R>>(std::move(definition));
}

} // namespace vantor
