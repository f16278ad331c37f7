#pragma once

#include "core/image_bytes.h"
#include "core/rom_session.h"

#include <QStringList>
#include <functional>
#include <map>

namespace vantor {

// The whole-table reports that `vantor-cli dump` can write: each gives, for an image,
// the lines its window's Dump writes when nothing was edited. A report is a function of the
// image's bytes, which the caller reads once.
struct ReportBuilder {
    std::function<QStringList(const ImageBytes&)> build;

    QStringList operator()(const ImageBytes& image) const { return build(image); }
    QStringList operator()(const RomSession& session) const { return build(ImageBytes::read(session)); }
};

class ReportRegistry {
public:
    void add(const QString& name, std::function<QStringList(const ImageBytes&)> builder);
    const ReportBuilder* find(const QString& name) const;
    QStringList names() const;

private:
    std::map<QString, ReportBuilder> builders_;
};

} // namespace vantor
