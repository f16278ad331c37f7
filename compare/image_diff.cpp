/*
 * Compares two images byte by byte and places each differing byte in one entry: the header
 * checksum, a changed field of a record, a record byte that no field claims, a run of bytes
 * outside every table, or the tail past the shorter image. The public diff functions only build
 * the old and new byte arrays and hand them to diffWith, which takes the table layout from the
 * FieldMap, decodes each touched table at most once per image, and words values through valueText
 * and changeText. Entries come out with the checksum first, then records in table and position
 * order, then outside runs, then tails. formatDiff writes that list as plain lines, Markdown or
 * JSON.
 */
#include "compare/image_diff.h"

#include "compare/field_map.h"
#include "core/checksum.h"
#include "core/editor_error.h"
#include "core/report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <map>
#include <set>

namespace vantor {

namespace {

// Separates old and new in every change text, matching the "100 → 200" form.
const QString arrow = QStringLiteral(" \u2192 ");
// Put before the name of a flag that was cleared, as in "−Blind", while a set flag gets '+'.
const QChar minus(0x2212);

// Bytes outside every table that lie this close together are listed as one range.
constexpr qint64 rangeJoin = 16;

// True for an array whose elements are each a string or an array of strings only, so ["Poison",
// ["bit 0", "Blind"]] passes and [1, 2] does not; an empty array also passes.
bool isFlagList(const QJsonValue& value)
{
    if (!value.isArray())
        return false;
    for (const QJsonValue element : value.toArray()) {
        if (element.isString())
            continue;
        if (!element.isArray())
            return false;
        for (const QJsonValue inner : element.toArray()) {
            if (!inner.isString())
                return false;
        }
    }
    return true;
}

// The flags of a flag list, those of a byte list named by their byte where the name does not
// tell them apart ("byte 1 bit 3").
QStringList flagNames(const QJsonValue& value)
{
    QStringList names;
    const QJsonArray list = value.toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].isString()) {
            names << list[i].toString();
            continue;
        }
        for (const QJsonValue inner : list[i].toArray()) {
            const QString name = inner.toString();
            // The byte number is the inner list's index in the outer list, with plain strings
            // counted too, so ["Poison", ["bit 3"]] gives "Poison, byte 1 bit 3".
            names << (name.startsWith(QLatin1String("bit ")) ? QStringLiteral("byte %1 %2").arg(i).arg(name) : name);
        }
    }
    return names;
}

bool isHexBytes(const QString& text)
{
    // Only uppercase two-digit pairs joined by single spaces match; lowercase or a missing space
    // makes changeText fall back to whole values.
    static const QRegularExpression hexBytes(QStringLiteral("^([0-9A-F]{2}( [0-9A-F]{2})*)?$"));
    return hexBytes.match(text).hasMatch();
}

// Offsets are moved into the entry; count is the number of differing bytes, which can be fewer
// than the span first..last.
void addRange(std::vector<DiffEntry>& entries, DiffEntry::Kind kind, std::vector<qint64> offsets, qint64 first,
              qint64 last, qint64 count)
{
    DiffEntry entry;
    entry.kind = kind;
    entry.change = (first == last ? offsetText(first) : offsetText(first) + QStringLiteral("..") + offsetText(last))
                   + QStringLiteral(", ") + countOf(count, "byte", "bytes");
    entry.offsets = std::move(offsets);
    entries.push_back(std::move(entry));
}

// Declared ahead so the public functions below can call it; its body follows them in this same
// unnamed namespace.
ImageDiff diffWith(const FieldMap& map, const QByteArray& oldRom, bool oldIsMapRom, const QByteArray& newRom);

} // namespace

// Record kinds join three captions with " / "; every other kind has a fixed label, and the final
// return only serves a value outside the enum.
QString DiffEntry::place() const
{
    switch (kind) {
    case Kind::Field:
    case Kind::RecordByte:
        return tableCaption + QStringLiteral(" / ") + recordTitle + QStringLiteral(" / ") + caption;
    case Kind::Checksum:
        return QStringLiteral("Header checksum");
    case Kind::Outside:
        return QStringLiteral("Outside every table");
    case Kind::OnlyInOld:
        return QStringLiteral("Only in the first image");
    case Kind::OnlyInNew:
        return QStringLiteral("Only in the second image");
    }
    return {};
}

