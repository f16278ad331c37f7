#pragma once

#include <QByteArray>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <vector>

namespace vantor {

class ImageBytes;
class RomFile;
class WriteBatch;
struct RomSession;

constexpr qint64 aiScriptAreaStart = 0x109F00;
constexpr qint64 aiScriptAreaEnd = 0x10C938;  // the scan starts no script at or past this
// The weapon table begins here. Real scripts end far before it; the scan reads nothing at
// or past it, so an image without terminators cannot make a script megabytes long.
constexpr qint64 aiScriptScanLimit = 0x110000;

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

    // The script that met the scan limit or the end of the image before its terminators
    // (0 when none did). It ends there, and the scan stopped after it.
    int cutScript() const { return cutScript_; }
    bool isCut(int k) const { return k != 0 && k == cutScript_; }
    void setCutScript(int k) { cutScript_ = k; }

private:
    std::array<qint64, lastEntry + 1> entries_{};
    int cutScript_ = 0;
};

// The scan over `bytes`, which hold the image from aiScriptAreaStart on; bytes at or past
// aiScriptScanLimit are ignored. A script whose terminators are missing before the limit
// (or the end of the image) is cut there, and the scan stops.
AiScriptIndex scanAiScripts(const QByteArray& bytes);
// Refuses an image that ends inside the area, as any read past the end is refused.
AiScriptIndex buildAiScriptIndex(const RomSession& session);

// One AI script: its bytes and where they lie. A script has no fields of fixed place or width
// (it runs to its second 0xFF, and its place follows from the scripts before it), so it has no
// layout; it is kept and written as the bytes it is.
struct AiScriptRecord {
    QByteArray script;
    qint64 start = 0;  // ROM offset of its first byte

    // Scripts 1, 2, ... up to the first whose end the scan did not find: those with a known end.
    static std::vector<AiScriptRecord> decodeAll(const ImageBytes& image);

    bool operator==(const AiScriptRecord&) const = default;
};

// The script's bytes at its start; `k` (1..369) is the script's number.
void encode(const AiScriptRecord& record, int k, WriteBatch& batch);

// Enemies 229 and 230 share script 230; enemy e uses script e + 1 below that, e above.
int aiScriptForEnemy(int enemy);

QByteArray readAiScript(RomFile& file, const AiScriptIndex& index, int k);
// A blank and two upper-case hexadecimal digits: how the viewer and the report show a byte.
QString aiScriptLine(quint8 byte);
QStringList aiScriptLines(const QByteArray& script);
// The line the viewer and the report add below a cut script, naming where it was cut.
QString aiScriptCutNote(const AiScriptIndex& index);

} // namespace vantor
