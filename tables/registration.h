#pragma once

namespace vantor {

class ReportRegistry;

// Each kind adds its reports (for `vantor-cli dump` and the windows' Dump) here.
void registerPartyReports(ReportRegistry& reports);
void registerShopReports(ReportRegistry& reports);
void registerJobReports(ReportRegistry& reports);
void registerItemReports(ReportRegistry& reports);
void registerEnemyReports(ReportRegistry& reports);
void registerEncounterReports(ReportRegistry& reports);
void registerGraphicsReports(ReportRegistry& reports);
void registerAllReports(ReportRegistry& reports);

} // namespace vantor
