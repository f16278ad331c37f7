#pragma once

#include <QString>

namespace vantor {

// What creating or applying a patch did, for a one-line report.
struct PatchSummary {
    QString format;              // "IPS" or "BPS"
    int records = 0;             // IPS records or BPS actions in the patch
    qint64 bytesChanged = 0;     // image bytes that differ between the two images; a size change counts every byte added or cut
    qint64 patchSize = 0;        // bytes of the patch file
    int headerSize = 0;          // copier header bytes of the input kept in the output (apply only)

    // "BPS patch of 1234 bytes, 37 actions, 500 bytes changed"
    QString text() const;
};

// Patches describe images without their copier header (the first file size modulo 32768
// bytes, see headerOffsetForSize): either file may have one or not.
//
// Both functions check everything first and write OUT only when all passed, in one
// QSaveFile commit; on any failure they throw EditorError with a one-line message and OUT
// is left as it was. OUT must not be one of the input files (under any name) and, when it
// exists, must be a regular file. Missing inputs are never created.

// Writes a patch that turns ORIGINAL into MODIFIED. The format follows OUT's extension,
// ".ips" or ".bps"; any other is refused.
PatchSummary createPatchFile(const QString& originalPath, const QString& modifiedPath, const QString& outPath);

// Applies PATCH (IPS or BPS, told apart by its first bytes) to INPUT and writes the result
// to OUT. A headered INPUT gives a headered OUT with the same header. INPUT is only read.
PatchSummary applyPatchFile(const QString& patchPath, const QString& inputPath, const QString& outPath);

// The patched game data, for writing into an open image through its write path: `image` and
// the result are without copier header. Checks as applyPatchFile does; writes nothing.
QByteArray applyPatchToImage(const QString& patchPath, const QByteArray& image, PatchSummary& summary);

} // namespace vantor