// Numbers are read as integers and given a name when valueName returns one: 37 becomes "37
// Cinderwick Rod". Nested lists and objects are wrapped in brackets. The members of an object are
// written without valueName, and null or undefined values become "nothing".
QString valueText(const QJsonValue& value, const std::function<QString(qint64)>& valueName)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("yes") : QStringLiteral("no");
    case QJsonValue::Double: {
        const qint64 number = value.toInteger();
        const QString name = valueName ? valueName(number) : QString();
        return name.isEmpty() ? QString::number(number) : QStringLiteral("%1 %2").arg(number).arg(name);
    }
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Array: {
        if (isFlagList(value)) {
            const QStringList names = flagNames(value);
            return names.isEmpty() ? QStringLiteral("none") : names.join(QStringLiteral(", "));
        }
        QStringList parts;
        for (const QJsonValue element : value.toArray()) {
            parts << (element.isArray() || element.isObject() ? QStringLiteral("(%1)").arg(valueText(element, valueName))
                                                              : valueText(element, valueName));
        }
        return parts.join(QStringLiteral(", "));
    }
    case QJsonValue::Object: {
        QStringList parts;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            parts << it.key() + QLatin1Char(' ') + valueText(it.value());
        return parts.join(QStringLiteral(", "));
    }
    default:
        return QStringLiteral("nothing");
    }
}

// Cases are tried in order: flag lists, hex byte strings, equal-length arrays, then the whole of
// both values. Flag lists skip the first case when both are empty, and fall through to the later
// cases when every name is in both, for instance when only the order changed.
QString changeText(const QJsonValue& before, const QJsonValue& after, const std::function<QString(qint64)>& valueName)
{
    if (isFlagList(before) && isFlagList(after) && !(before.toArray().isEmpty() && after.toArray().isEmpty())) {
        const QStringList old = flagNames(before), now = flagNames(after);
        QStringList parts;
        // Set flags are listed before cleared ones: ["Poison"] to ["Blind"] gives "+Blind
        // −Poison".
        for (const QString& name : now) {
            if (!old.contains(name))
                parts << QLatin1Char('+') + name;
        }
        for (const QString& name : old) {
            if (!now.contains(name))
                parts << minus + name;
        }
        if (!parts.isEmpty())
            return parts.join(QLatin1Char(' '));
    }
    if (before.isString() && after.isString() && isHexBytes(before.toString()) && isHexBytes(after.toString())) {
        // fromHex skips the separating spaces, so "0A 0B" becomes two bytes.
        const QByteArray old = QByteArray::fromHex(before.toString().toLatin1());
        const QByteArray now = QByteArray::fromHex(after.toString().toLatin1());
        QStringList parts;
        // Only the common length is compared byte by byte; a length change is added once: "0A 0B"
        // to "0A 0C 01" gives "byte 1: 0B → 0C, length 2 → 3".
        for (qsizetype i = 0; i < std::min(old.size(), now.size()); ++i) {
            if (old[i] != now[i])
                parts << QStringLiteral("byte %1: %2").arg(i).arg(paddedHex(quint8(old[i]), 2) + arrow + paddedHex(quint8(now[i]), 2));
        }
        if (old.size() != now.size())
            parts << QStringLiteral("length %1").arg(old.size()) + arrow + QString::number(now.size());
        return parts.join(QStringLiteral(", "));
    }
    if (before.isArray() && after.isArray() && before.toArray().size() == after.toArray().size()) {
        const QJsonArray old = before.toArray(), now = after.toArray();
        QStringList parts;
        // An element that is itself a list (a colour, a position) in brackets: "(31, 0, 0)".
        const auto element = [&](const QJsonValue& value) {
            const QString text = valueText(value, valueName);
            return value.isArray() || value.isObject() ? QStringLiteral("(%1)").arg(text) : text;
        };
        for (qsizetype i = 0; i < old.size(); ++i) {
            if (old[i] != now[i])
                parts << QStringLiteral("[%1] ").arg(i) + element(old[i]) + arrow + element(now[i]);
        }
        return parts.join(QStringLiteral(", "));
    }
    return valueText(before, valueName) + arrow + valueText(after, valueName);
}

