/*
 * Tests the item properties window against a test ROM, covering its three tabs (weapons, armour,
 * usable items), its pictures, its save actions and its report. Each test builds an ItemWindow,
 * which opens the window on a fresh test context. It then writes chosen bytes into the ROM, picks
 * records the way a user would, and checks either the controls or the exact bytes a save changed.
 * Byte changes are measured with changesSince against a snapshot taken just before the action.
 * Errors and notices are read from the context's recorded dialogs rather than shown.
 */
#include "catalogue/item_icon_category.h"
#include "catalogue/name_table.h"
#include "catalogue/picture_lists.h"
#include "core/editor_error.h"
#include "core/report.h"
#include "core/report_registry.h"
#include "editors/item/form_item.h"
#include "tables/item/item_report.h"
#include "editors/registration.h"
#include "history/edit_history.h"
#include "support/controls.h"
#include "support/control_map.h"
#include "support/test_rom.h"
#include "widgets/window_registry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <memory>

using namespace vantor;

namespace {

// Start offsets of the three record tables in the ROM. Weapon and armour records are 12 bytes and
// usable item records are 8, so the gaps match the selector counts: 0x600 = 1536 = 128 × 12 and
// 0x480 = 1152 = 96 × 12.
constexpr qint64 weaponBase = 0x110000;
constexpr qint64 armourBase = 0x110600;
constexpr qint64 itemBase = 0x110A80;

// One window opened on its own test context, with helpers that reach the window's named children
// the way a user would.
struct ItemWindow {
    test::TestContext test;
    // Declared after test, so it is destroyed first and never outlives the context it was built
    // from.
    std::unique_ptr<form_Item> window;

    ItemWindow() { open(); }
    // Replaces any earlier window with a new one that reads the current ROM bytes again; tests
    // call it to see what a save left behind.
    void open() { window = std::make_unique<form_Item>(test.context); }

