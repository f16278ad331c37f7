/*
 * Registers the "party" and "levels" reports. Each pairs a builder over the image with a file
 * check that the table's last byte lies within the file.
 */
#include "core/report_registry.h"
#include "core/rom_file.h"
#include "tables/party/level_report.h"
#include "tables/party/level_table.h"
#include "tables/party/party_record.h"
#include "tables/party/party_report.h"
#include "tables/registration.h"

namespace vantor {

void registerPartyReports(ReportRegistry& reports)
{
    reports.add(QStringLiteral("party"), [](const ImageBytes& image) { return partyReport(image); },
                [](const RomFile& file) {
                    // partyRecordOffset(4) is just past the fourth record: partyTableOffset + 320.
                    requireTable(file, QStringLiteral("party table"), partyRecordOffset(partyMemberCount));
                });
    reports.add(QStringLiteral("levels"), [](const ImageBytes& image) { return levelReport(image); },
                [](const RomFile& file) {
                    // 693 bytes past the experience table start, which is the end of the base MP
                    // table.
                    requireTable(file, QStringLiteral("level table"), experienceTableOffset + levelTablesSize);
                });
}

} // namespace vantor
