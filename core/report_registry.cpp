#include "core/report_registry.h"

namespace vantor {

void ReportRegistry::add(const QString& name, std::function<QStringList(const ImageBytes&)> builder)
{
    builders_[name] = ReportBuilder{std::move(builder)};
}

const ReportBuilder* ReportRegistry::find(const QString& name) const
{
    const auto found = builders_.find(name);
    return found == builders_.end() ? nullptr : &found->second;
}

QStringList ReportRegistry::names() const
{
    QStringList all;
    for (const auto& [name, builder] : builders_)
        all << name;
    return all;
}

} // namespace vantor