ImageDiff diffImages(const QByteArray& oldRom, const QByteArray& newRom)
{
    // The map, and with it the old values, covers only the bytes both images have, so every table
    // is decoded over the same range in both.
    const FieldMap map(oldRom.left(std::min(oldRom.size(), newRom.size())));
    ImageDiff diff = diffImages(map, newRom);
    // diffWith saw the cut-down copy, so the old image's real size is put back here.
    diff.oldSize = oldRom.size();
    // Appended after diffWith's entries, so this tail is always the last entry: a 0x200000-byte
    // old image against a 0x180000-byte new one gives 0x180000..0x1FFFFF, 0x80000 bytes.
    if (oldRom.size() > newRom.size()) {
        addRange(diff.entries, DiffEntry::Kind::OnlyInOld, {}, newRom.size(), oldRom.size() - 1, oldRom.size() - newRom.size());
    }
    return diff;
}

ImageDiff diffImages(const FieldMap& map, const QByteArray& newRom)
{
    // Passing true lets diffWith reuse the tables the map has already decoded instead of decoding
    // the old image again.
    return diffWith(map, map.rom(), true, newRom);
}

ImageDiff diffChanges(const FieldMap& map, const std::vector<HistoryByte>& bytes)
{
    // Both copies start from the map's image. Each history byte puts its old value into one copy
    // and its new value into the other, so the last byte listed for an offset wins in both.
    // Offsets outside the image are dropped.
    QByteArray oldRom = map.rom(), newRom = map.rom();
    for (const HistoryByte& byte : bytes) {
        if (byte.romOffset >= 0 && byte.romOffset < oldRom.size()) {
            oldRom[byte.romOffset] = char(byte.oldValue);
            newRom[byte.romOffset] = char(byte.newValue);
        }
    }
    // False because the old copy may differ from the map's image, so its tables must be decoded
    // from it.
    return diffWith(map, oldRom, false, newRom);
}

