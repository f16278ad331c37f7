/*
 * Tests the patch command. A BPS patch made between a headered and a bare image covers only the
 * data after the 512-byte copier header, and applying it keeps the input's header in the output.
 * Failures exit 1 with one line, while wrong argument counts exit 2. The help texts must explain
 * the header handling.
 */
#include "app/cli.h"
#include "support/cli_run.h"
#include "support/patch_fixtures.h"
#include "support/test_rom.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vantor;
using test::cli;
using test::CliRun;

class TestCliPatch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void createsAndAppliesAcrossHeaders()
    {
        test::TestRom headered(true);
        test::TestRom bare(false);
        const QByteArray original = bare.bytes();
        // Inverts three bytes at 0x117000 of the bare image, so the patch holds exactly 3 changed
        // bytes.
        QByteArray changed = original.mid(0x117000, 3);
        for (char& byte : changed)
            byte = char(~byte);
        bare.setBytes(0x117000, changed);
        const QString patch = bare.tempPath(QStringLiteral("party.bps"));
        const QString out = bare.tempPath(QStringLiteral("patched.smc"));

        // The original has a header and the modified image does not; the report of 3 changed bytes
        // shows the header is left out of the comparison.
        const CliRun create = cli({QStringLiteral("patch"), QStringLiteral("create"), headered.path(), bare.path(), patch});
        QCOMPARE(create.code, 0);
        // The patch size is read back from the written file rather than fixed in the test.
        const qint64 patchSize = QFileInfo(patch).size();
        QCOMPARE(create.out, QStringLiteral("Wrote %1: BPS patch of %2 bytes, 3 actions, 3 bytes changed\n").arg(patch).arg(patchSize));

        const CliRun apply = cli({QStringLiteral("patch"), QStringLiteral("apply"), patch, headered.path(), out});
        QCOMPARE(apply.code, 0);
        QCOMPARE(apply.out, QStringLiteral("Wrote %1: BPS patch of %2 bytes, 3 actions, 3 bytes changed, "
                                           "512-byte copier header kept\n").arg(out).arg(patchSize));
        // The output is the headered input's 512-byte header followed by the modified bare bytes.
        QCOMPARE(test::readFile(out), headered.bytes().left(512) + bare.bytes());
        // Applying the patch must leave the headered input untouched.
        QCOMPARE(headered.bytes().mid(512), original);
    }

    void failuresExitNonZeroWithOneLine()
    {
        test::TestRom rom;
        const QString out = rom.tempPath(QStringLiteral("out.smc"));
        const QString patch = rom.tempPath(QStringLiteral("other.bps"));
        QFile file(patch);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Only the four bytes "BPS1", so the patch ends before its sizes and checksums.
        file.write("BPS1");
        file.close();

        const CliRun wrong = cli({QStringLiteral("patch"), QStringLiteral("apply"), patch, rom.path(), out});
        QCOMPARE(wrong.code, 1);
        QCOMPARE(wrong.err, QStringLiteral("The BPS patch is truncated: it ends at byte 4, before its sizes and checksums.\n"));
        QVERIFY(!QFile::exists(out));

        const CliRun unknown = cli({QStringLiteral("patch"), QStringLiteral("merge"), patch, rom.path(), out});
        QCOMPARE(unknown.code, 1);
        QCOMPARE(unknown.err, QStringLiteral("unknown patch action 'merge' (use create, apply or show)\n"));
        // Too few or too many arguments for an action exit 2, unlike the exit 1 of the failures
        // above.
        QCOMPARE(cli({QStringLiteral("patch"), QStringLiteral("apply"), patch}).code, 2);
        QCOMPARE(cli({QStringLiteral("patch"), QStringLiteral("apply"), patch, rom.path()}).code, 2);
        QCOMPARE(cli({QStringLiteral("patch"), QStringLiteral("show"), patch, rom.path(), out}).code, 2);
    }

    void helpExplainsHeaders()
    {
        const CliRun help = cli({QStringLiteral("patch"), QStringLiteral("--help")});
        QCOMPARE(help.code, 0);
        QVERIFY(help.out.contains(QLatin1String("without the 512-byte copier header")));
        QVERIFY(help.out.contains(QLatin1String("keeps INPUT's header in OUT")));
        // The top-level help also shows the usage of patch create.
        QVERIFY(cli({QStringLiteral("--help")}).out.contains(QLatin1String("patch create ORIGINAL MODIFIED OUT")));
    }
};

QTEST_GUILESS_MAIN(TestCliPatch)
#include "test_cli_patch.moc"
