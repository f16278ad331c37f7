/*
 * Exercises the history window against a real session. Three one-word saves are recorded and the
 * newest is undone. The State column must then tell in-force entries from undone ones. Revert
 * first asks a confirmation naming each entry it takes back and emits nothing when declined. It
 * emits the chosen entry number when accepted, and after the session reverts and the window
 * reloads, the affected entries show as reverted.
 */
#include "core/image_write.h"
#include "history/edit_history.h"
#include "history/form_history.h"
#include "support/controls.h"
#include "support/test_rom.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace vantor;

namespace {

// Each call adds one history entry labelled `what`, made of a single word write at a fixed
// address.
void saveHp(const RomSession& session, quint16 value, const QString& what)
{
    WriteBatch batch;
    batch.writeWord(0x100008, value);
    applyBatch(session, batch, what);
}

// The State column, newest first.
QStringList states(form_History& window)
{
    // Column 4 is the State column; rows are read in the model's own order.
    const QAbstractItemModel* model = test::child<QTableView>(window, "tableEntries")->model();
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 4).data().toString();
    return texts;
}

} // namespace

class TestHistoryWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Revert names every entry it takes back before anything happens; an entry already undone is
    // not among them, and the State column tells them apart.
    void revertSaysWhatItTakesBack()
    {
        test::TestContext t;
        saveHp(t.rom.session(), 1, QStringLiteral("Enemy 0 one"));
        saveHp(t.rom.session(), 2, QStringLiteral("Enemy 0 two"));
        saveHp(t.rom.session(), 3, QStringLiteral("Enemy 0 three"));
        undoLastEntry(t.rom.session());
        form_History window(t.context);
        // Four entries, newest first: the undo entry (4), entry 3 that it undid, then 2 and 1.
        QCOMPARE(states(window), (QStringList{"in force", "undone", "in force", "in force"}));

        QSignalSpy reverts(&window, &form_History::revertRequested);
        window.selectEntry(1);
        // No answer is queued yet, so the confirmation is declined and no signal goes out.
        test::child<QPushButton>(window, "cmdRevert")->click();  // No
        QCOMPARE(t.dialogs.questions.size(), 1);
        // Entry 3 is already undone, so only 1, 2 and the undo entry 4 are counted: 3 entries.
        QCOMPARE(t.dialogs.questions[0], QStringLiteral("Revert to before entry 1? This takes back 3 entries: 1 Enemy 0 "
                                                        "one; 2 Enemy 0 two; 4 Undo: Enemy 0 three."));
        QCOMPARE(reverts.size(), 0);

        t.dialogs.questionAnswers << true;
        test::child<QPushButton>(window, "cmdRevert")->click();
        QCOMPARE(reverts.size(), 1);
        QCOMPARE(reverts[0][0].toInt(), 1);
        // The window only asks for the revert; the test performs it on the session and reloads to
        // see the new states.
        revertToBefore(t.rom.session(), 1);
        window.reload();
        // The revert adds a fifth entry in force; 4, 2 and 1 become reverted while 3 keeps its
        // undone state.
        QCOMPARE(states(window), (QStringList{"in force", "reverted", "undone", "reverted", "reverted"}));

    }
};

QTEST_MAIN(TestHistoryWindow)
#include "test_history_window.moc"
