#include "core/history_file.h"

#include <QtTest>

using namespace vantor;

namespace {

// One line as a history file holds it, keys in the order they are written.
QByteArray lineOfKind(const QByteArray& kind)
{
    return R"({"count":1,"entry":4,"kind":")" + kind
        + R"(","of":3,"time":"2026-03-01T10:15:00.250Z","what":"Undo: Enemy 12","writes":"10A0:05>07"})";
}

} // namespace

class TestHistoryFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each kind reads from the text files hold, and is written back as the same line.
    void kindsReadAndWriteTheirText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<HistoryKind>("kind");
        QTest::newRow("save") << QByteArray("save") << HistoryKind::Save;
        QTest::newRow("undo") << QByteArray("undo") << HistoryKind::Undo;
        QTest::newRow("redo") << QByteArray("redo") << HistoryKind::Redo;
        QTest::newRow("revert") << QByteArray("revert") << HistoryKind::Revert;
        QTest::newRow("complete") << QByteArray("complete") << HistoryKind::Complete;
        QTest::newRow("rollback") << QByteArray("rollback") << HistoryKind::Rollback;
        // From a later version: read as a plain write, its text kept.
        QTest::newRow("unknown") << QByteArray("squash") << HistoryKind::Unknown;
    }
    void kindsReadAndWriteTheirText()
    {
        QFETCH(QByteArray, text);
        QFETCH(HistoryKind, kind);
        QString problem;
        const std::optional<HistoryEntry> entry = parseHistoryLine(lineOfKind(text), &problem);
        QVERIFY2(entry, qPrintable(problem));
        QCOMPARE(entry->kind, kind);
        QCOMPARE(entry->of, 3);
        QCOMPARE(historyLine(*entry), lineOfKind(text));
        QCOMPARE(isRecoveryKind(entry->kind), text == "complete" || text == "rollback");
    }

    void anEntryWithoutKindIsRefused()
    {
        QString problem;
        QVERIFY(!parseHistoryLine(lineOfKind(""), &problem));
        QCOMPARE(problem, QStringLiteral("an entry number, time or kind is missing"));
    }
};

QTEST_MAIN(TestHistoryFile)
#include "test_history_file.moc"
