/*
 * Drives the command-line front end through test::cli, which returns the exit code and the
 * captured standard output and error. The tests check that make-demo writes the same image with or
 * without a 512-byte zero header, and that info reports the name, header offset and size. They
 * check that failures exit non-zero with a one-line message and create no output. Dump must refuse
 * to replace its own image, a symlink to it or a FIFO. A short image is refused with the message
 * of the table that does not fit, and help names the commands.
 */
#include "app/cli.h"
#include "tables/demo_image.h"
#include "support/cli_run.h"
#include "support/test_rom.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace vantor;
using test::cli;
using test::CliRun;

class TestCli : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void makeDemoWithAndWithoutHeader()
    {
        QTemporaryDir dir;
        const QString bare = dir.filePath(QStringLiteral("bare.smc"));
        const QString headed = dir.filePath(QStringLiteral("headed.smc"));
        // Without --header, the file is exactly demoImageSize bytes; the headed file must be 512
        // zero bytes followed by those same bytes.
        QCOMPARE(cli({QStringLiteral("make-demo"), bare}).code, 0);
        QCOMPARE(cli({QStringLiteral("make-demo"), headed, QStringLiteral("--header")}).code, 0);
        const QByteArray bareBytes = test::readFile(bare);
        QCOMPARE(bareBytes.size(), demoImageSize);
        QCOMPARE(test::readFile(headed), QByteArray(512, '\0') + bareBytes);
        QCOMPARE(bareBytes, buildDemoImage());  // the same image every time
    }

    void infoNamesTheImage()
    {
        // The true argument gives the image a 512-byte header, so info reports offset 512 and a
        // size of demoImageSize + 512.
        test::TestRom rom(true);
        const CliRun run = cli({QStringLiteral("info"), rom.path()});
        QCOMPARE(run.code, 0);
        // The trailing spaces belong to the internal name and are compared exactly.
        QCOMPARE(run.out, QStringLiteral("Internal ROM name: VANTOR DEMO     \n"
                                         "Header offset: 512\n"
                                         "File size: %1\n").arg(demoImageSize + 512));
    }

    void failuresExitNonZeroWithOneLine()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("missing.smc"));
        const CliRun noFile = cli({QStringLiteral("info"), missing});
        QCOMPARE(noFile.code, 1);
        QVERIFY(noFile.err.contains(QStringLiteral("does not exist")));
        // The error must be exactly one line.
        QCOMPARE(noFile.err.count(QLatin1Char('\n')), 1);
        // A failed info on a missing path must not leave a file behind.
        QVERIFY(!QFile::exists(missing));

        test::TestRom rom;
        const CliRun unknown = cli({QStringLiteral("dump"), QStringLiteral("treasure"), rom.path(),
                                    dir.filePath(QStringLiteral("out.txt"))});
        QCOMPARE(unknown.code, 1);
        // The message starts with the unknown name and goes on to list the available reports, and
        // the output file is not created.
        QVERIFY2(unknown.err.startsWith(QStringLiteral("unknown report 'treasure' (available: ")), qPrintable(unknown.err));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out.txt"))));

        // An unknown command, no arguments at all, and info without a path all fail; only a
        // non-zero code is required here, not 1.
        QVERIFY(cli({QStringLiteral("fly")}).code != 0);
        QVERIFY(cli({}).code != 0);
        QVERIFY(cli({QStringLiteral("info")}).code != 0);
    }

    void dumpNeverReplacesItsImageOrANonRegularFile()
    {
        test::TestRom rom;
        const QByteArray before = rom.bytes();
        const QString link = rom.tempPath(QStringLiteral("link.smc"));
        const QString fifo = rom.tempPath(QStringLiteral("fifo"));
        // A symlink to the image and a FIFO join the image path itself as outputs, and dump must
        // refuse all three.
        QVERIFY(QFile::link(rom.path(), link));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QStringList outputs{rom.path(), link, fifo};
        for (const QString& out : outputs) {
            const CliRun run = cli({QStringLiteral("dump"), QStringLiteral("party"), rom.path(), out});
            QVERIFY2(run.code != 0, qPrintable(out));
            // Each refusal names the output it refused, in a single line.
            QVERIFY2(run.err.contains(out) && run.err.count(QLatin1Char('\n')) == 1, qPrintable(run.err));
        }
        // The image given through the link, the report aimed at the image itself.
        QVERIFY(cli({QStringLiteral("dump"), QStringLiteral("party"), link, rom.path()}).code != 0);
        // After every attempt, the image bytes are unchanged, the link is still a symlink rather
        // than a regular file, and the FIFO is still a FIFO.
        QCOMPARE(rom.bytes(), before);
        QVERIFY(QFileInfo(link).isSymLink());
        struct stat fifoStat;
        QVERIFY(::stat(QFile::encodeName(fifo).constData(), &fifoStat) == 0 && S_ISFIFO(fifoStat.st_mode));
    }

    // Every report reads the image in one piece, yet a file too short for its tables is still
    // refused in the words of the table's own reader, and nothing is written.
    void dumpOfAShortImageNamesTheTableThatDoesNotFit()
    {
        QTemporaryDir dir;
        const RomSession session = test::shortImage(dir);
        const QString out = dir.filePath(QStringLiteral("out.txt"));
        // Five reports name their table's end offset. Items and ai instead fail on a raw read that
        // gives both offsets: 0x111170 - 0x110000 = 0x1170, and 0x10B070 - 0x109F00 = 0x1170, the
        // same gap in both. Note the two byte-count styles, "70,000" and "70000".
        const std::pair<const char*, const char*> cases[] = {
            {"party", "The party table ends at 0x117140 but the file has only 70,000 bytes.\n"},
            {"levels", "The level table ends at 0x1152B5 but the file has only 70,000 bytes.\n"},
            {"jobs", "The job table ends at 0x1157E4 but the file has only 70,000 bytes.\n"},
            {"magic", "The spell table ends at 0x111380 but the file has only 70,000 bytes.\n"},
            {"enemies", "The enemy stats table ends at 0x102E00 but the file has only 70,000 bytes.\n"},
            {"items", "Cannot read 2944 byte(s) at ROM offset 0x110000 (file offset 0x111170): 'short.smc' has only 70000 bytes.\n"},
            {"ai", "Cannot read 10808 byte(s) at ROM offset 0x109F00 (file offset 0x10B070): 'short.smc' has only 70000 bytes.\n"},
        };
        for (const auto& [report, message] : cases) {
            const CliRun run = cli({QStringLiteral("dump"), QLatin1String(report), session.romPath, out});
            QCOMPARE(run.code, 1);
            QCOMPARE(run.err, QLatin1String(message));
            // No report may create the output file when it fails.
            QVERIFY(!QFile::exists(out));
        }
    }

    void helpListsTheCommands()
    {
        const CliRun run = cli({QStringLiteral("--help")});
        QCOMPARE(run.code, 0);
        // Only checks that each command name appears somewhere in the help text.
        for (const char* command : {"info", "make-demo", "dump"})
            QVERIFY(run.out.contains(QLatin1String(command)));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