namespace {

// `map` gives the layout; the old values come from it when `oldIsMapRom`, else from `oldRom`.
ImageDiff diffWith(const FieldMap& map, const QByteArray& oldRom, bool oldIsMapRom, const QByteArray& newRom)
{
    ImageDiff diff;
    diff.oldSize = oldRom.size();
    diff.newSize = newRom.size();
    const qint64 common = std::min(oldRom.size(), newRom.size());

    // The differing bytes, found a block at a time.
    std::vector<qint64> changed;
    // A memcmp over each 4096-byte block skips equal blocks quickly; only a differing block is
    // walked byte by byte, which keeps changed in ascending order. Bytes past the common length
    // are left to the tail entries.
    constexpr qint64 block = 4096;
    for (qint64 start = 0; start < common; start += block) {
        const qint64 length = std::min(block, common - start);
        if (std::memcmp(oldRom.constData() + start, newRom.constData() + start, size_t(length)) == 0)
            continue;
        for (qint64 i = start; i < start + length; ++i) {
            if (oldRom[i] != newRom[i])
                changed.push_back(i);
        }
    }

    std::vector<qint64> checksumBytes, outside;
    // Keyed by table and position, so the std::map visits records in table order and then record
    // order, which fixes the order of record entries.
    std::map<std::pair<int, int>, std::vector<qint64>> records;
    for (const qint64 offset : changed) {
        // Checksum bytes are taken before the table lookup, so they always land in the single
        // checksum entry even if a table covers them.
        if (isChecksumByte(offset, common)) {
            checksumBytes.push_back(offset);
            continue;
        }
        const FieldMap::Place place = map.placeOf(offset);
        if (place.isKnown())
            records[{place.table, place.position}].push_back(offset);
        else
            outside.push_back(offset);
    }

    if (!checksumBytes.empty()) {
        const auto word = [](const QByteArray& rom) {
            // Little-endian: stored bytes 34 12 read as 0x1234.
            return qint64(quint8(rom[checksumOffset]) | (quint8(rom[checksumOffset + 1]) << 8));
        };
        DiffEntry entry;
        entry.kind = DiffEntry::Kind::Checksum;
        entry.oldValue = word(oldRom);
        entry.newValue = word(newRom);
        const auto hex4 = [](qint64 value) { return QStringLiteral("0x") + paddedHex(value, 4); };
        entry.oldText = hex4(word(oldRom));
        entry.newText = hex4(word(newRom));
        entry.change = entry.oldText + arrow + entry.newText;
        entry.offsets = checksumBytes;
        diff.entries.push_back(std::move(entry));
    }

    // The images' tables, decoded once each where a record of theirs changed.
    const ImageBytes newImage(newRom.left(common)), oldImage(oldIsMapRom ? QByteArray() : oldRom.left(common));
    std::map<int, std::unique_ptr<DecodedTable>> newTables, oldTables;
    for (const auto& [key, offsets] : records) {
        const auto [t, position] = key;
        const FieldMap::Table& table = map.tables()[t];
        // Each table is decoded lazily, the first time one of its records changed. A failed decode
        // is stored as null so it is not retried, and that table's records then fall back to byte
        // entries.
        if (!newTables.count(t)) {
            try {
                newTables[t] = table.table->decode(newImage);
            } catch (const EditorError&) {
                newTables[t] = nullptr;
            }
        }
        const DecodedTable* now = newTables[t].get();
        if (!oldIsMapRom && !oldTables.count(t)) {
            try {
                oldTables[t] = table.table->decode(oldImage);
            } catch (const EditorError&) {
                oldTables[t] = nullptr;
            }
        }
        const DecodedTable* was = oldIsMapRom ? table.decoded.get() : oldTables[t].get();
        DiffEntry base;
        base.table = table.table->name();
        base.tableCaption = table.table->caption();
        base.record = map.recordIndex(t, position);
        base.recordTitle = map.recordTitle(t, position);

        std::set<qint64> left(offsets.begin(), offsets.end());
        // Fields are compared only when both decodes exist and hold this position; otherwise every
        // changed byte of the record becomes a RecordByte entry below.
        if (now && was && position < now->recordCount() && position < was->recordCount()) {
            const std::vector<FieldDescription>& fields = table.table->fields();
            for (int f = 0; f < int(fields.size()); ++f) {
                const QJsonValue before = was->value(position, f);
                const QJsonValue after = now->value(position, f);
                if (before == after)
                    continue;
                DiffEntry entry = base;
                entry.kind = DiffEntry::Kind::Field;
                entry.field = fields[f].key;
                entry.caption = fields[f].caption;
                entry.oldValue = before;
                entry.newValue = after;
                entry.change = changeText(before, after, fields[f].valueName);
                entry.oldText = valueText(before, fields[f].valueName);
                entry.newText = valueText(after, fields[f].valueName);
                // A field claims only the changed offsets still in left and erases them, so a byte
                // shared by two fields goes to the first one and each byte ends up in one entry. A
                // changed field may therefore carry no offsets at all.
                for (const qint64 offset : map.fieldOffsets(t, position, f)) {
                    if (left.erase(offset))
                        entry.offsets.push_back(offset);
                }
                diff.entries.push_back(std::move(entry));
            }
        }
        // Unclaimed bytes are named by their distance from the record's start, printed in decimal:
        // offset 0x1F0030 in a record starting at 0x1F0012 gives "byte 30".
        const qint64 start = map.recordStart(t, position);
        for (const qint64 offset : left) {
            DiffEntry entry = base;
            entry.kind = DiffEntry::Kind::RecordByte;
            entry.field = entry.caption = QStringLiteral("byte %1").arg(offset - start);
            entry.oldValue = qint64(quint8(oldRom[offset]));
            entry.newValue = qint64(quint8(newRom[offset]));
            entry.oldText = paddedHex(quint8(oldRom[offset]), 2);
            entry.newText = paddedHex(quint8(newRom[offset]), 2);
            entry.change = entry.oldText + arrow + entry.newText;
            entry.offsets = {offset};
            diff.entries.push_back(std::move(entry));
        }
    }

    // Sorted outside offsets at most rangeJoin apart share a range: 0x100, 0x10C and 0x130 give
    // one range of 2 bytes at 0x100..0x10C and one of 1 byte at 0x130.
    for (size_t i = 0; i < outside.size();) {
        size_t j = i + 1;
        while (j < outside.size() && outside[j] - outside[j - 1] <= rangeJoin)
            ++j;
        addRange(diff.entries, DiffEntry::Kind::Outside, std::vector<qint64>(outside.begin() + i, outside.begin() + j),
                 outside[i], outside[j - 1], qint64(j - i));
        i = j;
    }
    if (newRom.size() > oldRom.size())
        addRange(diff.entries, DiffEntry::Kind::OnlyInNew, {}, oldRom.size(), newRom.size() - 1, newRom.size() - oldRom.size());
    return diff;
}

} // namespace

