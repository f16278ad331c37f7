/*
 * Tests the enemy formation window, which edits three records at once: a formation with its slot
 * positions, an encounter group of four formation numbers, and the group number of one zone cell
 * on a world map. Each test seeds bytes into a TestContext image and opens the window. It then
 * drives named child controls through the helpers below, as a user would with picks, clicks,
 * pointer moves and keys. Afterwards it checks the controls, the messages recorded by the scripted
 * dialogs and the exact bytes each save command changes. The formation, group and zone views are
 * each saved only by their own menu action.
 */
#include "catalogue/name_table.h"
#include "catalogue/picture_lists.h"
#include "core/editor_error.h"
#include "tables/encounter/encounter_group.h"
#include "editors/encounter/form_enemy_formation.h"
#include "tables/encounter/formation_record.h"
#include "editors/encounter/world_map_view.h"
#include "tables/encounter/zone_table.h"
#include "editors/registration.h"
#include "support/controls.h"
#include "support/control_map.h"
#include "support/test_rom.h"
#include "widgets/close_keys.h"
#include "widgets/window_registry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QtTest>
#include <memory>

using namespace vantor;
using test::TestContext;

namespace {

using test::child;

// Shorthands that fetch a named child of the given control type. test::child is expected to find
// the named child, as every test relies on it.
QComboBox* box(QWidget& window, const QString& name) { return child<QComboBox>(window, name); }
QLineEdit* text(QWidget& window, const QString& name) { return child<QLineEdit>(window, name); }
QLabel* label(QWidget& window, const QString& name) { return child<QLabel>(window, name); }

// A pick as the user makes it: the selection changes, then the box reports the pick.
void pick(QComboBox* selector, int index)
{
    // setCurrentIndex by itself never emits activated, which Qt only emits for user interaction,
    // so the signal is emitted by hand after the index moves.
    selector->setCurrentIndex(index);
    Q_EMIT selector->activated(index);
}

void trigger(QWidget& window, const QString& action)
{
    child<QAction>(window, action)->trigger();
}

void sendMouse(QWidget* target, QEvent::Type type, QPointF position)
{
    // A move carries no button. A press reports the left button both as the cause and as held. The
    // release built below has the left button as cause but none held.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, position, target->mapToGlobal(position), button,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    // The event is sent straight to the widget, so it works on a window that was never shown.
    QCoreApplication::sendEvent(target, &event);
}

QPointF cellCentre(int x, int y)
{
    // Cells are 48 pixels square. Cell (3, 6) has its centre at (168, 312).
    return {x * 48 + 24.0, y * 48 + 24.0};
}

QImage mapShown(QWidget& window)
{
    // The grab is converted to RGB32 so its pixels compare with the converted map picture.
    return child<QWidget>(window, "PictureWorld")->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Pixel by pixel, outside the cell that is marked: a grabbed image and a converted one differ
// in what they keep beside the colours.
bool showsMap(const QImage& shown, int world, MapCell marked = {})
{
    // Picture numbers in the map list are one more than the world index, so world 0 uses picture
    // 1.
    const QImage map = Pictures::instance().imageListMap().picture(world + 1).convertToFormat(QImage::Format_RGB32);
    if (shown.size() != map.size())
        return false;
    // The 48-pixel square of the marked cell is skipped, because the outline drawn there differs
    // from the plain map.
    const QRect markedCell(marked.x * 48, marked.y * 48, 48, 48);
    for (int y = 0; y < map.height(); ++y) {
        for (int x = 0; x < map.width(); ++x) {
            if (!markedCell.contains(x, y) && shown.pixel(x, y) != map.pixel(x, y))
                return false;
        }
    }
    return true;
}

} // namespace

class TestFormEnemyFormation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensOnFormationZeroGroupZeroAndTheFirstCell();
    void bossFormationShowsMonstersFrom256();
    void formationPickLoadsItAndLeavesTheGroup();
    void openListsPickWithMouseAndKeys();
    void controlsCarryTheirToolTips();
    void monsterPickSetsItsNumber();
    void mapClickPicksTheCellOfTheWorldAndGround();
    void arrowKeysAndEnterPickAMapCell();
    void changingTheGroundKeepsTheCellAndSavesIt();
    void pointerMovesShowTheCellUnderIt();
    void releaseOffTheMapPicksNothing();
    void gridTogglesOnAndOffOverTheMap();
    void mapMarksTheCellShownAndGridNumbersItsGroups();
    void controlMapOfTheThreeViews();
    void editsMarkTheirOwnView();
    void saveEnemyWritesFormationPositionsAndGroup();
    void refusedFormationSavesLeaveTheFileAlone_data();
    void refusedFormationSavesLeaveTheFileAlone();
    void saveGroupWritesTheShownNumbers();
    void formationsAndGroupsAreListedByTheirMonsters();
    void groupWithAnUnshownNumberIsReportedAndNeverSaved();
    void failedPickKeepsTheShownFormationSelected();
    void unreadableImageRefusesToOpen();
    void mainWindowEntryOpensTheWindow();
};

