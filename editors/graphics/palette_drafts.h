#pragma once

#include "core/editor_context.h"
#include "tables/graphics/character_palettes.h"

#include <QObject>
#include <map>
#include <optional>
#include <utility>

namespace vantor {

// Colours chosen in the palette viewer and not saved yet, so the sprite viewer can draw with
// them at once. One set per open image, kept beside its news of writes.
class PaletteDrafts : public QObject {
    Q_OBJECT

public:
    static PaletteDrafts& of(EditorContext& context);

    std::optional<PaletteColours> draft(int character, int palette) const;
    void set(int character, int palette, const PaletteColours& colours);
    void clear(int character, int palette);

Q_SIGNALS:
    void changed(int character, int palette);

private:
    using QObject::QObject;

    std::map<std::pair<int, int>, PaletteColours> drafts_;
};

} // namespace vantor
