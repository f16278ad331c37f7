#pragma once

#include <QStringList>

namespace vantor {

// The item report: a header per kind and one name block per item, no record fields.
// 1,038 lines.
QStringList itemReportLines();

} // namespace vantor
