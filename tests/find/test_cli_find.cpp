/*
 * Runs the command-line find command on a test image and checks its output and exit codes. A match
 * prints as one line, with each use indented two spaces below it. A failure exits non-zero and
 * writes a single line to standard error.
 */
#include "app/cli.h"
#include "catalogue/name_table.h"
#include "find_fixture.h"
#include "support/cli_run.h"

#include <QTest>

using namespace vantor;
using test::cli;
using test::CliRun;

class TestCliFind : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void printsResultsWithTheirUsesIndented()
    {
        test::TestRom rom(true);  // with a copier header: the offset comes from the image
        test::setFindFixture(rom);
        const NameTables& names = NameTables::instance();
        // The two search words are given as separate arguments and in different cases, yet they
        // match "Wisp Feather".
        const CliRun run = cli({QStringLiteral("find"), rom.path(), QStringLiteral("Wisp"), QStringLiteral("feather")});
        QCOMPARE(run.code, 0);
        QCOMPARE(run.out, QStringLiteral("Item 250 Wisp Feather\n"
                                         "  Shop 1 %1, slot 3\n"
                                         "  Shop 17 %2, slot 6\n"
                                         "  Monster 10 %3, rare drop\n"
                                         "  Monster 20 %4, common steal\n"
                                         "  Character 2 %5, relic\n")
                              .arg(names.shopNames()[1], names.shopNames()[17], names.monsterNames()[10],
                                   names.monsterNames()[20], names.characterNames()[1]));
        QCOMPARE(run.err, QString());
    }

    void failuresExitNonZeroWithOneLine()
    {
        test::TestRom rom;
        // A missing image file gives exit code 1 and exactly one line of error output.
        const CliRun missing = cli({QStringLiteral("find"), rom.tempPath(QStringLiteral("none.smc")), QStringLiteral("x")});
        QCOMPARE(missing.code, 1);
        QCOMPARE(missing.err.count(QLatin1Char('\n')), 1);
        // A find with an image but no search text also fails.
        QVERIFY(cli({QStringLiteral("find"), rom.path()}).code != 0);
    }
};

QTEST_GUILESS_MAIN(TestCliFind)
#include "test_cli_find.moc"
