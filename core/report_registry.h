#pragma once

#include "core/image_bytes.h"
#include "core/rom_session.h"

#include <QStringList>
#include <functional>
#include <map>

namespace vantor {

class RomFile;

// The whole-table reports that `vantor-cli dump` can write: each gives, for an image,
// the lines its window's Dump writes when nothing was edited. A report is a function of the
// image's bytes, which the caller reads once.
struct ReportBuilder {
    std::function<QStringList(const ImageBytes&)> build;
    // Refuses a file too short for the report's tables, naming the table as its own reader
    // does, before anything is read.
    std::function<void(const RomFile&)> fits;

    QStringList operator()(const ImageBytes& image) const { return build(image); }
    // Opens the file once: the tables checked, then the whole image read in one piece.
    QStringList operator()(const RomSession& session) const;
};

class ReportRegistry {
public:
    void add(const QString& name, std::function<QStringList(const ImageBytes&)> builder,
             std::function<void(const RomFile&)> fits = {});
    const ReportBuilder* find(const QString& name) const;
    QStringList names() const;

private:
    std::map<QString, ReportBuilder> builders_;
};

} // namespace vantor
