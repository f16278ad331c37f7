/*
 * Builds and applies IPS or BPS patches between whole files and writes each result to disk in a
 * single commit. Every file is fully checked and read before anything is written. The copier
 * header is cut from each image before patch code sees it. When applying, the input's header is
 * put back in front of the result. Both paths fill a PatchSummary with the format, the record
 * count, the patch size and a count of changed bytes, computed from the headerless images.
 */
#include "patch/patch_file.h"

#include "core/editor_error.h"
#include "core/output_path.h"
#include "core/report.h"
#include "core/rom_file.h"
#include "patch/bps_patch.h"
#include "patch/ips_patch.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstring>

namespace vantor {

QString PatchSummary::text() const
{
    // Any format other than "IPS" is worded as BPS actions, so a BPS summary with 37 records reads
    // "... 37 actions ...".
    const bool ips = format == QLatin1String("IPS");
    QString line = QStringLiteral("%1 patch of %2, %3, %4 changed")
                       .arg(format, countOf(patchSize, "byte", "bytes"),
                            ips ? countOf(records, "record", "records") : countOf(records, "action", "actions"),
                            countOf(bytesChanged, "byte", "bytes"));
    // createPatchFile never sets headerSize, so this clause only appears after applyPatchFile has
    // been run on a headered input.
    if (headerSize > 0)
        line += QStringLiteral(", %1-byte copier header kept").arg(headerSize);
    return line;
}

namespace {

// A patch file or image may not be larger than this; the largest BPS image plus a header.
constexpr qint64 maxFileSize = maxBpsImageSize + 32767;

// Checks file metadata only, before any read. The size limit is checked again in readWhole because
// the file can change between the two calls.
void checkInput(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        throw EditorError(QStringLiteral("The file '%1' does not exist.").arg(path));
    if (!info.isFile())
        throw EditorError(QStringLiteral("'%1' is not a regular file.").arg(path));
    if (info.size() > maxFileSize)
        throw EditorError(QStringLiteral("'%1' has %2 bytes; more than 64 MiB is refused.").arg(path).arg(info.size()));
}

// Reads the whole file at once and throws on an open error, a read error or an oversize result. It
// never returns a partial read.
QByteArray readWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EditorError(QStringLiteral("Cannot open '%1' for reading: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EditorError(QStringLiteral("Reading '%1' failed: %2").arg(path, file.errorString()));
    if (bytes.size() > maxFileSize)
        throw EditorError(QStringLiteral("'%1' has grown past 64 MiB while being read.").arg(path));
    return bytes;
}

// QSaveFile writes to a temporary file and replaces the target only on commit(). A short write or
// a failed commit throws and leaves any existing file as it was.
void writeWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw EditorError(QStringLiteral("Cannot create '%1': %2").arg(path, file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw EditorError(QStringLiteral("Writing '%1' failed: %2").arg(path, file.errorString()));
}

// The header length comes from the file size alone. Under the modulo-32768 rule in patch_file.h, a
// 1,049,088-byte file (1 MiB + 512) gives 512, and a file whose size is a multiple of 32768 gives
// 0.
int headerSizeOf(const QByteArray& file)
{
    return headerOffsetForSize(file.size());
}

QByteArray withoutHeader(const QByteArray& file)
{
    // With a header size of 0, mid returns the whole array unchanged.
    return file.mid(headerSizeOf(file));
}

// Counts differing bytes over the common length and adds the size difference. Example: 100 bytes
// before, 104 after, 3 differing bytes gives 4 + 3 = 7. One 64-byte block covers bytes 0..63 and
// the tail loop covers bytes 64..99.
qint64 bytesChanged(const QByteArray& before, const QByteArray& after)
{
    const qint64 common = std::min(before.size(), after.size());
    qint64 changed = std::max(before.size(), after.size()) - common;
    qint64 i = 0;
    // Whole equal blocks first: a patch usually changes a few bytes of megabytes.
    for (; i + 64 <= common; i += 64) {
        if (std::memcmp(before.constData() + i, after.constData() + i, 64) == 0)
            continue;
        // Only a block that memcmp found different is recounted byte by byte.
        for (qint64 j = i; j < i + 64; ++j)
            changed += before.at(j) != after.at(j);
    }
    for (; i < common; ++i)
        changed += before.at(i) != after.at(i);
    return changed;
}

} // namespace

// The extension is checked before any file is touched, so a bad output name fails without reading
// either input.
PatchSummary createPatchFile(const QString& originalPath, const QString& modifiedPath, const QString& outPath)
{
    const QString extension = QFileInfo(outPath).suffix().toLower();
    if (extension != QLatin1String("ips") && extension != QLatin1String("bps"))
        throw EditorError(QStringLiteral("Cannot tell the patch format from '%1': the name must end in .ips or .bps.")
                              .arg(outPath));
    checkInput(originalPath);
    checkInput(modifiedPath);
    // Both inputs are passed so the output path can be refused when it names either of them.
    checkOutputPath(outPath, {originalPath, modifiedPath});

    const QByteArray original = withoutHeader(readWhole(originalPath));
    const QByteArray modified = withoutHeader(readWhole(modifiedPath));
    PatchSummary summary;
    // The upper-cased extension is either "IPS" or "BPS", which is the form text() compares
    // against.
    summary.format = extension.toUpper();
    // The creator fills summary.records through the pointer while it builds the patch.
    const QByteArray patch = extension == QLatin1String("ips") ? createIps(original, modified, &summary.records)
                                                               : createBps(original, modified, &summary.records);
    summary.patchSize = patch.size();
    // Both images are headerless here, so a difference between the two headers is not counted.
    summary.bytesChanged = bytesChanged(original, modified);
    // Writing comes last, so an error in checking, reading or creating leaves OUT untouched.
    writeWhole(outPath, patch);
    return summary;
}

namespace {

// Picks IPS or BPS for the patch bytes, applies it to a headerless image and fills the summary. It
// writes no file and does not touch headerSize.
QByteArray applyPatchBytes(const QString& patchPath, const QByteArray& patch, const QByteArray& image,
                           PatchSummary& summary)
{
    // The first bytes decide; the extension only chooses which format's refusal to give.
    const QString extension = QFileInfo(patchPath).suffix().toLower();
    bool ips = patch.startsWith("PATCH");
    if (!ips && !patch.startsWith("BPS1")) {
        if (extension != QLatin1String("ips") && extension != QLatin1String("bps"))
            throw EditorError(QStringLiteral("'%1' is not a patch: it starts with neither \"PATCH\" (IPS) nor \"BPS1\" (BPS).")
                                  .arg(patchPath));
        // With no known magic, a name such as "x.ips" is passed to applyIps, so the message comes
        // from that format's parser.
        ips = extension == QLatin1String("ips");
    }

    summary.format = ips ? QStringLiteral("IPS") : QStringLiteral("BPS");
    const QByteArray result = ips ? applyIps(patch, image, &summary.records) : applyBps(patch, image, &summary.records);
    summary.patchSize = patch.size();
    // Compares the headerless input with the headerless result.
    summary.bytesChanged = bytesChanged(image, result);
    return result;
}

} // namespace

// The patch is applied to the input after its header, and the same header bytes go in front of the
// result. A 512-byte header therefore comes back as the first 512 bytes of OUT.
PatchSummary applyPatchFile(const QString& patchPath, const QString& inputPath, const QString& outPath)
{
    checkInput(patchPath);
    checkInput(inputPath);
    checkOutputPath(outPath, {patchPath, inputPath});

    const QByteArray patch = readWhole(patchPath);
    const QByteArray input = readWhole(inputPath);
    PatchSummary summary;
    summary.headerSize = headerSizeOf(input);
    const QByteArray result = applyPatchBytes(patchPath, patch, input.mid(summary.headerSize), summary);
    // With no header, left(0) is empty and OUT is the patched image alone.
    writeWhole(outPath, input.left(summary.headerSize) + result);
    return summary;
}

// The caller passes an already headerless image. summary.headerSize keeps whatever the caller set.
QByteArray applyPatchToImage(const QString& patchPath, const QByteArray& image, PatchSummary& summary)
{
    checkInput(patchPath);
    return applyPatchBytes(patchPath, readWhole(patchPath), image, summary);
}

} // namespace vantor
