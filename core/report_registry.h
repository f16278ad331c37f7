#pragma once

#include "core/rom_session.h"

#include <QStringList>
#include <functional>
#include <map>

namespace vantor {

// The whole-table reports that `vantor-cli dump` can write: each gives, for an image,
// the lines its window's Dump writes when nothing was edited.
using ReportBuilder = std::function<QStringList(const RomSession&)>;

class ReportRegistry {
public:
    void add(const QString& name, ReportBuilder builder);
    const ReportBuilder* find(const QString& name) const;
    QStringList names() const;

private:
    std::map<QString, ReportBuilder> builders_;
};

} // namespace vantor