    template <typename T>
    T* find(const QString& name) const
    {
        return test::child<T>(window.get(), name);
    }
    QString text(const QString& name) const { return find<QLineEdit>(name)->text(); }
    void type(const QString& name, const QString& text) const { find<QLineEdit>(name)->setText(text); }
    bool checked(const QString& name) const { return find<QCheckBox>(name)->isChecked(); }
    // A user's pick: the selection moves and `activated` follows.
    void choose(const QString& selector, int entry) const
    {
        QComboBox* box = find<QComboBox>(selector);
        box->setCurrentIndex(entry);
        Q_EMIT box->activated(entry);
    }
    void trigger(const QString& action) const { find<QAction>(action)->trigger(); }
};

// Converts to one pixel format so two pictures compare by pixels, not by how they happen to be
// stored.
QImage shownPicture(QLabel* box)
{
    return box->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Builds the expected display: the icon doubled in both directions without smoothing, in the same
// format as shownPicture.
QImage iconAtTwiceSize(int picture)
{
    const QImage icon = Pictures::instance().imageListIcons().picture(picture);
    return icon.scaled(icon.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// Qt Test cases for the item window; each slot builds its own window, so state never carries from
// one test into the next.
class TestItemWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Checks the state straight after opening, before any pick: tab names, selector sizes and
    // record 0 of each tab.
    void opensOnFirstRecordsWithTheirPictures()
    {
        ItemWindow w;
        test::TestRom& rom = w.test.rom;
        QCOMPARE(w.window->windowTitle(), QStringLiteral("Item Properties"));
        QCOMPARE(w.window->objectName(), QStringLiteral("form_Item"));
        auto* tabs = w.find<QTabWidget>(QStringLiteral("TabItem"));
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Weapons"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Armor"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("Usable Items"));
        // Each tab shows its first record as if it had been chosen, picture included.
        const int firstItems[] = {0, 128, 224};
        for (int tab = 0; tab < 3; ++tab) {
            QVERIFY(!tabs->tabIcon(tab).isNull());
            QCOMPARE(shownPicture(w.find<QLabel>(QStringLiteral("ImageItem(%1)").arg(tab))),
                     iconAtTwiceSize(itemIconCategory(firstItems[tab])));
        }
        // Item numbers run through the tabs in order: weapons 0–127, armour 128–223 and usable
        // items 224–255, which is why the armour selector starts on name 128.
        QCOMPARE(w.find<QComboBox>(QStringLiteral("cbItemWeapon"))->count(), 128);
        QCOMPARE(w.find<QComboBox>(QStringLiteral("cbItemEquipment"))->count(), 96);
        QCOMPARE(w.find<QComboBox>(QStringLiteral("cbItem"))->count(), 32);
        QCOMPARE(w.find<QComboBox>(QStringLiteral("cbItemEquipment"))->currentText(),
                 NameTables::instance().itemNames()[128]);
        // Record 0 of each tab is on show already.
        QCOMPARE(w.text(QStringLiteral("txtDamageFormula")), QString::number(rom.byteAt(weaponBase + 8)));
        QCOMPARE(w.text(QStringLiteral("txtDefense")), QString::number(rom.byteAt(armourBase + 7)));
        QCOMPARE(w.text(QStringLiteral("txtParameter1I")), QString::number(rom.byteAt(itemBase + 5)));
        // Opening leaves the print action disabled, and the hex box beside attack power cannot be
        // typed into.
        QVERIFY(!w.find<QAction>(QStringLiteral("menu_Print"))->isEnabled());
        QVERIFY(!w.find<QLineEdit>(QStringLiteral("txtAttackPowerHEX"))->isEnabled());
    }

    void picksShowPictureAndRecord()
    {
        ItemWindow w;
        test::TestRom& rom = w.test.rom;
        // Armour record 0 gets known bytes; from these the window shows weight 44 ("2C" in hex),
        // bonus "x(-1)", entry 5 in cbMSA and both CheckMS7 and CheckMS8 ticked.
        rom.setBytes(armourBase, QByteArray::fromHex("0a2c0384c5401e3c1e320f1f"));
        w.choose(QStringLiteral("cbItemWeapon"), 5);  // load some other armour state first
        w.choose(QStringLiteral("cbItemEquipment"), 3);
        w.choose(QStringLiteral("cbItemEquipment"), 0);
        // The picture follows the category of the record picked, not the category of the first
        // record.
        QCOMPARE(shownPicture(w.find<QLabel>(QStringLiteral("ImageItem(1)"))), iconAtTwiceSize(1));
        QCOMPARE(w.text(QStringLiteral("txtWeight")), QStringLiteral("44"));
        QCOMPARE(w.text(QStringLiteral("txtWeightHEX")), QStringLiteral("2C"));
        QCOMPARE(w.text(QStringLiteral("txtEBonus")), QStringLiteral("x(-1)"));
        QCOMPARE(w.find<QComboBox>(QStringLiteral("cbMSA"))->currentIndex(), 5);
        QVERIFY(w.checked(QStringLiteral("CheckMS7")) && w.checked(QStringLiteral("CheckMS8")));

        w.choose(QStringLiteral("cbItem"), 16);
        // Entry 16 on the usable tab is item 224 + 16 = 240, whose category is 25.
        QCOMPARE(itemIconCategory(240), 25);
        QCOMPARE(shownPicture(w.find<QLabel>(QStringLiteral("ImageItem(2)"))), iconAtTwiceSize(25));
        // A pick on one tab leaves the other tabs' pictures alone: the weapon tab still shows
        // weapon 5 from the earlier pick.
        QCOMPARE(shownPicture(w.find<QLabel>(QStringLiteral("ImageItem(0)"))), iconAtTwiceSize(itemIconCategory(5)));
    }

    void weaponTabShowsItsRecord()
    {
        ItemWindow w;
        // Record 9 starts 12 × 9 = 108 bytes into the weapon table.
        const qint64 base = weaponBase + 12 * 9;
        w.test.rom.setBytes(base, QByteArray::fromHex("2880e583004085aa0b0c0d0e"));
        w.choose(QStringLiteral("cbItemWeapon"), 9);
        // The weapon type is the low five bits of byte 2, shown both as a number and as a selector
        // entry.
        QCOMPARE(w.text(QStringLiteral("txtWType")), QStringLiteral("5"));
        QCOMPARE(w.find<QComboBox>(QStringLiteral("cbWType"))->currentIndex(), 5);
        for (const char* name : {"CheckMW6", "CheckMW7", "CheckMW8", "CheckESW1", "CheckESW2", "CheckESW8", "CheckBreak",
                                 "CheckWS7"})
            QVERIFY2(w.checked(QString::fromLatin1(name)), name);
        QVERIFY(!w.checked(QStringLiteral("CheckESW3")));
        QCOMPARE(w.text(QStringLiteral("txtBonus")), QStringLiteral("+1/-1"));
        QCOMPARE(w.text(QStringLiteral("txtUsedItem")), QStringLiteral("5"));
        QCOMPARE(w.text(QStringLiteral("txtUsedItemHEX")), QStringLiteral("5"));
        QCOMPARE(w.text(QStringLiteral("txtAttackPower")), QStringLiteral("170"));
        QCOMPARE(w.text(QStringLiteral("txtAttackPowerHEX")), QStringLiteral("AA"));
        // Choosing a weapon type updates the number; the bonus text stays as loaded.
        w.choose(QStringLiteral("cbWType"), 12);
        QCOMPARE(w.text(QStringLiteral("txtWType")), QStringLiteral("12"));
        w.find<QCheckBox>(QStringLiteral("CheckESW3"))->setChecked(true);
        QCOMPARE(w.text(QStringLiteral("txtBonus")), QStringLiteral("+1/-1"));

        // The save writes only bytes that differ, so the map holds just the two bytes the edits
        // above changed. Byte 2 is 12 with the 0x20, 0x40 and 0x80 flags = 0xEC.
        const QByteArray before = w.test.rom.bytes();
        w.trigger(QStringLiteral("menu_Save_Weapon"));
        // Byte 2 from cbWType (12) and the three flags; byte 3 gains the box ticked above.
        QCOMPARE(w.test.rom.changesSince(before), (std::map<qint64, quint8>{{base + 2, 0xEC}, {base + 3, 0x87}}));
    }

    void castSelectorFollowsWeaponSpecial_data()
    {
        QTest::addColumn<int>("special");
        QTest::addColumn<int>("parameter3");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("selected");
        // Each row gives the Weapon Special byte, parameter 3, the cast selector size expected for
        // that byte, and the row it should show.
        QTest::newRow("FX instead of attack: spells") << 0x02 << 200 << 256 << 200;
        QTest::newRow("FX after attack: spells") << 0x08 << 7 << 256 << 7;
        QTest::newRow("Magic Sword + FX after: spells") << 0x0C << 0 << 256 << 0;
        QTest::newRow("abilities") << 0x06 << 150 << 161 << 150;
        // Abilities have only 161 entries, so parameter 3 = 200 has no row and the selector shows
        // nothing selected (-1).
        QTest::newRow("ability without entry") << 0x06 << 200 << 161 << -1;
        // Specials outside the spell and ability cases leave a one-entry selector, whatever
        // parameter 3 holds.
        QTest::newRow("extra bit: nothing") << 0x03 << 77 << 1 << 0;
        QTest::newRow("no special: nothing") << 0x00 << 77 << 1 << 0;
    }
    void castSelectorFollowsWeaponSpecial()
    {
        QFETCH(int, special);
        QFETCH(int, parameter3);
        QFETCH(int, entries);
        QFETCH(int, selected);
        ItemWindow w;
        const qint64 base = weaponBase + 12 * 20;
        // Byte 5 holds the Weapon Special flags and byte 11 holds parameter 3.
        w.test.rom.setByte(base + 5, quint8(special));
        w.test.rom.setByte(base + 11, quint8(parameter3));
        w.choose(QStringLiteral("cbItemWeapon"), 20);
        auto* cast = w.find<QComboBox>(QStringLiteral("cbCast"));
        QCOMPARE(cast->count(), entries);
        QCOMPARE(cast->currentIndex(), selected);
        QCOMPARE(w.text(QStringLiteral("txtParameter3")), QString::number(parameter3));
        const NameTables& names = NameTables::instance();
        // With one entry the selector holds only the "nothing" name; otherwise its text comes from
        // the spell or ability names, depending on the mode.
        if (entries == 1)
            QCOMPARE(cast->currentText(), names.nothingNames()[0]);
        else if (selected >= 0)
            QCOMPARE(cast->currentText(), entries == 256 ? names.magicNames()[selected] : names.abilityNames()[selected]);

        // An unchanged save keeps parameter 3, whether or not the selector has a row for it.
        const QByteArray before = w.test.rom.bytes();
        w.trigger(QStringLiteral("menu_Save_Weapon"));
        QCOMPARE(w.test.rom.changesSince(before), (std::map<qint64, quint8>{}));

        // Choosing an entry (here the first, "Nothing" in that mode) sets parameter 3 to it.
        w.choose(QStringLiteral("cbCast"), 0);
        QCOMPARE(w.text(QStringLiteral("txtParameter3")), QStringLiteral("0"));
        QCOMPARE(w.text(QStringLiteral("txtParameter3HEX")), QStringLiteral("0"));
    }

    void eachSaveWritesItsOwnTabWhateverTabIsInFront()
    {
        ItemWindow w;
        test::TestRom& rom = w.test.rom;
        // Weapon 40, armour 30 and usable item 10 are picked so that each save has a different
        // record to write.
        w.choose(QStringLiteral("cbItemWeapon"), 40);
        w.choose(QStringLiteral("cbItemEquipment"), 30);
        w.choose(QStringLiteral("cbItem"), 10);
        w.type(QStringLiteral("txtAttackPower"), QStringLiteral("200"));
        w.type(QStringLiteral("txtMagicEvade"), QStringLiteral("9"));
        w.type(QStringLiteral("txtParameter2I"), QStringLiteral("3.5"));
        // The hex box is typed into so that any save reading it would put 12 instead of 200.
        w.type(QStringLiteral("txtAttackPowerHEX"), QStringLiteral("12"));  // display only: never read
        // Armour is put in front to show that each save writes its own tab, whatever tab is
        // visible.
        w.find<QTabWidget>(QStringLiteral("TabItem"))->setCurrentIndex(1);

        const auto* saveWeapon = w.find<QAction>(QStringLiteral("menu_Save_Weapon"));
        QCOMPARE(saveWeapon->shortcut(), QKeySequence(Qt::Key_F1));
        QCOMPARE(w.find<QAction>(QStringLiteral("menu_Save_Equipment"))->shortcut(), QKeySequence(Qt::Key_F2));
        QCOMPARE(w.find<QAction>(QStringLiteral("menu_Save_Item"))->shortcut(), QKeySequence(Qt::Key_F3));

        QByteArray before = rom.bytes();
        w.trigger(QStringLiteral("menu_Save_Weapon"));
        // Only attack power (byte 7) changes: 200 = 0xC8, at 12 × 40 + 7 into the weapon table.
        QCOMPARE(rom.changesSince(before), (std::map<qint64, quint8>{{weaponBase + 12 * 40 + 7, 0xC8}}));
        before = rom.bytes();
        w.trigger(QStringLiteral("menu_Save_Equipment"));
        QCOMPARE(rom.changesSince(before), (std::map<qint64, quint8>{{armourBase + 12 * 30 + 8, 9}}));
        before = rom.bytes();
        w.trigger(QStringLiteral("menu_Save_Item"));
        // Parameter 2 typed as "3.5" is stored as 4, since halves round to even. It lands at byte
        // 6 of record 10.
        QCOMPARE(rom.changesSince(before), (std::map<qint64, quint8>{{itemBase + 8 * 10 + 6, 4}}));
        QCOMPARE(w.test.dialogs.notices,
                 (QStringList{QStringLiteral("The CURRENT Weapon values have been saved"),
                              QStringLiteral("The CURRENT Equipment values have been saved"),
                              QStringLiteral("The CURRENT Item values have been saved")}));
        QVERIFY(w.test.dialogs.errors.isEmpty());
        // The history names each record by the item number the selectors and Find show.
        QStringList what;
        const EditHistory history = EditHistory::read(w.test.rom.session());
        for (const HistoryEntry& entry : history.entries())
            what << entry.what.section(QLatin1Char(' '), 0, 1);
        // Item numbers follow the running count: armour entry 30 is 128 + 30 = 158, and usable
        // entry 10 is 224 + 10 = 234.
        QCOMPARE(what, (QStringList{"Weapon 40", "Armour 158", "Item 234"}));

        // Saved values are what the next opening shows.
        w.open();
        // The reopened window reads the ROM afresh, so this shows what the weapon save wrote.
        w.choose(QStringLiteral("cbItemWeapon"), 40);
        QCOMPARE(w.text(QStringLiteral("txtAttackPower")), QStringLiteral("200"));
    }

    void usableItemFormulaShowsWholeByte()
    {
        ItemWindow w;
        const qint64 base = itemBase + 8 * 4;
        // 0x85 = 133 = 128 + 5, meaning bit 7 is set on top of formula 5.
        w.test.rom.setByte(base + 4, 0x85);
        w.choose(QStringLiteral("cbItem"), 4);
        QCOMPARE(w.text(QStringLiteral("txtDamageFormulaI")), QStringLiteral("133"));
        QCOMPARE(w.text(QStringLiteral("txtDamageFormulaIHEX")), QStringLiteral("85"));
        QVERIFY(w.checked(QStringLiteral("CheckAvoid")));
        const QByteArray before = w.test.rom.bytes();
        // 133 carries "Can't avoid" itself: with the box cleared the two disagree, and the
        // save says so instead of dropping 128 without a word.
        w.find<QCheckBox>(QStringLiteral("CheckAvoid"))->setChecked(false);
        w.trigger(QStringLiteral("menu_Save_Item"));
        // A refused save leaves every byte as it was.
        QCOMPARE(w.test.rom.bytes(), before);
        QCOMPARE(w.test.dialogs.errors,
                 QStringList{"Damage Formula: 133 includes 128 for \"Can't avoid\", which is not ticked; "
                             "type 5 or tick \"Can't avoid\""});
        w.type(QStringLiteral("txtDamageFormulaI"), QStringLiteral("5"));
        w.trigger(QStringLiteral("menu_Save_Item"));
        // After typing 5, the box and the cleared tick agree, so only byte 4 changes, to 0x05.
        QCOMPARE(w.test.rom.changesSince(before), (std::map<qint64, quint8>{{base + 4, 0x05}}));
    }

    // Every control against its bits, on records whose bytes all differ, for each tab.
    void controlMapOfEachTab_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("base");
        // Each row gives the selector, the record to pick, the save action, the bytes to put at
        // that record and the record's offset.
        QTest::newRow("weapon") << "cbItemWeapon" << 21 << "menu_Save_Weapon"
                                << QByteArray::fromHex("a1b2c3d4e5f617283a4b5c6d") << weaponBase + 12 * 21;
        QTest::newRow("armour") << "cbItemEquipment" << 17 << "menu_Save_Equipment"
                                << QByteArray::fromHex("1b2a3948d7665574839ea2c1") << armourBase + 12 * 17;
        QTest::newRow("usable item") << "cbItem" << 7 << "menu_Save_Item" << QByteArray::fromHex("5a4b3ce89d1f2e0d")
                                     << itemBase + 8 * 7;
    }
    void controlMapOfEachTab()
    {
        QFETCH(QString, selector);
        QFETCH(int, entry);
        QFETCH(QString, save);
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, base);
        // Builds the eight names stem1..stem8 used for one flag byte's checkboxes.
        const auto names = [](const char* stem) {
            QStringList list;
            for (int k = 1; k <= 8; ++k)
                list << QString::fromLatin1(stem) + QString::number(k);
            return list;
        };
        test::ControlMap map;
        // Each branch maps every control of its tab to the byte, and where given the bits, it
        // shows and saves.
        if (selector == QLatin1String("cbItemWeapon")) {
            test::addFlagByte(map, base, names("CheckC"), QStringLiteral("Target (when used as item)"));
            test::addFlagByte(map, base + 1, names("CheckAT"), QStringLiteral("Attack Type"));
            test::add(map, {{"cbWType", base + 2, 0x1F}, {"CheckMW6", base + 2, 0x20}, {"CheckMW7", base + 2, 0x40},
                    {"CheckMW8", base + 2, 0x80}});
            test::addFlagByte(map, base + 3, names("CheckESW"), QStringLiteral("Element / Stats Up"));
            test::add(map, {{"cbMSW", base + 4, 0x3F}, {"CheckMSW7", base + 4, 0x40}, {"CheckMSW8", base + 4, 0x80}});
            test::addFlagByte(map, base + 5, names("CheckWS"), QStringLiteral("Weapon Special"));
            test::add(map, {{"txtUsedItem", base + 6, 0x7F}, {"CheckBreak", base + 6, 0x80},
                    {"txtAttackPower", base + 7}, {"txtDamageFormula", base + 8}, {"txtParameter1", base + 9},
                    {"txtParameter2", base + 10}, {"txtParameter3", base + 11}});
        } else if (selector == QLatin1String("cbItemEquipment")) {
            test::addFlagByte(map, base, names("CheckType"), QStringLiteral("Type (Category)"));
            test::add(map, {{"txtWeight", base + 1}});
            test::addFlagByte(map, base + 2, names("CheckU"), QStringLiteral("Used by"));
            test::addFlagByte(map, base + 3, names("CheckES"), QStringLiteral("Element / Stats Up"));
            test::add(map, {{"cbMSA", base + 4, 0x3F}, {"CheckMS7", base + 4, 0x40}, {"CheckMS8", base + 4, 0x80}});
            test::addFlagByte(map, base + 5, names("CheckEQ"), QStringLiteral("Equipment Specialty"));
            test::add(map, {{"txtEvade", base + 6}, {"txtDefense", base + 7}, {"txtMagicEvade", base + 8},
                    {"txtMagicDefense", base + 9}});
            test::addFlagByte(map, base + 10, names("CheckE"), QStringLiteral("Element Defense"));
            test::addFlagByte(map, base + 11, names("CheckSD"), QStringLiteral("Status Defense"));
        } else {
            test::addFlagByte(map, base, names("CheckT"), QStringLiteral("Target"));
            test::addFlagByte(map, base + 1, names("CheckNU"), QStringLiteral("Attack Type?"));
            test::addFlagByte(map, base + 2, names("CheckA"), QStringLiteral("Restrictions"));
            test::add(map, {{"cbMSI", base + 3, 0x3F}, {"Check7", base + 3, 0x40}, {"Check8", base + 3, 0x80},
                    // The box shows the whole byte; typed values below 128 are the formula alone.
                    {"txtDamageFormulaI", base + 4, 0x7F, 0, 0xFF}, {"CheckAvoid", base + 4, 0x80},
                    {"txtParameter1I", base + 5}, {"txtParameter2I", base + 6}, {"txtParameter3I", base + 7}});
        }
        ItemWindow w;
        w.test.rom.setBytes(base, bytes);
        w.choose(selector, entry);
        // The callback saves the tab and insists the save raised no error.
        test::checkControlMap(*w.window, w.test.rom, map, [&] {
            w.trigger(save);
            QCOMPARE(w.test.dialogs.errors, QStringList());
        });
    }

