/*
 * Tests the file-level patch functions. The format follows the patch extension, and patches
 * describe images without a 512-byte copier header, whichever file carries one. The output keeps
 * the input's header, and the summary text is checked. Refusals must leave the output absent and
 * the inputs unchanged, a write onto an input, directly or through a link, is refused, and an
 * existing output changes only on success. The fixture keeps a temporary directory and a random
 * image with 40 scattered changes, shared by all tests.
 */
#include "patch/patch_file.h"
#include "support/patch_fixtures.h"
#include "support/test_rom.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vantor;
using test::errorOf;
using test::readFile;

namespace {

constexpr qint64 imageSize = 0x10000;

// A failing QVERIFY returns only from this helper, so the test goes on and fails later on the
// missing file.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Each file's header uses its own fill letter, so a header copied from the wrong file would show.
QByteArray header(char fill)
{
    return QByteArray(512, fill);
}

} // namespace

class TestPatchFile : public QObject {
    Q_OBJECT

private:
    // QTemporaryDir deletes the directory and its contents when the fixture is destroyed.
    QTemporaryDir dir_;
    QByteArray original_ = test::randomBytes(imageSize, 31);
    // Declared after original_, so it is initialised from the already-filled original.
    QByteArray modified_ = test::withScatteredChanges(original_, 40, 32);

