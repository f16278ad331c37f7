#pragma once

namespace vantor {

class ReportRegistry;
class WindowRegistry;

// Each editor folder adds its reports (for `vantor-cli dump`) and its windows (by the main
// window's menu entry) here. The reports half lives in vantor_core, the windows half in
// vantor_windows.
void registerPartyReports(ReportRegistry& reports);
void registerShopReports(ReportRegistry& reports);
void registerJobReports(ReportRegistry& reports);
void registerItemReports(ReportRegistry& reports);
void registerEnemyReports(ReportRegistry& reports);
void registerEncounterReports(ReportRegistry& reports);
void registerGraphicsReports(ReportRegistry& reports);

void registerPartyWindows(WindowRegistry& windows);
void registerShopWindows(WindowRegistry& windows);
void registerJobWindows(WindowRegistry& windows);
void registerItemWindows(WindowRegistry& windows);
void registerEnemyWindows(WindowRegistry& windows);
void registerEncounterWindows(WindowRegistry& windows);
void registerGraphicsWindows(WindowRegistry& windows);

void registerAllReports(ReportRegistry& reports);
void registerAllWindows(WindowRegistry& windows);

} // namespace vantor
