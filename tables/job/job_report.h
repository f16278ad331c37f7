#pragma once

#include "core/rom_session.h"
#include "tables/job/job_record.h"

#include <QStringList>

namespace vantor {

// One job's block of the job report, from what the window shows for that job.
QStringList jobReportBlock(const QString& jobName, const JobRecord& record);

// All 22 jobs, each read as picking it in the window reads it: the window's Dump, unedited.
QStringList jobReport(const ImageBytes& image);
// Reads the image once.
QStringList jobReport(const RomSession& session);

} // namespace vantor
