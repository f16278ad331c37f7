/*
 * Keeps report builders by name in name order; running one on a session opens the image, lets the
 * builder refuse a file too short for its tables, reads all bytes once and builds the lines from
 * them.
 */
#include "core/report_registry.h"

#include "core/rom_file.h"

namespace vantor {

QStringList ReportBuilder::operator()(const RomSession& session) const
{
    RomFile file(session);
    if (fits)
        fits(file);
    return build(ImageBytes::read(file));
}

void ReportRegistry::add(const QString& name, std::function<QStringList(const ImageBytes&)> builder,
                         std::function<void(const RomFile&)> fits)
{
    // Adding a name already present replaces its builder.
    builders_[name] = ReportBuilder{std::move(builder), std::move(fits)};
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
