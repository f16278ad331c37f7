/*
 * Tests the text report writer. The file bytes must end every line with CR LF. Cancelling the save
 * dialog must write nothing and must not build the lines. A chosen file is overwritten, and the
 * chosen name is remembered for the next dialog. A failing or unwritable report leaves no file and
 * no confirmation, and its error reaches the dialogs through runCommand.
 */
#include "core/command.h"
#include "core/editor_error.h"
#include "core/report.h"
#include "support/test_rom.h"

#include <QTemporaryDir>
#include <QTest>

using namespace vantor;

class TestReport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyLineEndsWithCrLf()
    {
        // Each line, the last included, gets its own CR LF, so two lines give six bytes.
        QCOMPARE(reportBytes({QStringLiteral("a"), QStringLiteral("b")}), QByteArray("a\r\nb\r\n"));
        // A null QString is an empty line, so it still adds a bare CR LF.
        QCOMPARE(reportBytes({QStringLiteral("x"), QString()}), QByteArray("x\r\n\r\n"));
        // No lines means no bytes at all, not even one line ending.
        QCOMPARE(reportBytes({}), QByteArray());
    }

    void cancelWritesNothingAndShowsNothing()
    {
        // No save answers are queued, so the scripted save dialog returns nothing, which counts as
        // Cancel.
        test::ScriptedDialogs dialogs;
        RomSession session;
        EditorContext context{session, dialogs, {}};
        bool built = false;
        QVERIFY(!writeTextReport(context, nullptr, [&] {
            built = true;
            return QStringList{QStringLiteral("line")};
        }));
        // The builder runs only after a file is chosen, so a cancelled report never pays for
        // building its lines.
        QVERIFY(!built);
        QVERIFY(dialogs.notices.isEmpty());
        QCOMPARE(dialogs.saveFilters, QStringList{QStringLiteral("Text File (*.txt)")});
    }

    void reportReplacesTheChosenFileAndConfirms()
    {
        QTemporaryDir dir;
        const QString typed = dir.filePath(QStringLiteral("report"));
        // The first answer, typed without an extension, is written to this .txt path. The second
        // answer uses the same path, so both calls agree on the file.
        const QString path = typed + QStringLiteral(".txt");  // a name typed without an extension gets .txt
        {
            QFile old(path);
            old.open(QIODevice::WriteOnly);
            // The old content is longer than the new report, so any bytes left behind would show
            // the file was not truncated.
            old.write("an older and much longer report\r\n");
        }
        test::ScriptedDialogs dialogs;
        dialogs.saveAnswers << typed << path;
        RomSession session;
        EditorContext context{session, dialogs, {}};
        QVERIFY(writeTextReport(context, nullptr, [] { return QStringList{QStringLiteral("one"), QString()}; }));
        QCOMPARE(test::readFile(path), QByteArray("one\r\n\r\n"));
        QCOMPARE(dialogs.notices, QStringList{QStringLiteral("The text file has been generated")});

        // The dialog offers the name chosen last.
        writeTextReport(context, nullptr, [] { return QStringList{QStringLiteral("two")}; });
        // The first dialog got no suggestion. The second is offered the .txt path actually
        // written, not the name as typed.
        QCOMPARE(dialogs.saveSuggestions, (QStringList{QString(), path}));
    }

    void failingReportLeavesNoFileAndNoNotice()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.txt"));
        test::ScriptedDialogs dialogs;
        dialogs.saveAnswers << path;
        RomSession session;
        EditorContext context{session, dialogs, {}};
        // runCommand catches the EditorError thrown by the builder, returns false and passes the
        // message to dialogs.errors.
        const bool ok = runCommand(dialogs, nullptr, [&] {
            writeTextReport(context, nullptr, []() -> QStringList {
                throw EditorError(QStringLiteral("Enemy 12 cannot be read"));
            });
        });
        QVERIFY(!ok);
        QVERIFY(!QFile::exists(path));
        QVERIFY(dialogs.notices.isEmpty());
        QCOMPARE(dialogs.errors, QStringList{QStringLiteral("Enemy 12 cannot be read")});
    }

    void unwritableReportFileIsAnError()
    {
        test::ScriptedDialogs dialogs;
        // A file in a folder that does not exist cannot be opened for writing, so runCommand
        // reports exactly one error.
        dialogs.saveAnswers << QStringLiteral("/nonexistent-folder/report.txt");
        RomSession session;
        EditorContext context{session, dialogs, {}};
        QVERIFY(!runCommand(dialogs, nullptr, [&] {
            writeTextReport(context, nullptr, [] { return QStringList{QStringLiteral("x")}; });
        }));
        QCOMPARE(dialogs.errors.size(), 1);
        QVERIFY(dialogs.notices.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestReport)
#include "test_report.moc"
