/*
 * Checks the window registry in two ways. A data-driven test runs each record kind through
 * entryForRecord and compares the window object name it gets back, where an empty name stands for
 * no window. A second test shows that entry() already sees a listed window before it has a
 * factory, while find() reports it only after add() gives it one. It also shows that add() under a
 * name the registry does not list throws std::invalid_argument and registers nothing.
 */
#include "widgets/window_registry.h"

#include <QWidget>
#include <QtTest>
#include <stdexcept>

using namespace vantor;

class TestWindowRegistry : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Find and Problems open the window of a record's kind through this.
    void eachRecordKindHasItsWindow_data()
    {
        QTest::addColumn<RecordKind>("kind");
        QTest::addColumn<QString>("window");
        QTest::newRow("monster") << RecordKind::Monster << QStringLiteral("menu_Enemy");
        QTest::newRow("item") << RecordKind::Item << QStringLiteral("menu_Item");
        QTest::newRow("spell") << RecordKind::Spell << QStringLiteral("menu_Magic");
        QTest::newRow("job") << RecordKind::Job << QStringLiteral("menu_Job");
        QTest::newRow("character") << RecordKind::Character << QStringLiteral("menu_Character");
        // Several kinds share one window: party members open the character window, and formations,
        // groups and zones all open the formation window.
        QTest::newRow("party member") << RecordKind::PartyMember << QStringLiteral("menu_Character");
        QTest::newRow("shop") << RecordKind::Shop << QStringLiteral("menu_Shop");
        QTest::newRow("formation") << RecordKind::Formation << QStringLiteral("menu_Enemy_Formation");
        QTest::newRow("group") << RecordKind::Group << QStringLiteral("menu_Enemy_Formation");
        QTest::newRow("zone") << RecordKind::Zone << QStringLiteral("menu_Enemy_Formation");
        // Ability and None expect an empty name, meaning entryForRecord returns no entry for them.
        QTest::newRow("ability") << RecordKind::Ability << QString();
        QTest::newRow("none") << RecordKind::None << QString();
    }
    void eachRecordKindHasItsWindow()
    {
        QFETCH(RecordKind, kind);
        QFETCH(QString, window);
        const WindowRegistry windows;
        const WindowEntry* entry = windows.entryForRecord(kind);
        // A null entry is compared as QString(), so the empty-name rows pass when no entry comes
        // back.
        QCOMPARE(entry ? entry->objectName : QString(), window);
    }

    void factoriesGoToListedEntriesOnly()
    {
        WindowRegistry windows;
        QVERIFY(windows.entry(QStringLiteral("menu_Palette")));
        QVERIFY(!windows.find(QStringLiteral("menu_Palette")));
        // The factory returns nullptr; only its registration is tested, never a widget.
        windows.add(QStringLiteral("menu_Palette"), [](EditorContext&) -> QWidget* { return nullptr; });
        QVERIFY(windows.find(QStringLiteral("menu_Palette")));
        QVERIFY(windows.entry(QStringLiteral("menu_Palette"))->factory);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 windows.add(QStringLiteral("menu_Nowhere"), [](EditorContext&) -> QWidget* { return nullptr; }));
        QVERIFY(!windows.find(QStringLiteral("menu_Nowhere")));
    }
};

QTEST_MAIN(TestWindowRegistry)
#include "test_window_registry.moc"
