/*
 * Exercises form_Compare, the window that lists how the open image differs from a second image
 * file. otherImage writes a copy of the demo image with three changes: enemy 12's HP and gil, and
 * one byte outside every table. The first test checks the table / record / field tree, the filter
 * box and the openRecord signal. The second goes through form_Main's Compare With action,
 * answering the file dialog from a queue. It then checks that activating a record opens the enemy
 * editor on it.
 */
#include "compare/form_compare.h"
#include "compare_fixture.h"
#include "editors/registration.h"
#include "shell/form_main.h"
#include "support/controls.h"
#include "support/test_rom.h"
#include "widgets/window_registry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

using namespace vantor;
using namespace vantor::test;

namespace {

QString otherImage(const TestRom& rom)
{
    QByteArray other = buildDemoImage();
    setWord(other, enemyStat(12, hpByte), 4242);
    setWord(other, enemyStat(12, gilByte), 4343);
    // Flipping bit 0 always changes the byte, which yields the "Outside every table" group.
    other[0x1F0000] = char(quint8(other[0x1F0000]) ^ 1);
    const QString path = rom.tempPath(QStringLiteral("other.smc"));
    writeFile(path, other);
    return path;
}

QStringList visibleLeaves(QTreeWidget* tree)
{
    QStringList leaves;
    // Only visible leaf rows are listed, each as its column 0 name and column 2 value (the other
    // image's). For example, the gil row becomes "Gil=4343".
    QTreeWidgetItemIterator it(tree, QTreeWidgetItemIterator::NotHidden | QTreeWidgetItemIterator::NoChildren);
    for (; *it; ++it)
        leaves << (*it)->text(0) + QLatin1Char('=') + (*it)->text(2);
    return leaves;
}

QWidget* topLevel(const char* name)
{
    // Windows are found by object name among the application's top-level widgets; nullptr means
    // none is open.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(name))
            return widget;
    }
    return nullptr;
}

} // namespace

class TestCompareWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void treeOfTableRecordAndFieldFilteredByTyping()
    {
        TestContext t;
        form_Compare window(t.context, otherImage(t.rom));
        auto* tree = child<QTreeWidget>(&window, QStringLiteral("treeDifferences"));
        QCOMPARE(tree->topLevelItemCount(), 2);
        QTreeWidgetItem* enemies = tree->topLevelItem(0);
        QCOMPARE(enemies->text(0), QStringLiteral("Enemies"));
        QCOMPARE(enemies->child(0)->text(0), enemyTitle(12));
        QTreeWidgetItem* hp = enemies->child(0)->child(0);
        QCOMPARE(hp->text(0), QStringLiteral("HP"));
        // Column 1 holds the open image's value, which is the unchanged demo HP.
        QCOMPARE(hp->text(1), QString::number(wordAt(buildDemoImage(), enemyStat(12, hpByte))));
        QCOMPARE(hp->text(2), QStringLiteral("4242"));
        QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("Outside every table"));

        QTest::keyClicks(child<QLineEdit>(&window, QStringLiteral("txtFilter")), QStringLiteral("gil"));
        // Typing "gil" hides every leaf whose field does not match, leaving one.
        QCOMPARE(visibleLeaves(tree), QStringList{QStringLiteral("Gil=4343")});
        child<QLineEdit>(&window, QStringLiteral("txtFilter"))->clear();
        // Clearing the filter shows all three changed leaves again: HP, Gil and the outside byte.
        QCOMPARE(visibleLeaves(tree).size(), 3);

        QSignalSpy opened(&window, &form_Compare::openRecord);
        // Activating a field row reports its record as a RecordRef for enemy 12.
        Q_EMIT tree->itemActivated(hp, 0);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0][0].value<RecordRef>(), (RecordRef{RecordKind::Monster, 12}));
        // A byte outside the tables has no record, so activation emits nothing.
        Q_EMIT tree->itemActivated(tree->topLevelItem(1)->child(0), 0);  // outside every table: nothing to open
        QCOMPARE(opened.size(), 1);
    }

    void fileCompareWithOpensTheEditorOnTheRecord()
    {
        TestContext t;
        WindowRegistry windows;
        // Registering the editor windows is what lets form_Main open form_Enemy when a record is
        // requested.
        registerAllWindows(windows);
        form_Main main(t.context, windows);
        QVERIFY(main.openRom(t.rom.path()));
        // The queued answer is consumed by the file dialog the Compare With action opens.
        t.dialogs.openAnswers << otherImage(t.rom);
        child<QAction>(&main, QStringLiteral("menu_Compare_With"))->trigger();
        auto* window = qobject_cast<form_Compare*>(topLevel("form_Compare"));
        QVERIFY(window);
        auto* tree = child<QTreeWidget>(window, QStringLiteral("treeDifferences"));
        // This activates the record row itself (enemy 12 under Enemies), not one of its fields.
        Q_EMIT tree->itemActivated(tree->topLevelItem(0)->child(0), 0);
        QWidget* enemy = topLevel("form_Enemy");
        QVERIFY(enemy);
        QCOMPARE(child<QComboBox>(enemy, QStringLiteral("cbName"))->currentIndex(), 12);
        // The whole flow must finish without showing any error dialog.
        QVERIFY(t.dialogs.errors.isEmpty());
    }
};

QTEST_MAIN(TestCompareWindow)
#include "test_compare_window.moc"