void TestFormEnemyFormation::opensOnFormationZeroGroupZeroAndTheFirstCell()
{
    TestContext t;
    // 0x8A is bit 7 plus 10, and the escape field masks bit 7 off. 0x21 is the ABP 33.
    t.rom.setBytes(formationOffset(0) + 1, QByteArray::fromHex("8A21"));  // escape 10 with bit 7, ABP 33
    // Slot 7's position byte 0xC4 keeps X 12 in its high four bits and Y 4 in its low four bits.
    t.rom.setByte(formationPositionOffset(0) + 7, 0xC4);
    // Four words stored low byte first: 0x0005, 0x01FF, 0x0010, 0x01B7, that is 5, 511, 16 and
    // 439, as checked below.
    t.rom.setBytes(encounterGroupOffset(0), QByteArray::fromHex("0500FF011000B701"));
    t.rom.setByte(zoneOffset(0, 0, 0, 0), 0x9D);

    form_Enemy_Formation window(t.context);
    QCOMPARE(window.objectName(), QStringLiteral("form_Enemy_Formation"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Group & Enemy Formation"));
    QVERIFY(t.dialogs.errors.isEmpty());
    // A laptop screen (1366 x 768 less title bar and panel) holds it; the views scroll inside.
    const QSize screen(1340, 700);
    // boundedTo leaves a size unchanged only when it already fits, so both hints must fit within
    // 1340 by 700.
    QVERIFY(window.sizeHint().boundedTo(screen) == window.sizeHint());
    QVERIFY(window.minimumSizeHint().boundedTo(screen) == window.minimumSizeHint());

    // 512 formations, 256 groups and 368 monster names are listed.
    QCOMPARE(box(window, "cbNumber")->count(), 512);
    QCOMPARE(box(window, "cbNumber")->currentIndex(), 0);
    QCOMPARE(box(window, "cbEncounter")->count(), 256);
    QCOMPARE(box(window, "cbName(7)")->count(), 368);
    QCOMPARE(text(window, "txtEscape")->text(), QStringLiteral("10"));
    QCOMPARE(text(window, "txtABP")->text(), QStringLiteral("33"));
    QCOMPARE(text(window, "txtCoordX(7)")->text(), QStringLiteral("12"));
    QCOMPARE(text(window, "txtCoordY(7)")->text(), QStringLiteral("4"));
    const FormationRecord formation = loadFormation(t.rom.session(), 0);
    for (int slot = 0; slot < 8; ++slot) {
        QCOMPARE(box(window, QStringLiteral("cbName(%1)").arg(slot))->currentIndex(), formation.monsterNumbers[slot]);
        QCOMPARE(text(window, QStringLiteral("txtName(%1)").arg(slot))->text(),
                 QString::number(formation.monsterNumbers[slot]));
        // Each monster number box only mirrors its name box and cannot be typed in.
        QVERIFY(!text(window, QStringLiteral("txtName(%1)").arg(slot))->isEnabled());
    }
    // Slot 0 owns bit 7 of the visible flags: CheckM8.
    for (int bit = 0; bit < 8; ++bit) {
        QCOMPARE(child<QCheckBox>(window, QStringLiteral("CheckM%1").arg(bit + 1))->isChecked(),
                 bool((formation.visibleFlags >> bit) & 1));
    }

    // These are the four words of group 0 seeded above.
    const int expected[] = {5, 511, 16, 439};
    for (int k = 0; k < 4; ++k)
        QCOMPARE(box(window, QStringLiteral("cbFormation(%1)").arg(k))->currentIndex(), expected[k]);
    QCOMPARE(box(window, "cbGroup")->currentIndex(), 0x9D);
    QCOMPARE(box(window, "cbWorld")->currentText(), QStringLiteral("World 1"));
    QCOMPARE(box(window, "cbZone")->currentText(), QStringLiteral("Plains"));
    QCOMPARE(label(window, "lblMapCoordinates")->text(), QStringLiteral("Map Coordinates: ( , )"));
    QCOMPARE(label(window, "lblCurrentMapCoordinates")->text(), QStringLiteral("Data Coordinates: ( , )"));
    // The grid starts off, and so no cell numbers are drawn.
    QVERIFY(!window.gridShown());
}

void TestFormEnemyFormation::bossFormationShowsMonstersFrom256()
{
    TestContext t;
    const qint64 base = formationOffset(450);
    // These slot bytes alone cannot hold numbers such as 300 or 367. With byte 15 at 0x20, which
    // checks CheckS6, the window reads the slots as a boss formation.
    t.rom.setBytes(base + 4, QByteArray::fromHex("2C906F7000000000"));
    t.rom.setByte(base + 15, 0x20);
    form_Enemy_Formation window(t.context);
    pick(box(window, "cbNumber"), 450);

    QCOMPARE(window.currentFormation(), 450);
    const int expected[] = {300, 144, 367, 112, 256};
    for (int slot = 0; slot < 5; ++slot)
        QCOMPARE(text(window, QStringLiteral("txtName(%1)").arg(slot))->text(), QString::number(expected[slot]));
    QVERIFY(child<QCheckBox>(window, "CheckS6")->isChecked());
    QVERIFY(t.dialogs.errors.isEmpty());
}

void TestFormEnemyFormation::formationPickLoadsItAndLeavesTheGroup()
{
    TestContext t;
    form_Enemy_Formation window(t.context);
    // A group other than 0 is picked first, so a formation pick that reloaded the group would be
    // caught.
    pick(box(window, "cbEncounter"), 40);
    const int groupShown = box(window, "cbFormation(2)")->currentIndex();

    // Bytes 0 to 2 of formation 77 give escape 0 and ABP 0x3F, that is 63.
    t.rom.setBytes(formationOffset(77), QByteArray::fromHex("00003F"));
    pick(box(window, "cbNumber"), 77);
    QCOMPARE(text(window, "txtEscape")->text(), QStringLiteral("0"));
    QCOMPARE(text(window, "txtABP")->text(), QStringLiteral("63"));
    QCOMPARE(window.currentGroup(), 40);
    QCOMPARE(box(window, "cbEncounter")->currentIndex(), 40);
    QCOMPARE(box(window, "cbFormation(2)")->currentIndex(), groupShown);
    QCOMPARE(groupShown, loadGroup(t.rom.session(), 40).formations[2]);
}

void TestFormEnemyFormation::openListsPickWithMouseAndKeys()
{
    TestContext t;
    t.rom.setByte(formationOffset(3) + 2, 93);
    t.rom.setByte(formationOffset(4) + 2, 94);
    t.rom.setBytes(encounterGroupOffset(2), QByteArray::fromHex("0900080007000600"));
    form_Enemy_Formation window(t.context);
    window.show();
    // The window must be exposed before the list views of the combo boxes can be clicked.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The list view found inside the combo box is the open list the user clicks. Row 3's rectangle
    // gives the click point.
    auto* formations = box(window, "cbNumber")->findChild<QListView*>();
    QVERIFY(formations && formations->isVisible());
    const QRect row3 = formations->visualRect(formations->model()->index(3, 0));
    QTest::mouseClick(formations->viewport(), Qt::LeftButton, {}, row3.center());
    QCOMPARE(window.currentFormation(), 3);
    QCOMPARE(text(window, "txtABP")->text(), QStringLiteral("93"));
    // A key in the open list loads the next formation at once, and the combo box index follows it.
    QTest::keyClick(formations, Qt::Key_Down);
    QCOMPARE(window.currentFormation(), 4);
    QCOMPARE(box(window, "cbNumber")->currentIndex(), 4);
    QCOMPARE(text(window, "txtABP")->text(), QStringLiteral("94"));

    auto* groups = box(window, "cbEncounter")->findChild<QListView*>();
    QTest::mouseClick(groups->viewport(), Qt::LeftButton, {}, groups->visualRect(groups->model()->index(2, 0)).center());
    QCOMPARE(window.currentGroup(), 2);
    // Group 2's fourth word is 0x0006.
    QCOMPARE(box(window, "cbFormation(3)")->currentIndex(), 6);
    // A pick from code moves the list with it.
    pick(box(window, "cbNumber"), 300);
    // A pick made through the combo box must move the open list's current row with it.
    QCOMPARE(formations->currentIndex().row(), 300);
    QVERIFY(t.dialogs.errors.isEmpty());
}

void TestFormEnemyFormation::controlsCarryTheirToolTips()
{
    TestContext t;
    form_Enemy_Formation window(t.context);
    // Pairs of object name and expected tool tip. The list covers number fields, ranged
    // coordinates and flag boxes with odd texts, such as a single space.
    const std::pair<const char*, const char*> toolTips[] = {
        {"cbNumber", "Enemy Formation #\nType a number (0 to 511) to go to it"},
        {"cbEncounter", "Group #"},
        {"cbName(3)", "Monster Name\nType a number (0 to 367) to go to it"},
        {"txtName(3)", "Monster Name ID"},
        {"txtABP", "ABP won after battle"},       {"txtEscape", "Escape% (From 0 to 100)"},
        {"txtCoordX(0)", "X - From 0 to 15"},     {"txtCoordY(0)", "Y - From 0 to 15"},
        {"txtCoordX(5)", "From 0 to 15"},         {"cbFormation(3)", "Encounter Formation #4\nType a number (0 to 511) to go to it"},
        {"CheckH1", "Not used?"},                 {"CheckH2", "Not used?"},
        {"CheckN2", "Rises from the ground"},     {"CheckU4", "Unique Battle (Boss)"},
        {"CheckS6", " "},
    };
    for (const auto& [name, toolTip] : toolTips)
        QCOMPARE(child<QWidget>(window, name)->toolTip(), QString::fromUtf8(toolTip));
    // The open list shows the same tip as its combo box.
    QCOMPARE(box(window, "cbNumber")->findChild<QListView*>()->toolTip(),
             QStringLiteral("Enemy Formation #\nType a number (0 to 511) to go to it"));
    QCOMPARE(child<QCheckBox>(window, "CheckS6")->text(), QStringLiteral("Boss Battle formation"));
    QCOMPARE(child<QAction>(window, "menu_Save_Enemy")->text(), QStringLiteral("Save &Enemy Formation"));
}

void TestFormEnemyFormation::monsterPickSetsItsNumber()
{
    TestContext t;
    form_Enemy_Formation window(t.context);
    pick(box(window, "cbName(0)"), 300);
    QCOMPARE(text(window, "txtName(0)")->text(), QStringLiteral("300"));
    // The name box shows the entry of the monster name table at the picked number.
    QCOMPARE(box(window, "cbName(0)")->currentText(), NameTables::instance().monsterNames()[300]);
}

void TestFormEnemyFormation::mapClickPicksTheCellOfTheWorldAndGround()
{
    TestContext t;
    // The test's own comment later places this byte at world 2, forest ground, cell (3, 6).
    t.rom.setByte(0x107D9A, 0xA7);
    form_Enemy_Formation window(t.context);
    pick(box(window, "cbWorld"), 1);
    pick(box(window, "cbZone"), 1);
    QCOMPARE(box(window, "cbZone")->currentText(), QStringLiteral("Forest"));

    QWidget* map = child<QWidget>(window, "PictureWorld");
    // A press then a release at the same cell picks it. Data coordinates count from 1, so cell (3,
    // 6) shows as (4, 7).
    sendMouse(map, QEvent::MouseButtonPress, cellCentre(3, 6));
    sendMouse(map, QEvent::MouseButtonRelease, cellCentre(3, 6));
    QCOMPARE(label(window, "lblCurrentMapCoordinates")->text(), QStringLiteral("Data Coordinates: (4, 7)"));
    QCOMPARE(box(window, "cbGroup")->currentIndex(), 0xA7);
    QCOMPARE(window.currentCell(), (MapCell{3, 6}));
    // World 2's own map is shown, the cell clicked outlined.
    QVERIFY(showsMap(mapShown(window), 1, {3, 6}));
}

void TestFormEnemyFormation::arrowKeysAndEnterPickAMapCell()
{
    TestContext t;
    t.rom.setByte(0x107D9A, 0xA7);  // world 2, forest, cell (3, 6)
    form_Enemy_Formation window(t.context);
    pick(box(window, "cbWorld"), 1);
    pick(box(window, "cbZone"), 1);
    QWidget* map = child<QWidget>(window, "PictureWorld");
    QCOMPARE(map->focusPolicy(), Qt::StrongFocus);
    // Three steps right reach column 3. Nine steps down stop on the last row, 7, and one step up
    // leaves row 6. The shown map coordinates (4, 7) count from 1.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(map, Qt::Key_Right);
    for (int i = 0; i < 9; ++i)  // past the edge: it stops on the last row
        QTest::keyClick(map, Qt::Key_Down);
    QTest::keyClick(map, Qt::Key_Up);
    QCOMPARE(label(window, "lblMapCoordinates")->text(), QStringLiteral("Map Coordinates: (4, 7)"));
    // Until Enter or Return, the picked cell stays at its start (0, 0) and the group is not
    // loaded.
    QCOMPARE(window.currentCell(), (MapCell{0, 0}));  // moving alone picks nothing
    QTest::keyClick(map, Qt::Key_Return);
    QCOMPARE(window.currentCell(), (MapCell{3, 6}));
    QCOMPARE(label(window, "lblCurrentMapCoordinates")->text(), QStringLiteral("Data Coordinates: (4, 7)"));
    QCOMPARE(box(window, "cbGroup")->currentIndex(), 0xA7);
    QTest::keyClick(map, Qt::Key_Left);
    // Key_Enter picks as Key_Return does, here at the cell one step left, (2, 6).
    QTest::keyClick(map, Qt::Key_Enter);
    QCOMPARE(window.currentCell(), (MapCell{2, 6}));
    // Esc on the map closes the window as anywhere else in it.
    installCloseKeys(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    map->setFocus();
    QTest::keyClick(map, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
}

void TestFormEnemyFormation::changingTheGroundKeepsTheCellAndSavesIt()
{
    TestContext t;
    t.rom.setByte(zoneOffset(2, 3, 5, 1), 0x33);
    form_Enemy_Formation window(t.context);
    pick(box(window, "cbWorld"), 2);
    // A release alone is enough to pick cell (5, 1), so no press is sent.
    sendMouse(child<QWidget>(window, "PictureWorld"), QEvent::MouseButtonRelease, cellCentre(5, 1));
    // A change of ground reloads the group of the same cell for that ground, here the 0x33 seeded
    // at zone (2, 3, 5, 1).
    pick(box(window, "cbZone"), 3);
    QCOMPARE(window.currentCell(), (MapCell{5, 1}));
    QCOMPARE(box(window, "cbGroup")->currentIndex(), 0x33);
    QCOMPARE(label(window, "lblCurrentMapCoordinates")->text(), QStringLiteral("Data Coordinates: (6, 2)"));

    const QByteArray before = t.rom.bytes();
    pick(box(window, "cbGroup"), 200);
    trigger(window, "menu_Save_Zone");
    // Only the one zone byte of the picked world, ground and cell changes, and it now holds 200.
    QCOMPARE(t.rom.changesSince(before), (std::map<qint64, quint8>{{zoneOffset(2, 3, 5, 1), 200}}));
    QCOMPARE(t.dialogs.notices, QStringList{"All the values for the CURRENT ZONE Formation have been saved"});
}

void TestFormEnemyFormation::pointerMovesShowTheCellUnderIt()
{
    TestContext t;
    form_Enemy_Formation window(t.context);
    QWidget* map = child<QWidget>(window, "PictureWorld");
    // Pixel 47 is still column 0 and pixel 383 is row 7, since 7 times 48 is 336 and 8 times 48 is
    // 384. Both show plus one as (1, 8).
    sendMouse(map, QEvent::MouseMove, QPointF(47, 383));
    QCOMPARE(label(window, "lblMapCoordinates")->text(), QStringLiteral("Map Coordinates: (1, 8)"));
    // Pixel 48 is the first of column 1, so the edge belongs to the next cell.
    sendMouse(map, QEvent::MouseMove, QPointF(48, 0));
    QCOMPARE(label(window, "lblMapCoordinates")->text(), QStringLiteral("Map Coordinates: (2, 1)"));
    // Moving never picks a cell.
    QCOMPARE(label(window, "lblCurrentMapCoordinates")->text(), QStringLiteral("Data Coordinates: ( , )"));
}

void TestFormEnemyFormation::releaseOffTheMapPicksNothing()
{
    TestContext t;
    form_Enemy_Formation window(t.context);
    QWidget* map = child<QWidget>(window, "PictureWorld");
    // Cell (2, 2) is picked first, so a second pick that went through would show.
    sendMouse(map, QEvent::MouseButtonRelease, cellCentre(2, 2));
    const int group = box(window, "cbGroup")->currentIndex();
    // Pressed on the map, dragged off to the right and released there: no cell 8.
    sendMouse(map, QEvent::MouseButtonPress, cellCentre(7, 2));
    // x 400 over 48 gives column 8, past the eight columns 0 to 7. The press at (7, 2) must not
    // count as a pick either.
    sendMouse(map, QEvent::MouseButtonRelease, QPointF(400, 100));
    QCOMPARE(window.currentCell(), (MapCell{2, 2}));
    QCOMPARE(label(window, "lblCurrentMapCoordinates")->text(), QStringLiteral("Data Coordinates: (3, 3)"));
    QCOMPARE(box(window, "cbGroup")->currentIndex(), group);
    QVERIFY(t.dialogs.errors.isEmpty());
}

void TestFormEnemyFormation::gridTogglesOnAndOffOverTheMap()
{
    TestContext t;
    form_Enemy_Formation window(t.context);
    const QImage plain = mapShown(window);
    QVERIFY(showsMap(plain, 0));

    trigger(window, "menu_Toggle_Grid");
    QVERIFY(window.gridShown());
    const QImage gridded = mapShown(window);
    const QRgb red = qRgb(255, 0, 0);
    // Grid lines fall on each multiple of 48, for both columns and rows. A pixel beside a line and
    // a cell centre keep the map's colour.
    for (int i = 1; i < 8; ++i) {
        QCOMPARE(gridded.pixel(48 * i, 13), red);
        QCOMPARE(gridded.pixel(101, 48 * i), red);
    }
    QCOMPARE(gridded.pixel(47, 13), plain.pixel(47, 13));
    QCOMPARE(gridded.pixel(24, 24), plain.pixel(24, 24));

    // The grid stays over another world's map until it is toggled off.
    pick(box(window, "cbWorld"), 2);
    // After a world change the grid is drawn over the new world's map at once.
    QCOMPARE(mapShown(window).pixel(48, 13), red);
    trigger(window, "menu_Toggle_Grid");
    QVERIFY(!window.gridShown());
    QVERIFY(showsMap(mapShown(window), 2));
}

void TestFormEnemyFormation::saveEnemyWritesFormationPositionsAndGroup()
{
    TestContext t;
    form_Enemy_Formation window(t.context);
    pick(box(window, "cbNumber"), 12);
    pick(box(window, "cbEncounter"), 3);
    // The group's bytes are kept so the check at the end shows saving the formation rewrote them
    // unchanged.
    const QByteArray groupBefore = t.rom.bytes().mid(encounterGroupOffset(3), 8);

    text(window, "txtEscape")->setText("0");
    text(window, "txtABP")->setText("200");
    text(window, "txtCoordX(2)")->setText("3");
    // X 3 and Y 9 are packed into slot 2's position byte as 0x39.
    text(window, "txtCoordY(2)")->setText("9");
    pick(box(window, "cbName(4)"), 200);
    child<QCheckBox>(window, "CheckN8")->setChecked(true);
    child<QCheckBox>(window, "CheckU1")->setChecked(true);
    child<QCheckBox>(window, "CheckH1")->setChecked(true);
    // Only CheckS2 is left checked, so byte 15 is expected to be exactly 0x02.
    for (int bit = 1; bit <= 8; ++bit)
        child<QCheckBox>(window, QStringLiteral("CheckS%1").arg(bit))->setChecked(bit == 2);
    const QByteArray before = t.rom.bytes();
    trigger(window, "menu_Save_Enemy");

    QVERIFY2(t.dialogs.errors.isEmpty(), qPrintable(t.dialogs.errors.join('\n')));
    QCOMPARE(t.dialogs.notices, QStringList{"All the values for the CURRENT ENEMY Formation have been saved"});
    const qint64 base = formationOffset(12);
    // Only the checked flag bits are tested in bytes 0, 13 and 14. Their other bits keep whatever
    // the demo image held.
    QCOMPARE(t.rom.byteAt(base + 0) & 0x80, 0x80);
    // Escape 0 clears the low seven bits. The 0x80 left over is taken to be bit 7 as held before.
    QCOMPARE(t.rom.byteAt(base + 1), quint8(0x80));
    QCOMPARE(t.rom.byteAt(base + 2), quint8(200));
    // Slot 4's monster byte is offset 4 plus slot 4.
    QCOMPARE(t.rom.byteAt(base + 4 + 4), quint8(200));
    QCOMPARE(t.rom.byteAt(base + 13) & 0x01, 0x01);
    QCOMPARE(t.rom.byteAt(base + 14) & 0x01, 0x01);
    QCOMPARE(t.rom.byteAt(base + 15), quint8(0x02));
    QCOMPARE(t.rom.byteAt(formationPositionOffset(12) + 2), quint8(0x39));
    // Every changed byte must lie in the formation's 16 bytes or its 8 position bytes.
    for (const auto& [offset, value] : t.rom.changesSince(before)) {
        const bool inFormation = offset >= base && offset < base + 16;
        const bool inPositions = offset >= formationPositionOffset(12) && offset < formationPositionOffset(12) + 8;
        QVERIFY2(inFormation || inPositions, qPrintable(QString::number(offset, 16)));
    }
    // The group is rewritten with what its selectors show, which is what it held.
    QCOMPARE(t.rom.bytes().mid(encounterGroupOffset(3), 8), groupBefore);
    // Picking the same formation again reloads it from the file, so it proves the save reached the
    // image.
    pick(box(window, "cbNumber"), 12);
    QCOMPARE(text(window, "txtABP")->text(), QStringLiteral("200"));
}

void TestFormEnemyFormation::mapMarksTheCellShownAndGridNumbersItsGroups()
{
    TestContext t;
    t.rom.setByte(zoneOffset(1, 1, 3, 6), 0xB7);
    t.rom.setByte(zoneOffset(1, 3, 3, 6), 0x42);
    form_Enemy_Formation window(t.context);
    auto* map = child<WorldMapView>(window, "PictureWorld");
    // A map view starts with cell (0, 0) marked and with no cell numbers until the grid is on.
    QCOMPARE(map->markedCell(), (MapCell{0, 0}));
    QVERIFY(!map->cellNumbers());

    pick(box(window, "cbWorld"), 1);
    pick(box(window, "cbZone"), 1);
    sendMouse(map, QEvent::MouseButtonRelease, cellCentre(3, 6));
    QCOMPARE(map->markedCell(), (MapCell{3, 6}));
    // The outline sits in the cell clicked; the map shows everywhere else.
    QVERIFY(showsMap(mapShown(window), 1, {3, 6}));
    // With the outline in (3, 6), cell (0, 0) holds plain map, so treating only (0, 0) as marked
    // must fail.
    QVERIFY(!showsMap(mapShown(window), 1, {0, 0}));

    trigger(window, "menu_Toggle_Grid");
    QVERIFY(map->cellNumbers());
    // The numbers drawn are the groups of the shown world and ground, 64 of them in rows of 8.
    // Cell (3, 6) is index 6 times 8 plus 3, that is 51.
    QCOMPARE(*map->cellNumbers(), loadZoneGroups(t.rom.session(), 1, 1));
    QCOMPARE((*map->cellNumbers())[6 * 8 + 3], 0xB7);
    pick(box(window, "cbZone"), 3);  // another kind of ground: its groups
    QCOMPARE((*map->cellNumbers())[6 * 8 + 3], 0x42);
    pick(box(window, "cbGroup"), 9);
    trigger(window, "menu_Save_Zone");
    // Saving the zone updates the drawn number without reloading, and the marked cell stays.
    QCOMPARE((*map->cellNumbers())[6 * 8 + 3], 9);
    QCOMPARE(map->markedCell(), (MapCell{3, 6}));
    trigger(window, "menu_Toggle_Grid");
    QVERIFY(!map->cellNumbers());
    QVERIFY(t.dialogs.errors.isEmpty());
}

// Every control of the formation, group and zone views against its bits, on records whose
// bytes all differ; each view saved by its own command.
void TestFormEnemyFormation::controlMapOfTheThreeViews()
{
    TestContext t;
    // Formation 37 and group 61 are picked below, with the zone cell set to world 1, forest
    // ground, cell (3, 6).
    const int number = 37, group = 61;
    const qint64 base = formationOffset(number), positions = formationPositionOffset(number);
    // A boss formation whose slots name monsters 112 and up, so clearing the boss flag keeps
    // every new monster number storable.
    t.rom.setBytes(base, QByteArray::fromHex("a53c11d2f0e1c3b4a796877836e72d7a"));
    t.rom.setBytes(positions, QByteArray::fromHex("0f1e2d3c4b5a6978"));
    t.rom.setBytes(encounterGroupOffset(group), QByteArray::fromHex("0300c1011200ff01"));
    t.rom.setByte(zoneOffset(1, 1, 3, 6), 0x5A);
    form_Enemy_Formation window(t.context);
    pick(box(window, "cbNumber"), number);
    pick(box(window, "cbEncounter"), group);
    pick(box(window, "cbWorld"), 1);
    pick(box(window, "cbZone"), 1);
    sendMouse(child<QWidget>(window, "PictureWorld"), QEvent::MouseButtonRelease, cellCentre(3, 6));

    const auto bits = [](const QString& stem) {
        QStringList names;
        for (int bit = 1; bit <= 8; ++bit)
            names << stem + QString::number(bit);
        return names;
    };
    test::ControlMap formation;
    test::addFlagByte(formation, base, bits("CheckN"), QStringLiteral(" Visual FX?! "));
    // The extra numbers in each entry are passed as they stand to test::add. The escape field
    // masks 0x7F in byte 1, and ABP takes all of byte 2.
    test::add(formation, {{"txtEscape", base + 1, 0x7F, 0, 0, 0, 1}, {"txtABP", base + 2}});
    test::addFlagByte(formation, base + 3, bits("CheckM"));
    for (int slot = 0; slot < 8; ++slot)
        test::add(formation, {{QStringLiteral("cbName(%1)").arg(slot), base + 4 + slot, 0xFF, 0, 0, 256}});
    test::addFlagByte(formation, base + 12, bits("Check"));
    test::addFlagByte(formation, base + 13, bits("CheckH"));
    test::addFlagByte(formation, base + 14, bits("CheckU"), QStringLiteral("Music Control"));
    test::addFlagByte(formation, base + 15, bits("CheckS"), QStringLiteral(" Battle Parameters "));
    for (int slot = 0; slot < 8; ++slot) {
        // Both coordinates of a slot share its byte: X in the high four bits, Y in the low four.
        test::add(formation, {{QStringLiteral("txtCoordX(%1)").arg(slot), positions + slot, 0xF0},
                              {QStringLiteral("txtCoordY(%1)").arg(slot), positions + slot, 0x0F}});
    }
    // Each map is checked with its own save command and no errors expected.
    test::checkControlMap(window, t.rom, formation, [&] {
        trigger(window, "menu_Save_Enemy");
        QCOMPARE(t.dialogs.errors, QStringList());
    });

    test::ControlMap groupMap;
    for (int k = 0; k < 4; ++k) {
        // Each formation selector of the group is a 16-bit word at 2 times k, masked 0xFFFF, with
        // formationCount passed as well.
        test::add(groupMap, {{QStringLiteral("cbFormation(%1)").arg(k), encounterGroupOffset(group) + 2 * k, 0xFFFF,
                              0, 0, formationCount}});
    }
    test::checkControlMap(window, t.rom, groupMap, [&] {
        trigger(window, "menu_Save_Group");
        QCOMPARE(t.dialogs.errors, QStringList());
    });

    test::ControlMap zone;
    test::add(zone, {{"cbGroup", zoneOffset(1, 1, 3, 6)}});
    test::checkControlMap(window, t.rom, zone, [&] {
        trigger(window, "menu_Save_Zone");
        QCOMPARE(t.dialogs.errors, QStringList());
    });
}

void TestFormEnemyFormation::editsMarkTheirOwnView()
{
    TestContext t;
    form_Enemy_Formation window(t.context);
    // The [*] placeholder gives the modified marker a place in the title.
    window.setWindowTitle(QStringLiteral("Group & Enemy Formation[*]"));
    QVERIFY(!window.isWindowModified());
    // Picks that load another record, world or ground are no edits; nor is a click on the map.
    pick(box(window, "cbNumber"), 3);
    pick(box(window, "cbEncounter"), 4);
    pick(box(window, "cbWorld"), 2);
    pick(box(window, "cbZone"), 2);
    sendMouse(child<QWidget>(window, "PictureWorld"), QEvent::MouseButtonRelease, cellCentre(1, 1));
    QVERIFY(!window.isWindowModified());

    const struct {
        const char* edit;
        const char* save;
        const char* reload;
    } views[] = {{"txtABP", "menu_Save_Enemy", "cbNumber"},
                 {"cbFormation(1)", "menu_Save_Group", "cbEncounter"},
                 {"cbGroup", "menu_Save_Zone", nullptr}};
    for (const auto& view : views) {
        const QString edit = QLatin1String(view.edit);
        if (edit.startsWith(QLatin1String("cb")))
            pick(box(window, edit), (box(window, edit)->currentIndex() + 1) % 200);
        else {
            text(window, edit)->clear();
            // Typed keys, not setText, are used as the real edit path for a text field.
            QTest::keyClicks(text(window, edit), "7");
        }
        QVERIFY2(window.isWindowModified(), view.edit);
        trigger(window, QLatin1String(view.save));
        QVERIFY2(!window.isWindowModified(), view.save);
    }
    // An edit is dropped, and the marker with it, when its view loads another record and the
    // user chooses Discard.
    QTest::keyClicks(text(window, "txtCoordX(0)"), "1");
    QVERIFY(window.isWindowModified());
    // The scripted choice 1 is Discard, so leaving formation 3 drops the edit without writing it.
    t.dialogs.choiceAnswers << 1;
    pick(box(window, "cbNumber"), 8);
    // The question names the formation being left, 3, not the one being picked, 8.
    QCOMPARE(t.dialogs.questions, QStringList{"Save the changes to Formation 3?"});
    QVERIFY(!window.isWindowModified());
    QCOMPARE(t.dialogs.errors, QStringList());
}

void TestFormEnemyFormation::refusedFormationSavesLeaveTheFileAlone_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    // Each row names a control, a bad value and the start of the one error expected. Every value
    // here must refuse the whole save.
    QTest::newRow("escape") << "txtEscape" << "x" << "Escape%: 'x' is not a number";
    QTest::newRow("last coordinate") << "txtCoordY(7)" << "-3" << "Slot 8 Y: -3 is negative";
    QTest::newRow("coordinate 16") << "txtCoordX(4)" << "16" << "Slot 5 X: 16 is above 15";
    QTest::newRow("escape 128") << "txtEscape" << "128" << "Escape%: 128 is above 127";
    // Formation 5 is ordinary, and monster 300 cannot be stored in it. The message goes on with
    // the monster's name, checked below.
    QTest::newRow("monster beyond an ordinary formation") << "cbName(2)" << "300" << "Slot 3: ";
}

void TestFormEnemyFormation::refusedFormationSavesLeaveTheFileAlone()
{
    QFETCH(QString, control);
    QFETCH(QString, value);
    QFETCH(QString, message);

    TestContext t;
    form_Enemy_Formation window(t.context);
    pick(box(window, "cbNumber"), 5);  // an ordinary formation in the demo image
    // A valid edit alongside the bad one, so the refusal is seen to drop it from the file but not
    // from the window.
    text(window, "txtABP")->setText("9");
    if (control.startsWith(QLatin1String("cb")))
        pick(box(window, control), value.toInt());
    else
        text(window, control)->setText(value);

    const QByteArray before = t.rom.bytes();
    trigger(window, "menu_Save_Enemy");
    QCOMPARE(t.rom.bytes(), before);
    QVERIFY(t.dialogs.notices.isEmpty());
    QCOMPARE(t.dialogs.errors.size(), 1);
    QVERIFY2(t.dialogs.errors[0].startsWith(message), qPrintable(t.dialogs.errors[0]));
    if (control.startsWith(QLatin1String("cb")))
        QVERIFY(t.dialogs.errors[0].contains(NameTables::instance().monsterNames()[300]));
    // The window goes on: the edit is still there to be put right.
    QCOMPARE(text(window, "txtABP")->text(), QStringLiteral("9"));
}

void TestFormEnemyFormation::saveGroupWritesTheShownNumbers()
{
    TestContext t;
    form_Enemy_Formation window(t.context);
    pick(box(window, "cbEncounter"), 255);
    const int numbers[] = {511, 0, 256, 7};
    for (int k = 0; k < 4; ++k)
        pick(box(window, QStringLiteral("cbFormation(%1)").arg(k)), numbers[k]);
    const QByteArray before = t.rom.bytes();
    trigger(window, "menu_Save_Group");

    QCOMPARE(t.dialogs.notices, QStringList{"All the values for the CURRENT GROUP Formation have been saved"});
    // Group 255 sits at 0x106FF8. Its words 511, 0, 256, 7 are stored low byte first as FF01 0000
    // 0001 0700.
    QCOMPARE(t.rom.bytes().mid(0x106FF8, 8), QByteArray::fromHex("FF01000000010700"));
    for (const auto& change : t.rom.changesSince(before))
        QVERIFY(change.first >= 0x106FF8 && change.first <= 0x106FFF);
}

void TestFormEnemyFormation::formationsAndGroupsAreListedByTheirMonsters()
{
    TestContext t;
    const NameTable& monsters = NameTables::instance().monsterNames();
    // Formation 277 shows slots 0 to 2 (monsters 5, 5, 9); slot 3's monster 12 is hidden.
    t.rom.setByte(formationOffset(277) + 3, 0xE0);
    t.rom.setBytes(formationOffset(277) + 4, QByteArray::fromHex("0505090C"));
    t.rom.setByte(formationOffset(277) + 15, 0);
    // Formation 278 shows monster 9 and monster 20.
    t.rom.setByte(formationOffset(278) + 3, 0xC0);
    t.rom.setBytes(formationOffset(278) + 4, QByteArray::fromHex("0914"));
    t.rom.setByte(formationOffset(278) + 15, 0);
    // Group 7 holds formations 0x115 and 0x116, that is 277 and 278. Its label lists the monsters
    // of those formations, each named once: 5, 9 and 20.
    t.rom.setBytes(encounterGroupOffset(7), QByteArray::fromHex("1501160115011501"));
    form_Enemy_Formation window(t.context);
    // Entries read number, en dash, then shown monsters in slot order, with repeats folded into a
    // times sign and count.
    const QString formation277 = QStringLiteral("277 \u2013 %1 \u00D72, %2").arg(monsters[5], monsters[9]);
    QCOMPARE(box(window, "cbNumber")->itemText(277), formation277);
    QCOMPARE(box(window, "cbFormation(3)")->itemText(277), formation277);
    QCOMPARE(box(window, "cbEncounter")->itemText(7), QStringLiteral("7 \u2013 %1, %2, %3").arg(monsters[5], monsters[9], monsters[20]));
    QCOMPARE(box(window, "cbGroup")->itemText(7), box(window, "cbEncounter")->itemText(7));

    // A save renames the entry in place; every selector keeps its choice.
    pick(box(window, "cbEncounter"), 7);
    pick(box(window, "cbNumber"), 277);
    child<QCheckBox>(window, "CheckM6")->setChecked(false);  // slot 2 hidden
    trigger(window, "menu_Save_Enemy");
    // Saving relabels formation 277 in every selector without moving any selection.
    QCOMPARE(box(window, "cbNumber")->itemText(277), QStringLiteral("277 \u2013 %1 \u00D72").arg(monsters[5]));
    QCOMPARE(box(window, "cbNumber")->currentIndex(), 277);
    QCOMPARE(box(window, "cbFormation(0)")->currentIndex(), 277);
    QCOMPARE(box(window, "cbEncounter")->currentIndex(), 7);
    // Group 7's label is unchanged, since formation 278 still shows monster 9.
    QCOMPARE(box(window, "cbEncounter")->itemText(7), QStringLiteral("7 \u2013 %1, %2, %3").arg(monsters[5], monsters[9], monsters[20]));
}

void TestFormEnemyFormation::groupWithAnUnshownNumberIsReportedAndNeverSaved()
{
    TestContext t;
    // The word 0x0258 at position 1 is 600, beyond the 512 formations, so that selector is left
    // empty.
    t.rom.setBytes(encounterGroupOffset(9), QByteArray::fromHex("0300580201000200"));  // formation 2 is 600
    t.rom.setBytes(encounterGroupOffset(0) + 6, QByteArray::fromHex("FFFF"));
    // Group 0 is shown as the window opens: the window still opens, and says why.
    form_Enemy_Formation window(t.context);
    // The error reports the selector as the user sees it, counting from 1, so word 3 is #4.
    QCOMPARE(t.dialogs.errors,
             QStringList{"Group 0, Encounter Formation #4 holds formation 65535, but formations run from 0 to 511: "
                         "it cannot be shown."});
    QCOMPARE(box(window, "cbFormation(3)")->currentIndex(), -1);
    t.dialogs.errors.clear();
    pick(box(window, "cbEncounter"), 9);

    QCOMPARE(t.dialogs.errors.size(), 1);
    QCOMPARE(t.dialogs.errors[0],
             QStringLiteral("Group 9, Encounter Formation #2 holds formation 600, but formations run from 0 to 511: "
                            "it cannot be shown."));
    QCOMPARE(window.currentGroup(), 9);
    QCOMPARE(box(window, "cbFormation(0)")->currentIndex(), 3);
    QCOMPARE(box(window, "cbFormation(1)")->currentIndex(), -1);
    QCOMPARE(box(window, "cbFormation(2)")->currentIndex(), 1);

    const QByteArray before = t.rom.bytes();
    trigger(window, "menu_Save_Enemy");
    trigger(window, "menu_Save_Group");
    QCOMPARE(t.rom.bytes(), before);
    // Both saves are refused. The formation save also rewrites the shown group, so each gives the
    // same error and no bytes change.
    QCOMPARE(t.dialogs.errors.mid(1), QStringList(2, "Group 9, Encounter Formation #2: nothing is selected"));
    QVERIFY(t.dialogs.notices.isEmpty());

    // Picking a formation for the empty selector mends the group.
    pick(box(window, "cbFormation(1)"), 44);
    trigger(window, "menu_Save_Group");
    // Word 1 is now 0x002C, that is 44. The other three words are rewritten as they were.
    QCOMPARE(t.rom.bytes().mid(encounterGroupOffset(9), 8), QByteArray::fromHex("03002C0001000200"));
}

void TestFormEnemyFormation::failedPickKeepsTheShownFormationSelected()
{
    TestContext t;
    form_Enemy_Formation window(t.context);
    pick(box(window, "cbNumber"), 4);
    const QString abp = text(window, "txtABP")->text();
    const QString path = t.rom.path();
    // With the image moved away, each load fails. Three picks below give three errors.
    QVERIFY(QFile::rename(path, path + ".away"));

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* formations = box(window, "cbNumber")->findChild<QListView*>();
    // Row 9 of the open formation list is clicked as a user would, so the list's own selection is
    // tested too.
    const QPoint row9 = formations->visualRect(formations->model()->index(9, 0)).center();
    QTest::mouseClick(formations->viewport(), Qt::LeftButton, {}, row9);
    pick(box(window, "cbWorld"), 2);
    pick(box(window, "cbEncounter"), 7);
    QCOMPARE(t.dialogs.errors.size(), 3);
    // Still formation 4, group 0 and world 1, so a later save cannot put formation 4's values
    // into 9; the open lists mark the rows still shown, not the ones that failed.
    QCOMPARE(box(window, "cbNumber")->currentIndex(), 4);
    QCOMPARE(window.currentFormation(), 4);
    QCOMPARE(text(window, "txtABP")->text(), abp);
    QCOMPARE(box(window, "cbWorld")->currentIndex(), 0);
    QCOMPARE(window.currentWorld(), 0);
    QCOMPARE(window.currentGroup(), 0);
    for (const char* name : {"cbNumber", "cbEncounter"}) {
        const QListView* list = box(window, name)->findChild<QListView*>();
        QCOMPARE(list->currentIndex().row(), box(window, name)->currentIndex());
        // Both the current index and the selected row must point back to the row still shown.
        QCOMPARE(list->selectionModel()->selectedRows().value(0).row(), box(window, name)->currentIndex());
    }

    // Once the image is back, the row that failed can be picked again.
    QVERIFY(QFile::rename(path + ".away", path));
    QTest::mouseClick(formations->viewport(), Qt::LeftButton, {}, row9);
    QCOMPARE(window.currentFormation(), 9);
    // With the image back, the same click loads formation 9 and adds no error.
    QCOMPARE(t.dialogs.errors.size(), 3);
}

void TestFormEnemyFormation::unreadableImageRefusesToOpen()
{
    TestContext t;
    QFile file(t.rom.path());
    // The image is cut short, so building the window throws EditorError instead of opening.
    QVERIFY(file.resize(0x104000));  // ends inside the formation table's later half
    std::unique_ptr<form_Enemy_Formation> window;
    try {
        window = std::make_unique<form_Enemy_Formation>(t.context);
        QFAIL("the window opened");
    } catch (const EditorError&) {
    }
}

void TestFormEnemyFormation::mainWindowEntryOpensTheWindow()
{
    TestContext t;
    WindowRegistry windows;
    // Registering the encounter windows adds a factory under the main window's menu name, which
    // must build this form.
    registerEncounterWindows(windows);
    const WindowFactory* factory = windows.find(QStringLiteral("menu_Enemy_Formation"));
    QVERIFY(factory);
    std::unique_ptr<QWidget> window((*factory)(t.context));
    QVERIFY(qobject_cast<form_Enemy_Formation*>(window.get()));
}

QTEST_MAIN(TestFormEnemyFormation)
#include "test_form_enemy_formation.moc"
