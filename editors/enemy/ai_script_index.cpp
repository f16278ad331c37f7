/*
 * Finds where each AI script starts by scanning the bytes from aiScriptAreaStart and keeps the
 * offsets in an AiScriptIndex, whose entries 1 to lastEntry hold ROM offsets. readAiScript reads a
 * script as the bytes between its entry and the next, and aiScriptLines shows them as hex.
 */
#include "editors/enemy/ai_script_index.h"

#include "core/editor_error.h"
#include "core/rom_file.h"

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
    // A next entry of 0, or one below this entry, gives 0. This covers lastEntry, whose next entry
    // reads as 0 because it is out of range.
    return qMax<qint64>(0, entry(k + 1) - entry(k));
}

AiScriptIndex scanAiScripts(const QByteArray& bytes)
{
    const qint64 imageEnd = aiScriptAreaStart + bytes.size();
    const auto byteAt = [&](qint64 offset) { return quint8(bytes[offset - aiScriptAreaStart]); };
    // The first 0xFF at or after `from`, or imageEnd when there is none.
    const auto terminatorFrom = [&](qint64 from) {
        const qsizetype found = from < imageEnd ? bytes.indexOf(char(0xFF), from - aiScriptAreaStart) : -1;
        return found < 0 ? imageEnd : aiScriptAreaStart + found;
    };

    AiScriptIndex index;
    index.setEntry(1, aiScriptAreaStart);
    qint64 start = aiScriptAreaStart;
    for (int k = 2; start < aiScriptAreaEnd && k < AiScriptIndex::lastEntry && start < imageEnd; ++k) {
        qint64 next = imageEnd;
        // A 0xFF right after the first byte ends a two-byte script; otherwise the script runs
        // through its second 0xFF, so 05 06 FF 07 FF at start puts the next script at start + 5.
        if (start + 1 < imageEnd && byteAt(start + 1) == 0xFF) {
            next = start + 2;
        } else {
            // The byte at `start` is never examined: a script's first byte may be 0xFF.
            const qint64 first = terminatorFrom(start + 1);
            // When either terminator is missing, the next entry is imageEnd and the loop stops.
            if (first < imageEnd) {
                const qint64 second = terminatorFrom(first + 1);
                if (second < imageEnd)
                    next = second + 1;
            }
        }
        index.setEntry(k, next);
        start = next;
    }
    return index;
}

AiScriptIndex BuildAiScriptIndex(const RomSession& session)
{
    RomFile file(session);
    // The header is left out of the size, so a ROM no longer than aiScriptAreaStart scans an empty
    // array and gets entry 1 only.
    const qint64 romSize = file.fileSize() - session.headerOffset;
    return scanAiScripts(romSize > aiScriptAreaStart
                             ? file.readBytes(aiScriptAreaStart, romSize - aiScriptAreaStart)
                             : QByteArray());
}

int aiScriptForEnemy(int enemy)
{
    return enemy + 1 <= 230 ? enemy + 1 : enemy;
}

QByteArray readAiScript(RomFile& file, const AiScriptIndex& index, int k)
{
    if (k < 1 || k >= AiScriptIndex::lastEntry)
        throw EditorError(QStringLiteral("There is no AI script number %1.").arg(k));
    const qint64 length = index.scriptLength(k);
    return length > 0 ? file.readBytes(index.entry(k), length) : QByteArray();
}

QStringList aiScriptLines(const QByteArray& script)
{
    QStringList lines;
    lines.reserve(script.size());
    for (char byte : script)
        lines << QLatin1Char(' ') + QString::number(quint8(byte), 16).toUpper().rightJustified(2, QLatin1Char('0'));
    return lines;
}

} // namespace vantor
