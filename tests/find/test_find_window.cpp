/*
 * Drives the Find window as a user would and follows its results into the editors. Typing fills a
 * tree of results grouped by kind, and the uses of the chosen result show in a list. Enter, or a
 * double-click on a use, emits openRecord with a record. openRecordWindow then opens the editor
 * for that record, and each test checks that the editor is showing it. The uses list is rebuilt
 * when the window is activated again, so a save made elsewhere shows up.
 */
#include "editors/encounter/form_enemy_formation.h"
#include "editors/enemy/form_enemy.h"
#include "editors/item/form_magic.h"
#include "editors/job/form_job.h"
#include "editors/registration.h"
#include "find/find_navigation.h"
#include "find/form_find.h"
#include "find_fixture.h"
#include "support/controls.h"
#include "widgets/window_registry.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <memory>

using namespace vantor;
using test::child;

namespace {

// Holds a context on the fixture image and registers every window, so openRecordWindow can create
// any editor.
struct FindFixture {
    test::TestContext t;
    WindowRegistry windows;
    std::unique_ptr<form_Find> find;

    FindFixture()
    {
        test::setFindFixture(t.rom);
        registerAllWindows(windows);
        find = std::make_unique<form_Find>(t.context);
        find->show();
    }
    QLineEdit* txtFind() { return child<QLineEdit>(find.get(), QStringLiteral("txtFind")); }
    QListView* lstUses() { return child<QListView>(find.get(), QStringLiteral("lstUses")); }
    std::unique_ptr<QWidget> open(const RecordRef& record)
    {
        // Owning the result closes each editor at the end of the test. A record with no editor
        // gives null.
        return std::unique_ptr<QWidget>(openRecordWindow(t.context, windows, record));
    }
};

RecordRef signalled(const QSignalSpy& spy)
{
    // Gives the record of the last signal, or a default RecordRef when none was sent, so a
    // comparison fails instead of crashing.
    return spy.isEmpty() ? RecordRef{} : spy.last().at(0).value<RecordRef>();
}

int selected(const QWidget& window, const char* selector)
{
    return child<QComboBox>(window, QString::fromLatin1(selector))->currentIndex();
}

int tab(const QWidget& window, const char* tabs)
{
    return child<QTabWidget>(window, QString::fromLatin1(tabs))->currentIndex();
}

} // namespace

class TestFindWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void typingFindsAndEnterOpensTheResultInItsEditor()
    {
        FindFixture f;
        QSignalSpy opened(f.find.get(), &form_Find::openRecord);
        // A partial second word is enough to match.
        QTest::keyClicks(f.txtFind(), QStringLiteral("wisp feath"));
        const QAbstractItemModel* results = child<QTreeView>(f.find.get(), QStringLiteral("treeResults"))->model();
        QCOMPARE(results->rowCount(), 1);
        // The group row shows its kind and count; the match's name is in column 1 of its child
        // row.
        QCOMPARE(results->index(0, 0).data().toString(), QStringLiteral("Items (1)"));
        QCOMPARE(results->index(0, 1, results->index(0, 0)).data().toString(), QStringLiteral("Wisp Feather"));
        QCOMPARE(f.lstUses()->model()->rowCount(), 5);  // the first result is chosen and its uses shown
        // Enter opens the first result.
        QTest::keyClick(f.txtFind(), Qt::Key_Return);
        QCOMPARE(signalled(opened), (RecordRef{RecordKind::Item, 250}));

        const auto editor = f.open(signalled(opened));
        QCOMPARE(editor->objectName(), QStringLiteral("form_Item"));
        // Item 250 opens on tab 2, at selector row 26, because that selector's range starts at
        // item 224.
        QCOMPARE(tab(*editor, "TabItem"), 2);
        QCOMPARE(selected(*editor, "cbItem"), 250 - 224);
        // The item's picture is loaded just as when the item is picked in the selector.
        QVERIFY(!child<QLabel>(*editor, QStringLiteral("ImageItem(2)"))->pixmap().isNull());  // as a pick shows it
        QVERIFY(f.t.dialogs.errors.isEmpty());
    }

    void usesFollowASaveOnceTheWindowIsBack()
    {
        FindFixture f;
        QTest::keyClicks(f.txtFind(), QStringLiteral("wisp feather"));
        QCOMPARE(f.lstUses()->model()->rowCount(), 5);
        // Writing the image directly stands for a save made in another window.
        f.t.rom.setByte(0x105000 + 4 * 40 + 3, 250);  // saved elsewhere: monster 40 now always drops it
        QEvent away(QEvent::WindowDeactivate), back(QEvent::WindowActivate);
        QCoreApplication::sendEvent(f.find.get(), &away);
        // Deactivation alone leaves the list as it was.
        QCOMPARE(f.lstUses()->model()->rowCount(), 5);
        QCoreApplication::sendEvent(f.find.get(), &back);
        // Activation rebuilds the list with the new drop and keeps the search text.
        QCOMPARE(f.lstUses()->model()->rowCount(), 6);
        QCOMPARE(f.txtFind()->text(), QStringLiteral("wisp feather"));
    }

    void aDoubleClickedUseOpensItsCell()
    {
        FindFixture f;
        QSignalSpy opened(f.find.get(), &form_Find::openRecord);
        QTest::keyClicks(f.txtFind(), QStringLiteral("300"));  // monster 300 comes first
        QListView* uses = f.lstUses();
        QCOMPARE(uses->model()->rowCount(), 5);
        // Row 4, the last of the five uses, is the zone cell.
        const QPoint cell = uses->visualRect(uses->model()->index(4, 0)).center();
        // One click selects the row; the double-click then opens it.
        QTest::mouseClick(uses->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(uses->viewport(), Qt::LeftButton, {}, cell);
        QCOMPARE(signalled(opened), (RecordRef{RecordKind::Zone, 22, 1, 1, 3, 4}));

        const auto editor = f.open(signalled(opened));
        auto* encounters = qobject_cast<form_Enemy_Formation*>(editor.get());
        QVERIFY(encounters);
        QCOMPARE(encounters->currentWorld(), 1);
        QCOMPARE(encounters->currentGround(), 1);
        QCOMPARE(encounters->currentCell(), (MapCell{3, 4}));
        QCOMPARE(selected(*editor, "cbGroup"), 22);
        QVERIFY(f.t.dialogs.errors.isEmpty());
    }

    // Each editor goes to its kind of record as its own selector's pick does.
    void everyKindOpensItsEditorOnTheRecord()
    {
        FindFixture f;
        // Opens the record, checks the editor's object name, then runs the checks for that kind.
        const auto check = [&](RecordRef record, const char* window, auto&& verify) {
            const auto editor = f.open(record);
            QVERIFY(editor);
            QCOMPARE(editor->objectName(), QString::fromLatin1(window));
            verify(*editor);
        };
        check({RecordKind::Monster, 300}, "form_Enemy", [](QWidget& w) {
            QCOMPARE(qobject_cast<form_Enemy*>(&w)->currentEnemy(), 300);
            QCOMPARE(selected(w, "cbName"), 300);
        });
        check({RecordKind::Item, 13}, "form_Item", [](QWidget& w) {
            QCOMPARE(tab(w, "TabItem"), 0);
            // Weapon 13 is row 13 of the weapon selector.
            QCOMPARE(selected(w, "cbItemWeapon"), 13);
        });
        check({RecordKind::Item, 130}, "form_Item", [](QWidget& w) {
            QCOMPARE(tab(w, "TabItem"), 1);
            // Item 130 is row 2 of the equipment selector, whose range starts at item 128.
            QCOMPARE(selected(w, "cbItemEquipment"), 2);
        });
        check({RecordKind::Spell, 250}, "form_Magic", [](QWidget& w) {
            QCOMPARE(qobject_cast<form_Magic*>(&w)->currentSpell(), 250);
            QCOMPARE(selected(w, "cbMagic"), 250);
        });
        check({RecordKind::Job, 7}, "form_Job", [](QWidget& w) {
            QCOMPARE(qobject_cast<form_Job*>(&w)->currentJob(), 7);
            QCOMPARE(selected(w, "cbJob"), 7);
        });
        check({RecordKind::Shop, 17}, "form_Shop", [](QWidget& w) {
            QCOMPARE(selected(w, "cbNumber"), 17);
            // Shop 17's slot 6 is the field named txtShop(5), and it shows the planted 250.
            QCOMPARE(child<QLineEdit>(w, QStringLiteral("txtShop(5)"))->text(), QStringLiteral("250"));
        });
        check({RecordKind::Character, 2}, "form_Character", [](QWidget& w) { QCOMPARE(tab(w, "TabCharacters"), 2); });
        check({RecordKind::PartyMember, 3}, "form_Character", [](QWidget& w) { QCOMPARE(tab(w, "TabCharacters"), 3); });
        check({RecordKind::Formation, 470}, "form_Enemy_Formation", [](QWidget& w) {
            QCOMPARE(qobject_cast<form_Enemy_Formation*>(&w)->currentFormation(), 470);
            // Formation 470's slot 6 is cbName(5), showing monster 300.
            QCOMPARE(selected(w, "cbName(5)"), 300);
        });
        check({RecordKind::Group, 22}, "form_Enemy_Formation", [](QWidget& w) {
            QCOMPARE(qobject_cast<form_Enemy_Formation*>(&w)->currentGroup(), 22);
            // Group 22's third formation, 470, is in cbFormation(2).
            QCOMPARE(selected(w, "cbFormation(2)"), 470);
        });
        // A record of kind None opens no editor.
        QVERIFY(!f.open({RecordKind::None, 0}));
        QVERIFY(f.t.dialogs.errors.isEmpty());
    }
};

QTEST_MAIN(TestFindWindow)
#include "test_find_window.moc"
