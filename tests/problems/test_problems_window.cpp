/*
 * Tests the Problems window inside the main window. A fixture plants faults, opens the image in
 * form_Main, and reads the status label and the problems tree. One test commits a write and checks
 * that the tree, the window's count and the status label all follow it. The other double-clicks a
 * problem row and checks which editor opens, which record it selects and which control has focus.
 */
#include "core/image_commands.h"
#include "core/preferences.h"
#include "editors/registration.h"
#include "planted_faults.h"
#include "problems/form_problems.h"
#include "shell/form_main.h"
#include "support/controls.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

using namespace vantor;
using test::byte;
using test::child;
using test::partyTable;
using test::plant;

namespace {

// Members are built in declaration order, so session and dialogs exist before context refers to
// them, and the window is built last in the constructor body.
struct MainFixture {
    test::TestRom rom;
    test::ScriptedDialogs dialogs;
    RomSession session;
    EditorContext context{session, dialogs, {}};
    WindowRegistry windows;
    std::unique_ptr<form_Main> window;

    explicit MainFixture(const test::Bytes& faults)
    {
        // Stored preferences are cleared so each fixture starts from the same settings. The faults
        // are planted before openRom, so the first check already sees them.
        preferences::store().clear();
        plant(rom, faults);
        registerAllWindows(windows);
        window = std::make_unique<form_Main>(context, windows);
        window->show();
        window->openRom(rom.path());
    }
    QString status() { return child<QLabel>(window.get(), QStringLiteral("lblProblems"))->text(); }
    // Triggers the Problems menu action, then casts the window the main window reports as open;
    // the cast gives null if that window is not a form_Problems, which callers QVERIFY.
    form_Problems* openProblems()
    {
        child<QAction>(window.get(), QStringLiteral("menu_Problems"))->trigger();
        return qobject_cast<form_Problems*>(window->openWindow());
    }
};

QTreeView* tree(QWidget* problems)
{
    return child<QTreeView>(problems, QStringLiteral("treeProblems"));
}

// The same shop and level offsets as in the checker test: one error and one warning.
const test::Bytes shopFault = {{0x112D40 + 9 * 1 + 3, byte(140)}};  // a helm in weapon shop 1
const test::Bytes levelFault = {{0x115000 + 3 * 49, QByteArray::fromHex("050000")}};

} // namespace

class TestProblemsWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theCountFollowsEveryWrite()
    {
        MainFixture f(test::Bytes{shopFault[0], levelFault[0]});
        QCOMPARE(f.status(), QStringLiteral("Problems: 1 error, 1 warning"));
        form_Problems* problems = f.openProblems();
        QVERIFY(problems);
        QCOMPARE(tree(problems)->model()->rowCount(), 2);
        QCOMPARE(child<QLabel>(problems, QStringLiteral("lblCount"))->text(), QStringLiteral("1 error, 1 warning"));

        // Any write, from any window: here the goods put right, the checksum with them.
        f.session.policy.keepChecksum = true;
        WriteRequest fix;
        // Item 20 is a weapon, so this puts the shop right.
        fix.batch.writeByte(0x112D40 + 9 * 1 + 3, 20);
        fix.what = QStringLiteral("Shop 1");
        // The write is committed with no originating window, standing for a write from any window.
        commitWrite(f.context, nullptr, fix);
        QCOMPARE(tree(problems)->model()->rowCount(), 1);
        QCOMPARE(child<QLabel>(problems, QStringLiteral("lblCount"))->text(), QStringLiteral("no errors, 1 warning"));
        QCOMPARE(f.status(), QStringLiteral("Problems: no errors, 1 warning"));
        // The commit raised no error dialog.
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    // Each row gives the editor's object name, a combo box or tab widget that must show the record
    // index, the control that must have focus, and whether the editor is expected to raise exactly
    // one error dialog.
    void aDoubleClickOpensTheRecordWithTheFieldFocused_data()
    {
        QTest::addColumn<test::Bytes>("fault");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("selector");
        QTest::addColumn<int>("record");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("refused");
        QTest::newRow("shop goods") << shopFault << "form_Shop" << "cbNumber" << 1 << "txtShop(2)" << false;
        QTest::newRow("second member's body, on its tab")
            << test::Bytes{{partyTable + 80 + 0x0F, byte(20)}} << "form_Character" << "TabCharacters" << 1 << "cbBody(1)" << false;
        // The editor cannot show formation 600, and says so; its window opens all the same,
        // on the slot to mend.
        QTest::newRow("group formation the editor refuses")
            << test::Bytes{{0x106800 + 8 * 5 + 2, test::word(600)}} << "form_Enemy_Formation" << "cbEncounter" << 5
            << "cbFormation(1)" << true;
        // The level fault has no record kind, so only the table editor's name is checked.
        QTest::newRow("no record kind: the editor of the table") << levelFault << "form_Table" << QString() << 0 << QString() << false;
    }

    void aDoubleClickOpensTheRecordWithTheFieldFocused()
    {
        QFETCH(test::Bytes, fault);
        QFETCH(QString, editor);
        QFETCH(QString, selector);
        QFETCH(int, record);
        QFETCH(QString, field);
        QFETCH(bool, refused);
        MainFixture f(fault);
        form_Problems* problems = f.openProblems();
        QVERIFY(problems);
        QTreeView* view = tree(problems);
        // The centre of the first row's column 2 cell is clicked once and then double-clicked.
        const QModelIndex first = view->model()->index(0, 2);
        const QPoint cell = view->visualRect(first).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
        QWidget* opened = f.window->openWindow();
        QCOMPARE(f.dialogs.errors.size(), refused ? 1 : 0);
        QVERIFY(opened);
        QCOMPARE(opened->objectName(), editor);
        // The selector is looked up first as a combo box and then as a tab widget; if neither is
        // found, as in the level row, no index is checked.
        if (auto* box = opened->findChild<QComboBox*>(selector))
            QCOMPARE(box->currentIndex(), record);
        else if (auto* tabs = opened->findChild<QTabWidget*>(selector))
            QCOMPARE(tabs->currentIndex(), record);
        if (!field.isEmpty()) {
            QVERIFY(opened->focusWidget());
            QCOMPARE(opened->focusWidget()->objectName(), field);
        }
        opened->close();
    }
};

QTEST_MAIN(TestProblemsWindow)
#include "test_problems_window.moc"