    // One area per tab: an edit marks the window until its own tab is saved or reloaded.
    void editsMarkTheWindowUntilTheirTabIsSaved()
    {
        ItemWindow w;
        // Gives the title the "[*]" placeholder Qt uses to show the modified mark.
        w.window->setWindowTitle(QStringLiteral("Item Properties[*]"));
        w.choose(QStringLiteral("cbItemWeapon"), 4);  // a pick loads, it is no edit
        QVERIFY(!w.window->isWindowModified());
        w.find<QCheckBox>(QStringLiteral("CheckC3"))->click();
        QVERIFY(w.window->isWindowModified());
        // The armour tab has no edit, so this pick asks nothing, and the weapon edit still marks
        // the window.
        w.choose(QStringLiteral("cbItemEquipment"), 4);  // another tab's pick leaves the weapon edit
        w.trigger(QStringLiteral("menu_Save_Item"));
        QVERIFY(w.window->isWindowModified());
        w.trigger(QStringLiteral("menu_Save_Weapon"));
        QVERIFY(!w.window->isWindowModified());
        w.choose(QStringLiteral("cbMSI"), 3);
        QVERIFY(w.window->isWindowModified());
        // Queues the answer the next question will get; index 1 is Discard.
        w.test.dialogs.choiceAnswers << 1;  // Discard
        w.choose(QStringLiteral("cbItem"), 2);
        // Only this pick asked a question, because it is the only pick made while its own tab held
        // an edit.
        QCOMPARE(w.test.dialogs.questions.size(), 1);
        QVERIFY(!w.window->isWindowModified());
    }

