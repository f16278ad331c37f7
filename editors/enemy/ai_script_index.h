#pragma once

#include <QByteArray>
#include <QStringList>
#include <QtGlobal>
#include <array>

namespace vantor {

class RomFile;
struct RomSession;

constexpr qint64 aiScriptAreaStart = 0x109F00;
constexpr qint64 aiScriptAreaEnd = 0x10C938;  // the scan starts no script at or past this

// Where each AI script begins, found by scanning for 0xFF terminators (there is no pointer
// table). Entries are numbered 1..370; script k runs from entry k up to entry k + 1. Entry
// 370 and every entry the scan did not reach are 0.
class AiScriptIndex {
public:
    static constexpr int lastEntry = 370;

    qint64 entry(int k) const;  // 0 outside 1..370
    void setEntry(int k, qint64 romOffset);

    // Empty when entry k + 1 is not past entry k.
    qint64 scriptLength(int k) const;

private:
    std::array<qint64, lastEntry + 1> entries_{};
};

// The scan over `bytes`, which hold the image from aiScriptAreaStart to its end. Where a
// script's terminators are missing, the script runs to the end of the image and the scan
// stops there.
AiScriptIndex scanAiScripts(const QByteArray& bytes);
AiScriptIndex BuildAiScriptIndex(const RomSession& session);

// Enemies 229 and 230 share script 230; enemy e uses script e + 1 below that, e above.
int aiScriptForEnemy(int enemy);

QByteArray readAiScript(RomFile& file, const AiScriptIndex& index, int k);
// One line per byte: a blank and two upper-case hexadecimal digits.
QStringList aiScriptLines(const QByteArray& script);

} // namespace vantor