// Text gives one text() line per entry. Markdown starts a heading whenever the table caption, or
// the place for other kinds, differs from the previous entry's, so it relies on entries already
// being grouped in diffWith's order. JSON writes one object per entry plus the sizes.
QString formatDiff(const ImageDiff& diff, DiffFormat format)
{
    QString text;
    switch (format) {
    case DiffFormat::Text:
        for (const DiffEntry& entry : diff.entries)
            text += entry.text() + QLatin1Char('\n');
        break;
    case DiffFormat::Markdown: {
        QString table, record;
        for (const DiffEntry& entry : diff.entries) {
            const bool inRecord = entry.kind == DiffEntry::Kind::Field || entry.kind == DiffEntry::Kind::RecordByte;
            const QString heading = inRecord ? entry.tableCaption : entry.place();
            if (heading != table) {
                text += QStringLiteral("\n## %1\n").arg(heading) + (inRecord ? QString() : QStringLiteral("\n"));
                table = heading;
                // A new table section clears the record, so a record title repeated in the next
                // table still gets its own heading.
                record.clear();
            }
            if (inRecord && entry.recordTitle != record) {
                text += QStringLiteral("\n### %1\n\n").arg(entry.recordTitle);
                record = entry.recordTitle;
            }
            text += QStringLiteral("- %1\n").arg(inRecord ? entry.caption + QStringLiteral(": ") + entry.change : entry.change);
        }
        // The title is put in front only after the body is built, because it depends on whether
        // there were any entries.
        text = (diff.isEqual() ? QStringLiteral("# No differences\n") : QStringLiteral("# Differences\n")) + text;
        break;
    }
    case DiffFormat::Json: {
        // Indexed by int(entry.kind), so the names must follow the enum's declaration order.
        static const char* kinds[] = {"field", "recordByte", "checksum", "outside", "onlyInFirst", "onlyInSecond"};
        QJsonArray changes;
        for (const DiffEntry& entry : diff.entries) {
            QJsonObject object{{QStringLiteral("kind"), QLatin1String(kinds[int(entry.kind)])},
                               {QStringLiteral("text"), entry.text()}};
            // Only record entries set table, so other kinds carry no record fields.
            if (!entry.table.isEmpty()) {
                object.insert(QStringLiteral("table"), entry.table);
                object.insert(QStringLiteral("record"), entry.record);
                object.insert(QStringLiteral("recordTitle"), entry.recordTitle);
                object.insert(QStringLiteral("field"), entry.field);
                object.insert(QStringLiteral("caption"), entry.caption);
            }
            // Outside and tail entries never set their values and so leave out old and new;
            // checksum entries include them.
            if (!entry.oldValue.isUndefined()) {
                object.insert(QStringLiteral("old"), entry.oldValue);
                object.insert(QStringLiteral("new"), entry.newValue);
            }
            QJsonArray offsets;
            for (const qint64 offset : entry.offsets)
                offsets.append(offset);
            object.insert(QStringLiteral("offsets"), offsets);
            changes.append(object);
        }
        const QJsonObject root{{QStringLiteral("equal"), diff.isEqual()},
                               {QStringLiteral("firstSize"), diff.oldSize},
                               {QStringLiteral("secondSize"), diff.newSize},
                               {QStringLiteral("changes"), changes}};
        text = QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
        break;
    }
    }
    return text;
}

} // namespace vantor
