/*
 * Builds a per-byte owner map from each project table's own decode. Every byte a record's encode
 * writes is tagged with its table and position first; then short runs between two such bytes of
 * one record are tagged as gaps of that record. placeOf unpacks a tag, fieldOffsets works out a
 * field's offsets on demand and caches them, and the title methods name a place. The file also
 * reads image files and drops a 512-byte copier header.
 */
#include "compare/field_map.h"

#include "core/checksum.h"
#include "core/editor_error.h"
#include "core/rom_file.h"
#include "project/project_tables.h"

#include <QFile>

namespace vantor {

namespace {

// A tag packs the table index from bit 16 up and the position in the low 16 bits; bit 30 marks a
// gap byte. Table 2, position 5 is 0x20005, and as a gap 0x40020005.
constexpr qint32 gapBit = qint32(1) << 30;
// A run of bytes a record's encode leaves out, between two it writes, is still the record's
// when it is this short (reserved bytes inside one record, not the space between tables).
constexpr qint64 longestGap = 16;

} // namespace

FieldMap::FieldMap(const QByteArray& rom) : rom_(rom), owner_(size_t(rom.size()), -1)
{
    const ImageBytes image(rom_);
    for (const std::unique_ptr<ProjectTable>& table : projectTables()) {
        Table entry;
        entry.table = table.get();
        try {
            entry.decoded = table->decode(image);
            entry.recordOffsets = entry.decoded->recordOffsets();
        } catch (const EditorError&) {
            // A table that fails to decode gets no index, so indices in owner_ count only tables
            // that decoded.
            continue;
        }
        const qint32 t = qint32(tables_.size());
        for (size_t p = 0; p < entry.recordOffsets.size(); ++p) {
            for (const qint64 offset : entry.recordOffsets[p]) {
                // The first table to claim a byte keeps it, and offsets outside the image are
                // ignored.
                if (offset >= 0 && offset < rom_.size() && owner_[offset] < 0)
                    owner_[offset] = (t << 16) | qint32(p);
            }
        }
        tables_.push_back(std::move(entry));
    }
    // Gaps second, so a byte another table writes is never taken for a gap.
    for (size_t t = 0; t < tables_.size(); ++t) {
        for (size_t p = 0; p < tables_[t].recordOffsets.size(); ++p) {
            const std::vector<qint64>& offsets = tables_[t].recordOffsets[p];
            for (size_t i = 1; i < offsets.size(); ++i) {
                // Offsets 100 and 110 are 10 apart, so 101 to 109 become gap bytes; offsets 100
                // and 200 are too far apart and the run is left unowned.
                if (offsets[i] - offsets[i - 1] > longestGap)
                    continue;
                for (qint64 gap = offsets[i - 1] + 1; gap < offsets[i]; ++gap) {
                    if (gap < rom_.size() && owner_[gap] < 0)
                        owner_[gap] = gapBit | (qint32(t) << 16) | qint32(p);
                }
            }
        }
    }
}

FieldMap::Place FieldMap::placeOf(qint64 romOffset) const
{
    // An offset outside the image or owned by no table gives the default Place, with table -1.
    if (romOffset < 0 || romOffset >= qint64(owner_.size()) || owner_[romOffset] < 0)
        return {};
    const qint32 owner = owner_[romOffset];
    // The gap bit is cleared before shifting, so it never leaks into the table index; written is
    // true only for bytes without it.
    return {(owner & ~gapBit) >> 16, owner & 0xFFFF, !(owner & gapBit)};
}

const std::vector<qint64>& FieldMap::fieldOffsets(int table, int position, int field) const
{
    const auto key = std::make_tuple(table, position, field);
    auto it = fields_.find(key);
    // Filled lazily; the map is mutable so const callers can fill it, and the returned reference
    // stays valid because std::map entries do not move when others are added.
    if (it == fields_.end())
        it = fields_.emplace(key, tables_[table].decoded->fieldOffsets(position, field)).first;
    return it->second;
}

qint64 FieldMap::recordStart(int table, int position) const
{
    const std::vector<qint64>& offsets = tables_[table].recordOffsets[position];
    // A record with no offsets has no start and gives -1.
    return offsets.empty() ? -1 : offsets.front();
}

QString FieldMap::tableCaption(int table) const
{
    return tables_[table].table->caption();
}

int FieldMap::recordIndex(int table, int position) const
{
    return tables_[table].table->firstIndex() + position;
}

QString FieldMap::recordTitle(int table, int position) const
{
    const int index = recordIndex(table, position);
    QString name;
    try {
        // A recordName that throws is ignored, so the title falls back to the index alone: "12
        // Drip Bat" when named, "12" when not.
        name = tables_[table].table->recordName(index);
    } catch (const EditorError&) {
    }
    return name.isEmpty() ? QString::number(index) : QStringLiteral("%1 %2").arg(index).arg(name);
}

bool isChecksumByte(qint64 romOffset, qint64 romSize)
{
    // True for the bytes from checksumComplementOffset up to checksumOffset + 1, and only when the
    // image reaches past them.
    return romSize >= checksumOffset + 2 && romOffset >= checksumComplementOffset && romOffset < checksumOffset + 2;
}

QByteArray readImageFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EditorError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    // A read can fail after the open succeeded, so the error is checked again here.
    if (file.error() != QFileDevice::NoError)
        throw EditorError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    return bytes;
}

QByteArray withoutCopierHeader(const QByteArray& fileBytes)
{
    // A copier header is 512 bytes; any other odd length is data to compare, not a header.
    return headerOffsetForSize(fileBytes.size()) == 512 ? fileBytes.mid(512) : fileBytes;
}

QByteArray readRomBytes(const QString& path)
{
    return withoutCopierHeader(readImageFile(path));
}

} // namespace vantor