    QString path(const QString& name) const { return dir_.filePath(name); }
    QString image(const QString& name, const QByteArray& bytes) const
    {
        writeFile(path(name), bytes);
        return path(name);
    }

private Q_SLOTS:
    // Patches describe images without header, whichever of the three files has one.
    void roundTripsWithAndWithoutHeaders_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("originalHeadered");
        QTest::addColumn<bool>("modifiedHeadered");
        QTest::addColumn<bool>("inputHeadered");
        for (const QString format : {QStringLiteral("ips"), QStringLiteral("bps")}) {
            for (int headers = 0; headers < 8; ++headers) {
                // Three bits choose which files carry a header: 8 combinations for each of the 2
                // formats.
                const bool original = headers & 1, modified = headers & 2, input = headers & 4;
                QTest::addRow("%s original %s, modified %s, input %s", qPrintable(format), original ? "headered" : "bare",
                              modified ? "headered" : "bare", input ? "headered" : "bare")
                    << format << original << modified << input;
            }
        }
    }

    void roundTripsWithAndWithoutHeaders()
    {
        QFETCH(QString, format);
        QFETCH(bool, originalHeadered);
        QFETCH(bool, modifiedHeadered);
        QFETCH(bool, inputHeadered);
        const QString original = image(QStringLiteral("original.smc"), (originalHeadered ? header('O') : "") + original_);
        const QString modified = image(QStringLiteral("modified.smc"), (modifiedHeadered ? header('M') : "") + modified_);
        const QString input = image(QStringLiteral("input.smc"), (inputHeadered ? header('I') : "") + original_);
        const QString patch = path(QStringLiteral("change.") + format);
        // Named by the data tag, so each row writes its own output file.
        const QString out = path(QStringLiteral("out-%1.smc").arg(QTest::currentDataTag()));

        const PatchSummary created = createPatchFile(original, modified, patch);
        // "ips" or "bps" from the extension, reported in upper case.
        QCOMPARE(created.format, format.toUpper());
        QCOMPARE(created.patchSize, QFileInfo(patch).size());
        // Only the 40 scattered changes count; headers are not compared.
        QCOMPARE(created.bytesChanged, 40);
        const PatchSummary applied = applyPatchFile(patch, input, out);
        // The output takes the input's own header, if any, ahead of the modified bytes.
        QCOMPARE(readFile(out), (inputHeadered ? header('I') : "") + modified_);
        QCOMPARE(applied.headerSize, inputHeadered ? 512 : 0);
        QCOMPARE(applied.bytesChanged, 40);
        QCOMPARE(applied.records, created.records);
        QCOMPARE(readFile(input), (inputHeadered ? header('I') : "") + original_);
    }

    void summaryLine()
    {
        // Fields in order: format, records, bytes changed, patch size, header size.
        PatchSummary summary{QStringLiteral("IPS"), 12, 500, 3456, 512};
        QCOMPARE(summary.text(), QStringLiteral("IPS patch of 3456 bytes, 12 records, 500 bytes changed, "
                                                "512-byte copier header kept"));
        // BPS counts actions; the header clause appears only when the header size is non-zero.
        summary = {QStringLiteral("BPS"), 37, 500, 1234, 0};
        QCOMPARE(summary.text(), QStringLiteral("BPS patch of 1234 bytes, 37 actions, 500 bytes changed"));
        summary = PatchSummary{QStringLiteral("IPS"), 1, 1, 1, 0};
        // A count of 1 takes the singular.
        QCOMPARE(summary.text(), QStringLiteral("IPS patch of 1 byte, 1 record, 1 byte changed"));
    }

    // Every refusal comes before OUT is written: OUT stays absent (or as it was) and the
    // inputs are untouched.
    void refusalsWriteNothing()
    {
        const QString original = image(QStringLiteral("original.smc"), original_);
        const QString modified = image(QStringLiteral("modified.smc"), modified_);
        const QString ips = path(QStringLiteral("good.ips"));
        const QString bps = path(QStringLiteral("good.bps"));
        createPatchFile(original, modified, ips);
        createPatchFile(original, modified, bps);
        const QString other = image(QStringLiteral("other.smc"), test::withScatteredChanges(original_, 1, 33));
        // Losing 20 bytes cuts into the checksums and the last actions.
        const QString cutBps = image(QStringLiteral("cut.bps"), readFile(bps).chopped(20));
        // Losing 3 bytes removes the EOF marker.
        const QString cutIps = image(QStringLiteral("cut.ips"), readFile(ips).chopped(3));
        const QString notBps = image(QStringLiteral("text.bps"), "BPX1 is not a patch");
        const QString notAPatch = image(QStringLiteral("text.txt"), "hello");
        // A 2-byte record at FFFFFF writes past 16 MiB.
        const QString past16MiB = image(QStringLiteral("far.ips"), QByteArray::fromHex("5041544348 FFFFFF 0002 AABB 454F46"));
        QVERIFY(QFile::link(original, path(QStringLiteral("link.smc"))));
        QDir(dir_.path()).mkdir(QStringLiteral("folder"));
        const QString out = path(QStringLiteral("out.smc"));
        const QString missing = path(QStringLiteral("missing.smc"));

        struct Case {
            const char* name;
            std::function<void()> run;
            QString message;  // the start of it
            QString output;
        };
        const std::vector<Case> cases = {
            {"wrong image for a BPS patch", [&] { applyPatchFile(bps, other, out); },
             QStringLiteral("This patch is for a different image: expected CRC32 "), out},
            {"truncated BPS patch", [&] { applyPatchFile(cutBps, original, out); },
             QStringLiteral("The BPS patch is truncated"), out},
            {"truncated IPS patch", [&] { applyPatchFile(cutIps, original, out); },
             QStringLiteral("The IPS patch is truncated: it ends at byte"), out},
            {"bad magic", [&] { applyPatchFile(notBps, original, out); },
             QStringLiteral("Not a BPS patch: byte 0"), out},
            {"neither format", [&] { applyPatchFile(notAPatch, original, out); },
             QStringLiteral("'%1' is not a patch").arg(notAPatch), out},
            {"offset out of range", [&] { applyPatchFile(past16MiB, original, out); },
             QStringLiteral("The IPS record at byte 5 writes up to offset 0x1000000, past 16 MiB."), out},
            {"unknown patch extension", [&] { createPatchFile(original, modified, path(QStringLiteral("x.txt"))); },
             QStringLiteral("Cannot tell the patch format from"), path(QStringLiteral("x.txt"))},
            {"missing original", [&] { createPatchFile(missing, modified, path(QStringLiteral("y.bps"))); },
             QStringLiteral("The file '%1' does not exist.").arg(missing), path(QStringLiteral("y.bps"))},
            {"missing input", [&] { applyPatchFile(bps, missing, out); },
             QStringLiteral("The file '%1' does not exist.").arg(missing), out},
            {"output is a folder", [&] { applyPatchFile(bps, original, path(QStringLiteral("folder"))); },
             QStringLiteral("Refusing to write '%1': it is a folder.").arg(path(QStringLiteral("folder"))), out},
        };
        // Each case must fail with its message prefix and leave its output path absent.
        for (const Case& c : cases) {
            const QString message = errorOf(c.run);
            QVERIFY2(message.startsWith(c.message), qPrintable(QStringLiteral("%1: %2").arg(c.name, message)));
            // In the folder case the path checked is OUT, since the folder itself exists.
            QVERIFY2(!QFile::exists(c.output), c.name);
        }
        // No attempt may create the missing input.
        QVERIFY(!QFile::exists(missing));
        QCOMPARE(readFile(original), original_);
        QCOMPARE(readFile(modified), modified_);
    }

    void refusesToOverwriteAnInput()
    {
        const QString original = image(QStringLiteral("original.smc"), original_);
        const QString modified = image(QStringLiteral("modified.smc"), modified_);
        const QString bps = path(QStringLiteral("same.bps"));
        createPatchFile(original, modified, bps);
        const QString link = path(QStringLiteral("link-to-original.smc"));
        QVERIFY(QFile::link(original, link));
        const QByteArray patchBytes = readFile(bps);

        struct Case {
            QString patch, input, out, sameAs;
        };
        // Output equals input; output is a link to the input; input is a link and output its
        // target; output is the patch itself. Each names the protected file as it was given.
        for (const Case& c : {Case{bps, original, original, original}, Case{bps, original, link, original},
                              Case{bps, link, original, link}, Case{bps, original, bps, bps}}) {
            QCOMPARE(errorOf([&] { applyPatchFile(c.patch, c.input, c.out); }),
                     QStringLiteral("Refusing to write '%1': it is the same file as '%2', which must not be overwritten.")
                         .arg(c.out, c.sameAs));
        }
        // Modified and patch are the same path, which would overwrite an input.
        QVERIFY(errorOf([&] { createPatchFile(original, bps, bps); }).contains(QLatin1String("is the same file as")));
        QCOMPARE(readFile(original), original_);
        QCOMPARE(readFile(bps), patchBytes);
    }

    // An existing OUT is replaced on success and left as it was on failure.
    void existingOutputChangesOnlyOnSuccess()
    {
        const QString original = image(QStringLiteral("original.smc"), original_);
        const QString modified = image(QStringLiteral("modified.smc"), modified_);
        const QString patch = path(QStringLiteral("replace.ips"));
        createPatchFile(original, modified, patch);
        const QString out = image(QStringLiteral("existing.smc"), "old contents");
        // A failing run leaves the existing output as it was.
        QVERIFY(!errorOf([&] { applyPatchFile(patch, modified + QStringLiteral(".missing"), out); }).isEmpty());
        QCOMPARE(readFile(out), QByteArray("old contents"));
        // A successful run replaces it.
        applyPatchFile(patch, original, out);
        QCOMPARE(readFile(out), modified_);
    }
};

QTEST_GUILESS_MAIN(TestPatchFile)
#include "test_patch_file.moc"
