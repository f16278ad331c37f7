/*
 * A map from ROM offset to byte that records what a window read (remember) and what it saved
 * (update); at() gives nullopt for offsets never recorded.
 */
#include "core/loaded_bytes.h"

#include "core/write_batch.h"

namespace vantor {

void LoadedBytes::remember(qint64 romOffset, const QByteArray& bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes_[romOffset + i] = quint8(bytes[i]);
}

void LoadedBytes::update(const WriteBatch& batch)
{
    // The batch's writes are applied in order, so an offset written twice keeps its last value.
    for (const WriteBatch::Write& write : batch.writes())
        bytes_[write.romOffset] = write.value;
}

std::optional<quint8> LoadedBytes::at(qint64 romOffset) const
{
    const auto found = bytes_.find(romOffset);
    if (found == bytes_.end())
        return std::nullopt;
    return found->second;
}

} // namespace vantor
