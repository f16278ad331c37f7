/*
 * Holds unsaved palettes, keyed by character and palette, so the sprite viewer can draw with them
 * at once. There is a single instance, the direct child of the context's events object. It is
 * found there or created on first use, and set() and clear() emit changed for the pair.
 */
#include "editors/graphics/palette_drafts.h"

namespace vantor {

PaletteDrafts& PaletteDrafts::of(EditorContext& context)
{
    // Creating the object with events as its parent makes Qt delete it along with events.
    auto* drafts = context.events->findChild<PaletteDrafts*>(QString(), Qt::FindDirectChildrenOnly);
    if (!drafts)
        drafts = new PaletteDrafts(context.events.get());
    return *drafts;
}

std::optional<PaletteColours> PaletteDrafts::draft(int character, int palette) const
{
    const auto found = drafts_.find({character, palette});
    if (found == drafts_.end())
        return std::nullopt;
    return found->second;
}

void PaletteDrafts::set(int character, int palette, const PaletteColours& colours)
{
    drafts_[{character, palette}] = colours;
    Q_EMIT changed(character, palette);
}

void PaletteDrafts::clear(int character, int palette)
{
    // erase returns 0 when there was no draft, and then no signal is sent.
    if (drafts_.erase({character, palette}))
        Q_EMIT changed(character, palette);
}

} // namespace vantor
