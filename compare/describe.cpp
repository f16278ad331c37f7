/*
 * Writes every decoded field of an image as text, walking tables, then records, then fields in
 * their stored order, so equal images give equal text. It then adds the two header checksum words
 * and a CRC-32 over every byte that no table owns and that is not a checksum byte.
 */
#include "compare/describe.h"

#include "compare/field_map.h"
#include "compare/image_diff.h"
#include "core/checksum.h"
#include "core/report.h"

#include <zlib.h>

namespace vantor {

QString describeImage(const QByteArray& rom)
{
    const FieldMap map(rom);
    QString text;
    // Reserves 4 << 20 characters up front so a large description does not keep regrowing.
    text.reserve(4 << 20);
    text += QStringLiteral("Size: %1 bytes\n").arg(rom.size());
    for (int t = 0; t < int(map.tables().size()); ++t) {
        const FieldMap::Table& table = map.tables()[t];
        const std::vector<FieldDescription>& fields = table.table->fields();
        const QString caption = table.table->caption() + QStringLiteral(" / ");
        for (int p = 0; p < table.decoded->recordCount(); ++p) {
            const QString record = caption + map.recordTitle(t, p) + QStringLiteral(" / ");
            for (int f = 0; f < int(fields.size()); ++f) {
                text += record;
                text += fields[f].caption;
                text += QStringLiteral(": ");
                text += valueText(table.decoded->value(p, f), fields[f].valueName);
                text += QLatin1Char('\n');
            }
        }
    }
    if (rom.size() >= checksumOffset + 2) {
        // Words are read low byte first: bytes 0x34 then 0x12 give 0x1234.
        const auto word = [&](qint64 offset) { return quint8(rom[offset]) | (quint8(rom[offset + 1]) << 8); };
        text += QStringLiteral("Header checksum: 0x%1, complement 0x%2\n")
                    .arg(paddedHex(word(checksumOffset), 4), paddedHex(word(checksumComplementOffset), 4));
    }
    QByteArray outside;
    outside.reserve(rom.size());
    for (qint64 i = 0; i < rom.size(); ++i) {
        // Checksum bytes are left out here so that a checksum change shows only in the checksum
        // line, not also in this CRC.
        if (!map.placeOf(i).isKnown() && !isChecksumByte(i, rom.size()))
            outside.append(rom[i]);
    }
    // crc32(0, nullptr, 0) gives zlib's starting value, which the second call extends over the
    // collected bytes.
    const uLong crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(outside.constData()), uInt(outside.size()));
    text += QStringLiteral("Outside every table: %1 bytes, CRC-32 %2\n").arg(outside.size()).arg(paddedHex(qint64(crc), 8));
    return text;
}

} // namespace vantor
