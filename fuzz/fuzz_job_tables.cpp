// The six job tables: damaged counts and numbers are refused with a message, and an
// unchanged save of a job that loads shows the values it loaded.
#include "core/editor_error.h"
#include "core/write_batch.h"
#include "tables/job/job_record.h"
#include "fuzz_input.h"

using namespace vantor;
using namespace vantor::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const int job = input.byte() % jobTables::jobCount;
    const QByteArray tables = input.bytes(jobTables::end - jobTables::abilityCounts);
    try {
        const AbilityStarts starts = abilityStartsFromCounts(tables.left(jobTables::jobCount));
        const JobRecord record = decodeJob(tables, job, starts);
        const QByteArray saved = appliedTo(tables, jobTables::abilityCounts, encodeJob(job, starts, record));
        require(abilityStartsFromCounts(saved.left(jobTables::jobCount)) == starts, "a job save keeps the counts");
        require(decodeJob(saved, job, starts) == record, "an unchanged job save shows the values it loaded");
    } catch (const EditorError&) {
        // A damaged table is refused; that is the behaviour wanted.
    }
    return 0;
}