    void refusedSavesLeaveTheFileAlone_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("weapon, last byte") << "menu_Save_Weapon" << "txtParameter3" << "abc"
                                           << "Parameter 3: 'abc' is not a number";
        QTest::newRow("weapon, used as item") << "menu_Save_Weapon" << "txtUsedItem" << "-200"
                                              << "Used as Item: -200 is negative";
        QTest::newRow("weapon, attack power abc") << "menu_Save_Weapon" << "txtAttackPower" << "abc"
                                                  << "Attack Power: 'abc' is not a number";
        QTest::newRow("weapon, empty parameter 3") << "menu_Save_Weapon" << "txtParameter3" << ""
                                                   << "Parameter 3: an empty box is not a number";
        QTest::newRow("armour, empty defense") << "menu_Save_Equipment" << "txtDefense" << ""
                                               << "Defense: an empty box is not a number";
        QTest::newRow("usable, formula -1") << "menu_Save_Item" << "txtDamageFormulaI" << "-1"
                                            << "Damage Formula: -1 is negative";
        // No value is wrapped into its bits any more.
        QTest::newRow("weapon, used as item 128") << "menu_Save_Weapon" << "txtUsedItem" << "128"
                                                  << "Used as Item: 128 is above 127";
        QTest::newRow("weapon, attack power 300") << "menu_Save_Weapon" << "txtAttackPower" << "300"
                                                  << "Attack Power: 300 is above 255";
        QTest::newRow("armour, weight 256") << "menu_Save_Equipment" << "txtWeight" << "256"
                                            << "Weight: 256 is above 255";
        QTest::newRow("usable, formula 256") << "menu_Save_Item" << "txtDamageFormulaI" << "256"
                                             << "Damage Formula: 256 is above 255";
        QTest::newRow("usable, parameter 3 999") << "menu_Save_Item" << "txtParameter3I" << "999"
                                                 << "Parameter 3: 999 is above 255";
    }
    void refusedSavesLeaveTheFileAlone()
    {
        QFETCH(QString, action);
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        ItemWindow w;
        // One box is ticked on each tab in that tab's first byte, so any save that wrote part of
        // its record before refusing would change a byte.
        w.find<QCheckBox>(QStringLiteral("CheckC1"))->setChecked(true);  // an earlier byte that would change
        w.find<QCheckBox>(QStringLiteral("CheckType8"))->setChecked(true);
        w.find<QCheckBox>(QStringLiteral("CheckT1"))->setChecked(true);
        w.type(box, text);
        // The snapshot is taken after the edits, so an unchanged ROM proves the refused save wrote
        // nothing.
        const QByteArray before = w.test.rom.bytes();
        w.trigger(action);
        QCOMPARE(w.test.rom.bytes(), before);
        QCOMPARE(w.test.dialogs.errors, QStringList{message});
        QVERIFY(w.test.dialogs.notices.isEmpty());
        QVERIFY(w.window->isEnabled());
    }

    // What typing does to the bytes: numbers round halves to even, "Breaks after use" is bit 7
    // of the used-as-item byte.
    void weaponTextsToBytes_data()
    {
        QTest::addColumn<QString>("usedAsItem");
        QTest::addColumn<bool>("breaks");
        QTest::addColumn<QString>("attackPower");
        QTest::addColumn<int>("byte6");
        QTest::addColumn<int>("byte7");
        // Byte 6 is used-as-item in its low 7 bits plus "Breaks" in bit 7: 72 ticked gives 72 +
        // 128 = 0xC8.
        QTest::newRow("127 unchecked") << "127" << false << "32" << 0x7F << 0x20;
        QTest::newRow("72 checked") << "72" << true << "32" << 0xC8 << 0x20;
        QTest::newRow("power 255") << "0" << false << "255" << 0x00 << 0xFF;
        // 3.5 rounds up to 4 but 2.5 rounds down to 2, because halves go to the even neighbour.
        QTest::newRow("power 3.5") << "0" << false << "3.5" << 0x00 << 0x04;
        QTest::newRow("power 2.5") << "0" << false << "2.5" << 0x00 << 0x02;
    }
    void weaponTextsToBytes()
    {
        QFETCH(QString, usedAsItem);
        QFETCH(bool, breaks);
        QFETCH(QString, attackPower);
        QFETCH(int, byte6);
        QFETCH(int, byte7);
        ItemWindow w;
        w.choose(QStringLiteral("cbItemWeapon"), 3);
        w.type(QStringLiteral("txtUsedItem"), usedAsItem);
        w.find<QCheckBox>(QStringLiteral("CheckBreak"))->setChecked(breaks);
        w.type(QStringLiteral("txtAttackPower"), attackPower);
        w.trigger(QStringLiteral("menu_Save_Weapon"));
        QCOMPARE(w.test.dialogs.errors, QStringList());
        // Record 3 is 36 bytes into the weapon table; bytes 6 and 7 are read back directly.
        QCOMPARE(int(w.test.rom.byteAt(weaponBase + 12 * 3 + 6)), byte6);
        QCOMPARE(int(w.test.rom.byteAt(weaponBase + 12 * 3 + 7)), byte7);
    }

    // The box shows the whole byte: below 128 it is the formula alone and "Can't avoid" gives
    // bit 7; from 128 on it carries bit 7 itself and must agree with the box.
    void usableItemDamageFormula_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cantAvoid");
        QTest::addColumn<int>("byte4");  // -1: refused
        QTest::addColumn<QString>("message");
        // byte4 is what byte 4 should hold after the save, and -1 means the save is refused with
        // the message.
        QTest::newRow("unchanged 133") << "133" << true << 0x85 << "";
        QTest::newRow("formula alone, box cleared") << "5" << false << 0x05 << "";
        QTest::newRow("formula alone, box ticked") << "5" << true << 0x85 << "";
        QTest::newRow("200 checked") << "200" << true << 0xC8 << "";
        QTest::newRow("256") << "256" << true << -1 << "Damage Formula: 256 is above 255";
    }
    void usableItemDamageFormula()
    {
        QFETCH(QString, text);
        QFETCH(bool, cantAvoid);
        QFETCH(int, byte4);
        QFETCH(QString, message);
        ItemWindow w;
        const qint64 base = itemBase + 8 * 31;
        // The record starts with 0x85 in byte 4, so the box opens showing 133 with "Can't avoid"
        // ticked.
        w.test.rom.setBytes(base, QByteArray::fromHex("2800108585112233"));
        w.choose(QStringLiteral("cbItem"), 31);
        QCOMPARE(w.text(QStringLiteral("txtDamageFormulaI")), QStringLiteral("133"));
        w.type(QStringLiteral("txtDamageFormulaI"), text);
        w.find<QCheckBox>(QStringLiteral("CheckAvoid"))->setChecked(cantAvoid);
        const QByteArray before = w.test.rom.bytes();
        w.trigger(QStringLiteral("menu_Save_Item"));
        if (byte4 < 0) {
            QCOMPARE(w.test.dialogs.errors, QStringList{message});
            QCOMPARE(w.test.rom.bytes(), before);
            return;
        }
        QCOMPARE(w.test.dialogs.errors, QStringList());
        std::map<qint64, quint8> changed;
        // 0x85 is already stored, so that case expects no changed byte at all.
        if (byte4 != 0x85)
            changed[base + 4] = quint8(byte4);
        QCOMPARE(w.test.rom.changesSince(before), changed);
    }

    // A record that cannot be read (here the image was cut short behind the window's back)
    // leaves the tab on the record it showed, so a save cannot copy it onto the one picked.
    void aPickThatCannotBeReadStaysOnTheRecordShown_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("save");
        QTest::addColumn<qint64>("cutAt");  // the ROM offset of the record picked
        QTest::newRow("weapon") << "cbItemWeapon" << "ImageItem(0)" << "menu_Save_Weapon" << weaponBase + 12 * 9;
        QTest::newRow("armour") << "cbItemEquipment" << "ImageItem(1)" << "menu_Save_Equipment" << armourBase + 12 * 9;
        QTest::newRow("usable item") << "cbItem" << "ImageItem(2)" << "menu_Save_Item" << itemBase + 8 * 9;
    }
    void aPickThatCannotBeReadStaysOnTheRecordShown()
    {
        QFETCH(QString, selector);
        QFETCH(QString, picture);
        QFETCH(QString, save);
        QFETCH(qint64, cutAt);
        ItemWindow w;
        // Record 3 is the record shown when the cut-short pick is tried.
        w.choose(selector, 3);
        const QImage shown = shownPicture(w.find<QLabel>(picture));
        const QByteArray whole = w.test.rom.bytes();
        QFile file(w.test.rom.path());
        // The file is cut at the start of record 9, adding the header size because the session's
        // offsets exclude the header.
        QVERIFY(file.resize(cutAt + w.test.rom.session().headerOffset));

        w.choose(selector, 9);
        QCOMPARE(w.test.dialogs.errors.size(), 1);
        // The failed pick puts the selector back on 3 and keeps record 3's picture.
        QCOMPARE(w.find<QComboBox>(selector)->currentIndex(), 3);
        QCOMPARE(shownPicture(w.find<QLabel>(picture)), shown);

        // Restores the full file, so the save below would write record 3's values over record 9 if
        // the tab had moved.
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(whole), whole.size());
        file.close();
        w.trigger(save);
        QCOMPARE(w.test.dialogs.notices.size(), 1);
        // The save writes the shown record 3 back with its own unchanged values, so no byte
        // differs.
        QCOMPARE(w.test.rom.changesSince(whole), (std::map<qint64, quint8>{}));
    }

    void itemReportWalksEveryTab()
    {
        ItemWindow w;
        QAction* dump = w.find<QAction>(QStringLiteral("menu_Print"));
        QCOMPARE(dump->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
        // Enabling the action by hand lets the test reach the report that the window never exposes
        // itself.
        dump->setEnabled(true);  // nothing in the window enables it; the report behind it still works
        const QString path = w.test.rom.tempPath(QStringLiteral("items.txt"));
        w.test.dialogs.saveAnswers.enqueue(path);
        dump->trigger();
        QCOMPARE(w.test.dialogs.notices, QStringList{QStringLiteral("The text file has been generated")});
        const QByteArray written = test::readFile(path);
        QCOMPARE(written, reportBytes(itemReportLines()));
        QCOMPARE(written.count("\r\n"), 1038);

        // Writing the report leaves each selector on its last entry: 127, 95 and 31.
        QCOMPARE(w.find<QComboBox>(QStringLiteral("cbItemWeapon"))->currentIndex(), 127);
        QCOMPARE(w.find<QComboBox>(QStringLiteral("cbItemEquipment"))->currentIndex(), 95);
        QCOMPARE(w.find<QComboBox>(QStringLiteral("cbItem"))->currentIndex(), 31);
        QCOMPARE(w.text(QStringLiteral("txtParameter3I")), QString::number(w.test.rom.byteAt(itemBase + 8 * 31 + 7)));
        QCOMPARE(shownPicture(w.find<QLabel>(QStringLiteral("ImageItem(0)"))), iconAtTwiceSize(itemIconCategory(127)));

        ReportRegistry reports;
        registerAllReports(reports);
        QVERIFY(reports.find(QStringLiteral("items")));
        // The report reached through the window and the one in the registry give the same bytes
        // for the same session.
        QCOMPARE(reportBytes((*reports.find(QStringLiteral("items")))(w.test.rom.session())), written);
    }

    void registeredForTheMainWindow()
    {
        WindowRegistry windows;
        registerAllWindows(windows);
        test::TestContext test;
        // Checks that the factory registered under each menu name builds a window with the
        // expected object name.
        for (const auto& [menu, form] : {std::pair{"menu_Item", "form_Item"}, std::pair{"menu_Magic", "form_Magic"}}) {
            const WindowFactory* factory = windows.find(QString::fromLatin1(menu));
            QVERIFY(factory);
            const std::unique_ptr<QWidget> window((*factory)(test.context));
            QCOMPARE(window->objectName(), QString::fromLatin1(form));
        }
    }

    void damagedImageStopsTheOpening()
    {
        test::TestContext test;
        QFile file(test.rom.path());
        // The file ends where the armour table begins, at 0x110600 plus the header.
        QVERIFY(file.resize(0x110600 + test.rom.session().headerOffset));  // armour table cut off
        // Opening reads all three tables, so a missing table throws EditorError instead of showing
        // a window.
        QVERIFY_THROWS_EXCEPTION(EditorError, form_Item window(test.context));
    }
};

// Builds a main function that runs every private slot above as a test.
QTEST_MAIN(TestItemWindows)
#include "test_item_windows.moc"
