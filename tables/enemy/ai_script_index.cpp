/*
 * Finds where each AI script begins by walking the script area for 0xFF terminators, then reads,
 * writes and shows scripts through that index. scanAiScripts fills entries 1, 2, ... in order,
 * each one the start of the next script, and stops at the first script it cannot end, which it
 * marks as cut. scriptLength, decodeAll and readAiScript all take a script as the span between two
 * consecutive entries, so they depend on that chain having no gaps.
 */
#include "tables/enemy/ai_script_index.h"

#include "core/editor_error.h"
#include "core/image_bytes.h"
#include "core/rom_file.h"
#include "core/write_batch.h"

namespace vantor {

qint64 AiScriptIndex::entry(int k) const
{
    return k >= 1 && k <= lastEntry ? entries_[k] : 0;
}

void AiScriptIndex::setEntry(int k, qint64 romOffset)
{
    if (k >= 1 && k <= lastEntry)
        entries_[k] = romOffset;
}

qint64 AiScriptIndex::scriptLength(int k) const
{
    // An entry the scan never reached is 0, so a missing entry k + 1 makes the difference negative
    // and the length clamps to 0.
    return qMax<qint64>(0, entry(k + 1) - entry(k));
}

AiScriptIndex scanAiScripts(const QByteArray& bytes)
{
    // Bytes at or past aiScriptScanLimit are dropped up front. The limit is therefore the scan
    // limit or the end of the given bytes, whichever comes first.
    const QByteArray area = bytes.left(aiScriptScanLimit - aiScriptAreaStart);
    const qint64 limit = aiScriptAreaStart + area.size();
    const auto byteAt = [&](qint64 offset) { return quint8(area[offset - aiScriptAreaStart]); };
    // The first 0xFF at or after `from`, or the limit when there is none.
    const auto terminatorFrom = [&](qint64 from) {
        const qsizetype found = from < limit ? area.indexOf(char(0xFF), from - aiScriptAreaStart) : -1;
        return found < 0 ? limit : aiScriptAreaStart + found;
    };

    AiScriptIndex index;
    index.setEntry(1, aiScriptAreaStart);
    qint64 start = aiScriptAreaStart;
    // Entry 370 is never set. The scan also stops once a script would start at or past
    // aiScriptAreaEnd or the limit.
    for (int k = 2; start < aiScriptAreaEnd && k < AiScriptIndex::lastEntry && start < limit; ++k) {
        qint64 next = limit;
        bool cut = true;
        // A 0xFF second byte ends a two-byte script, so 05 FF gives next = start + 2. Otherwise 05
        // 10 FF 20 FF gives first = start + 2, second = start + 4 and next = start + 5.
        if (start + 1 < limit && byteAt(start + 1) == 0xFF) {
            next = start + 2;
            cut = false;
        } else {
            // The byte at `start` is never examined: a script's first byte may be 0xFF.
            const qint64 first = terminatorFrom(start + 1);
            if (first < limit) {
                const qint64 second = terminatorFrom(first + 1);
                if (second < limit) {
                    next = second + 1;
                    cut = false;
                }
            }
        }
        index.setEntry(k, next);
        // No end was found, so entry k holds the limit and script k - 1 is recorded as the cut
        // one.
        if (cut) {
            index.setCutScript(k - 1);
            break;
        }
        start = next;
    }
    return index;
}

AiScriptIndex buildAiScriptIndex(const RomSession& session)
{
    RomFile file(session);
    const qint64 romSize = file.fileSize() - session.headerOffset;
    // The read reaches at least aiScriptAreaEnd, so an image that ends inside the area fails in
    // readBytes. It reaches at most the scan limit.
    const qint64 end = qBound(aiScriptAreaEnd, romSize, aiScriptScanLimit);
    return scanAiScripts(file.readBytes(aiScriptAreaStart, end - aiScriptAreaStart));
}

std::vector<AiScriptRecord> AiScriptRecord::decodeAll(const ImageBytes& image)
{
    const QByteArray area = image.mid(aiScriptAreaStart, image.size() - aiScriptAreaStart);
    const AiScriptIndex index = scanAiScripts(area);
    std::vector<AiScriptRecord> scripts;
    // Collection stops at the first entry that is not past the one before it, such as an unreached
    // entry of 0.
    for (int k = 1; k < AiScriptIndex::lastEntry && index.entry(k + 1) > index.entry(k); ++k)
        scripts.push_back({area.mid(index.entry(k) - aiScriptAreaStart, index.scriptLength(k)), index.entry(k)});
    return scripts;
}

void encode(const AiScriptRecord& record, int k, WriteBatch& batch)
{
    if (k < 1 || k >= AiScriptIndex::lastEntry)
        throw EditorError(QStringLiteral("There is no AI script number %1.").arg(k));
    for (qsizetype i = 0; i < record.script.size(); ++i)
        batch.writeByte(record.start + i, quint8(record.script[i]));
}

int aiScriptForEnemy(int enemy)
{
    // Enemy 228 gets script 229, enemies 229 and 230 both get 230, and enemies past 230 keep their
    // own number.
    return enemy + 1 <= 230 ? enemy + 1 : enemy;
}

QByteArray readAiScript(RomFile& file, const AiScriptIndex& index, int k)
{
    if (k < 1 || k >= AiScriptIndex::lastEntry)
        throw EditorError(QStringLiteral("There is no AI script number %1.").arg(k));
    const qint64 length = index.scriptLength(k);
    return length > 0 ? file.readBytes(index.entry(k), length) : QByteArray();
}

QString aiScriptLine(quint8 byte)
{
    // Byte 0x0A becomes " 0A".
    return QLatin1Char(' ') + QString::number(byte, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

QStringList aiScriptLines(const QByteArray& script)
{
    QStringList lines;
    lines.reserve(script.size());
    for (char byte : script)
        lines << aiScriptLine(quint8(byte));
    return lines;
}

QString aiScriptCutNote(const AiScriptIndex& index)
{
    // Entry cutScript() + 1 is the limit the cut script ran into.
    return QStringLiteral("(script cut at 0x%1: no end found before it)")
        .arg(QString::number(index.entry(index.cutScript() + 1), 16).toUpper());
}

} // namespace vantor
