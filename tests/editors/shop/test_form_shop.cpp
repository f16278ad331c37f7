/*
 * Tests the shop editor window and the codec for its 9-byte shop record. In that record, the type
 * byte keeps the type in its low seven bits and the discount in its top bit, and eight goods bytes
 * follow. Each Fixture opens the window through the window registry under "menu_Shop", shows it
 * and snapshots the ROM bytes. A test that rewrites a record calls open() to take a fresh
 * snapshot, then pickShop so the window shows that record. The tests compare the controls with the
 * stored fields, and the bytes written by Save with the snapshot. They also check that bad numbers
 * are refused and that nothing is written then.
 */
#include "catalogue/name_table.h"
#include "core/control_array.h"
#include "core/editor_error.h"
#include "core/rom_file.h"
#include "core/write_batch.h"
#include "editors/registration.h"
#include "editors/shop/form_shop.h"
#include "tables/shop/shop_record.h"
#include "support/control_map.h"
#include "support/controls.h"
#include "support/test_rom.h"
#include "widgets/window_registry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

using namespace vantor;

namespace {

// Shops of the demo image whose type byte a test rewrites.
constexpr int spareShop = 9;
// This shop's stored type checks button 1, which keyboardFocusChoosesAType compares against, and
// its slots name items.
constexpr int weaponShop = 1;
// This shop's stored type checks button 4, which storedTypes expects to stay checked when the next
// shop's type has no button.
constexpr int fullRelicShop = 4;  // all eight slots hold an item

struct Fixture {
    // The window comes from the same registry lookup a menu uses, so the test also covers its
    // registration under "menu_Shop".
    Fixture()
    {
        WindowRegistry windows;
        registerAllWindows(windows);
        window.reset((*windows.find(QStringLiteral("menu_Shop")))(t.context));
        window->show();
        // The window is only exposed here. Tests that send keys activate it themselves.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // Called after a test writes into the image, so that changes() counts only what the window
    // writes.
    void open() { original = t.rom.bytes(); }

    template <typename T>
    T* control(const char* name, int index = -1) const
    {
        // An index of -1 finds the control by its plain name. Any other index finds that element
        // of the control array.
        return test::child<T>(window.get(), index < 0 ? QString::fromLatin1(name) : controlArrayName(QLatin1String(name), index));
    }
    void pickShop(int shop)
    {
        auto* box = control<QComboBox>("cbNumber");
        box->setCurrentIndex(shop);
        // setCurrentIndex alone does not emit activated. Emitting it by hand stands in for the
        // user's pick, which is what makes the window load the shop.
        Q_EMIT box->activated(shop);
    }
    void chooseType(int type) { QTest::mouseClick(control<QRadioButton>("OptionType", type), Qt::LeftButton); }
    int checkedType() const
    {
        for (int type = 0; type < 8; ++type) {
            if (control<QRadioButton>("OptionType", type)->isChecked())
                return type;
        }
        // Returns -1 when none of the eight buttons is checked.
        return -1;
    }
    QString slotNumber(int k) const { return control<QLineEdit>("txtShop", k)->text(); }
    QString slotName(int k) const { return control<QComboBox>("cbShop", k)->currentText(); }
    void save() { window->findChild<QAction*>(QStringLiteral("menu_Save"))->trigger(); }
    std::map<qint64, quint8> changes() const { return t.rom.changesSince(original); }

    test::TestContext t;
    std::unique_ptr<QWidget> window;
    // Initialized after t, which is declared before it, so the image already exists when this
    // snapshot is taken.
    QByteArray original = t.rom.bytes();
};

const NameTable& spells()
{
    return NameTables::instance().magicNames();
}

const NameTable& items()
{
    return NameTables::instance().itemNames();
}

} // namespace

class FormShopTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void recordCodec_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("discount");
        // 0x83 has type 3 in the low seven bits and the 0x80 discount bit set. Bytes 1 to 8 are
        // the goods.
        QTest::newRow("item shop at a discount") << QByteArray::fromHex("83010203040506FF00") << 3 << true;
        QTest::newRow("magic") << QByteArray::fromHex("00120000000000007F") << 0 << false;
        // Type 10 has no button among the eight, yet the codec keeps it as it is.
        QTest::newRow("type without a button") << QByteArray::fromHex("0A000000000000000A") << 10 << false;
    }
    void recordCodec()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, type);
        QFETCH(bool, discount);
        const ShopRecord record = decodeShopRecord(bytes);
        QCOMPARE(record.type, type);
        QCOMPARE(record.discount, discount);
        for (int k = 0; k < 8; ++k)
            QCOMPARE(record.goods[k], int(quint8(bytes.at(1 + k))));
        WriteBatch batch;
        // Shop 64's record starts at 0x112F80, so its nine writes cover 0x112F80 to 0x112F88. That
        // is why the short-file message says the table ends at 0x112F89.
        encode(record, 64, batch);
        QCOMPARE(int(batch.writes().size()), 9);
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(batch.writes()[i].romOffset, 0x112F80 + i);
            QCOMPARE(batch.writes()[i].value, quint8(bytes.at(i)));
        }
    }

    void aShortFileNamesTheShopTable()
    {
        QTemporaryDir dir;
        const RomSession session = test::shortImage(dir);
        try {
            // A 70,000-byte file ends long before the table's end, so even reading shop 3 throws.
            readShopRecord(session, 3);
            QFAIL("a shop was read");
        } catch (const EditorError& error) {
            QCOMPARE(error.message(), QStringLiteral("The shop table ends at 0x112F89 but the file has only 70,000 bytes."));
        }
    }

    // Each control shows its own field, an unchanged save rewrites the same bytes, and a new
    // value in every control changes exactly the bytes of its own field.
    void controlMap()
    {
        const qint64 base = shopRecordOffset(spareShop);
        test::ControlMap map;
        for (int type = 0; type < 8; ++type)
            map.append({.control = controlArrayName(QStringLiteral("OptionType"), type), .offset = base, .mask = 0x7F, .option = type});
        map.append({QStringLiteral("CheckType"), base, 0x80});
        for (int k = 0; k < 8; ++k) {
            map.append({controlArrayName(QStringLiteral("txtShop"), k), base + 1 + k});
            // The number field and the name list of a slot both map to the same goods byte.
            map.append({controlArrayName(QStringLiteral("cbShop"), k), base + 1 + k});
        }
        // 0x83 (type 3, discount) becomes 0x06 (type 6, no discount), so both the type and the
        // discount change.
        test::ByteMap before = {{base, 0x83}}, after = {{base, 0x06}};
        for (int k = 0; k < 8; ++k) {
            before[base + 1 + k] = quint8(0x11 + 29 * k);
            // XOR with 0x5A changes every goods byte.
            after[base + 1 + k] = before[base + 1 + k] ^ 0x5A;
        }
        Fixture f;
        test::putBytes(f.t.rom, before);
        f.open();
        f.pickShop(spareShop);
        QCOMPARE(test::misshownControls(*f.window, map, before), QStringList());
        // Every control except the shop chooser must appear in the map.
        QCOMPARE(test::unmappedControls(*f.window, map, {QStringLiteral("cbNumber")}), QStringList());
        f.save();
        QCOMPARE(f.t.rom.bytes(), f.original);

        test::showInControls(*f.window, map, after);
        QCOMPARE(test::misshownControls(*f.window, map, after), QStringList());
        f.save();
        QCOMPARE(f.t.dialogs.errors, QStringList());
        QCOMPARE(f.changes(), test::changedBytes(before, after));
    }

    void opensOnTheFirstShop()
    {
        Fixture f;
        QCOMPARE(f.window->objectName(), QStringLiteral("form_Shop"));
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Shop"));
        // There are 65 shops, numbered 0 to 64.
        QCOMPARE(f.control<QComboBox>("cbNumber")->count(), 65);
        QCOMPARE(f.control<QComboBox>("cbNumber")->currentIndex(), 0);
        QVERIFY(!f.window->findChild<QAction*>(QStringLiteral("menu_Print"))->isEnabled());
        const ShopRecord shop = readShopRecord(f.t.rom.session(), 0);
        QCOMPARE(f.checkedType(), shop.type);
        for (int k = 0; k < 8; ++k) {
            QCOMPARE(f.slotNumber(k), QString::number(shop.goods[k]));
            // Shop 0's slots are named from the spell list.
            QCOMPARE(f.slotName(k), spells()[shop.goods[k]]);
        }
    }

    void storedTypes_data()
    {
        QTest::addColumn<int>("typeByte");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("discount");
        QTest::addColumn<bool>("spellNames");
        QTest::newRow("0x83") << 0x83 << 3 << true << false;
        QTest::newRow("0x00") << 0x00 << 0 << false << true;
        // 0x0A has no button, so button 4, left by the shop shown before, stays checked.
        QTest::newRow("0x0A keeps the previous button") << 0x0A << 4 << false << true;
    }
    void storedTypes()
    {
        QFETCH(int, typeByte);
        QFETCH(int, button);
        QFETCH(bool, discount);
        QFETCH(bool, spellNames);
        Fixture f;
        // A type byte followed by goods 5, 7, 0, 0, 0, 0, 0 and 1.
        f.t.rom.setBytes(shopRecordOffset(spareShop), QByteArray(1, char(typeByte)) + QByteArray::fromHex("0507000000000001"));
        f.open();
        // Showing this shop first decides which button stays checked for a type without one.
        f.pickShop(fullRelicShop);
        f.pickShop(spareShop);
        QCOMPARE(f.checkedType(), button);
        QCOMPARE(f.control<QCheckBox>("CheckType")->isChecked(), discount);
        const NameTable& list = spellNames ? spells() : items();
        QCOMPARE(f.slotName(0), list[5]);
        QCOMPARE(f.slotName(1), list[7]);
        QCOMPARE(f.slotName(6), list[0]);
        QCOMPARE(f.slotNumber(6), QStringLiteral("0"));  // the list stayed at 0: the number must follow all the same
        // Each list holds 256 names, one for each byte value.
        QCOMPARE(f.control<QComboBox>("cbShop", 3)->count(), 256);

        f.save();  // unchanged: the same bytes, the stored type included
        QVERIFY(f.changes().empty());
        QCOMPARE(f.t.dialogs.notices, QStringList{QStringLiteral("The changes have been saved")});
    }

    void choosingATypeKeepsTheNumbers()
    {
        Fixture f;
        f.pickShop(weaponShop);
        const ShopRecord shop = readShopRecord(f.t.rom.session(), weaponShop);
        QCOMPARE(f.slotName(0), items()[shop.goods[0]]);
        f.control<QLineEdit>("txtShop", 2)->setText(QStringLiteral("40"));
        // Choosing type 0 switches the slot names to spells but keeps every number, including the
        // unsaved 40.
        f.chooseType(0);
        QCOMPARE(f.checkedType(), 0);
        for (int k = 0; k < 8; ++k) {
            const int number = k == 2 ? 40 : shop.goods[k];
            QCOMPARE(f.slotNumber(k), QString::number(number));
            QCOMPARE(f.slotName(k), spells()[number]);
        }
        f.save();
        const qint64 base = shopRecordOffset(weaponShop);
        // The type becomes 0x00, and slot 2, at base + 3, is written as 40.
        const std::map<qint64, quint8> expected = {{base, 0x00}, {base + 3, 40}};
        QCOMPARE(f.changes(), expected);
    }

    void typesAndDiscountSave_data()
    {
        QTest::addColumn<int>("storedType");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("saved");
        // Type 7 plus the 0x80 discount bit gives 0x87.
        QTest::newRow("General at a discount") << 0x02 << 7 << 0x87;
        // Without a chosen type, the stored 0x0A is kept and the discount bit is added, giving
        // 0x8A.
        QTest::newRow("stored type without a button, discount added") << 0x0A << -1 << 0x8A;
        QTest::newRow("a type chosen replaces it") << 0x0A << 4 << 0x84;
    }
    void typesAndDiscountSave()
    {
        QFETCH(int, storedType);
        QFETCH(int, chosen);
        QFETCH(int, saved);
        Fixture f;
        f.t.rom.setByte(shopRecordOffset(spareShop), quint8(storedType));
        f.open();
        f.pickShop(spareShop);
        if (chosen >= 0)
            f.chooseType(chosen);
        f.control<QCheckBox>("CheckType")->setChecked(true);
        f.save();
        const std::map<qint64, quint8> expected = {{shopRecordOffset(spareShop), quint8(saved)}};
        QCOMPARE(f.changes(), expected);
    }

    // The name beside a slot is always the name of the number Save writes, none while Save
    // would refuse the text.
    void typedNumberMovesTheName()
    {
        Fixture f;
        f.pickShop(weaponShop);
        QLineEdit* slot = f.control<QLineEdit>("txtShop", 4);
        slot->clear();
        QTest::keyClicks(slot, QStringLiteral("4"));
        QCOMPARE(f.slotName(4), items()[4]);
        QVERIFY(f.window->isWindowModified());
        // 420 is above 255, so the list shows no entry and no name.
        QTest::keyClicks(slot, QStringLiteral("20"));
        QCOMPARE(slot->text(), QStringLiteral("420"));
        QCOMPARE(f.control<QComboBox>("cbShop", 4)->currentIndex(), -1);
        QCOMPARE(f.slotName(4), QString());
        f.save();
        // Slot 4 is reported as Item #5. Nothing is written.
        QCOMPARE(f.t.dialogs.errors, QStringList{QStringLiteral("Item #5: 420 is above 255")});
        QCOMPARE(f.t.rom.bytes(), f.original);

        // Backspace leaves 42, which is in range, so the name comes back.
        QTest::keyClick(slot, Qt::Key_Backspace);
        QCOMPARE(f.slotName(4), items()[42]);
        QVERIFY(f.window->isWindowModified());
        f.save();
        // Slot 4 is the goods byte at base + 5.
        const std::map<qint64, quint8> expected = {{shopRecordOffset(weaponShop) + 5, 42}};
        QCOMPARE(f.changes(), expected);
        QVERIFY(!f.window->isWindowModified());

        QTest::mouseClick(f.control<QCheckBox>("CheckType"), Qt::LeftButton);
        QVERIFY(f.window->isWindowModified());
        // Answer 1 is queued for the one question that leaving an edited shop asks.
        f.t.dialogs.choiceAnswers << 1;  // another shop, and Discard: the edit is dropped
        f.pickShop(fullRelicShop);
        QCOMPARE(f.t.dialogs.questions.size(), 1);
        QVERIFY(!f.window->isWindowModified());
    }

    // The goods are chosen from the list, by mouse or by typing the first letters of a name.
    void choosingAGoodShowsItsNumber()
    {
        Fixture f;
        f.pickShop(weaponShop);
        QComboBox* goods = f.control<QComboBox>("cbShop", 5);
        // Because the list is not editable, typed letters search the names instead of entering
        // text.
        QVERIFY(!goods->isEditable());
        goods->setCurrentIndex(99);
        Q_EMIT goods->activated(99);
        QCOMPARE(f.slotNumber(5), QStringLiteral("99"));

        f.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        goods->setFocus();
        const QString name = items()[200];
        QTest::keyClicks(goods, name.left(4));
        QVERIFY2(goods->currentText().startsWith(name.left(4)), qPrintable(goods->currentText()));
        // The number field follows whichever entry the keyboard search landed on.
        QCOMPARE(f.slotNumber(5), QString::number(goods->currentIndex()));
    }

    // Keyboard focus chooses a type, except on the button already checked: Tab enters the
    // group there, so a type without a button survives until another one is chosen.
    void keyboardFocusChoosesAType()
    {
        Fixture f;
        f.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        // The spare shop's type byte 0x0A has no button, and it is shown after the weapon shop, so
        // button 1 stays checked.
        f.t.rom.setByte(shopRecordOffset(spareShop), 0x0A);
        f.open();
        f.pickShop(weaponShop);
        f.pickShop(spareShop);
        QCOMPARE(f.checkedType(), weaponShop);
        f.control<QComboBox>("cbNumber")->setFocus();
        // Tab lands on the checked button without choosing it, so 0x0A stays stored and a save
        // writes nothing.
        QTest::keyClick(f.control<QComboBox>("cbNumber"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.control<QRadioButton>("OptionType", weaponShop));
        QVERIFY(!f.window->isWindowModified());
        f.save();
        QVERIFY(f.changes().empty());

        // Down moves to button 2 and chooses it. The saved byte becomes 0x02, with the discount
        // bit clear as it was in 0x0A.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(f.checkedType(), 2);
        QCOMPARE(f.slotName(0), items()[f.slotNumber(0).toInt()]);  // the slots now name items
        QVERIFY(f.window->isWindowModified());
        f.save();
        const std::map<qint64, quint8> expected = {{shopRecordOffset(spareShop), 0x02}};
        QCOMPARE(f.changes(), expected);
        QVERIFY(!f.window->isWindowModified());
        f.chooseType(4);
        QVERIFY(f.window->isWindowModified());
        // The modified mark follows the difference from the saved state, not whether a button was
        // clicked.
        f.chooseType(2);  // the type saved, chosen back: no change
        QVERIFY(!f.window->isWindowModified());

        // A press gives focus without choosing: the click, once released, chooses.
        f.control<QRadioButton>("OptionType", 6)->setFocus(Qt::MouseFocusReason);
        // Focus given by the mouse does not choose a type.
        QCOMPARE(f.checkedType(), 2);
        f.control<QRadioButton>("OptionType", 5)->setFocus(Qt::BacktabFocusReason);
        // Focus given by Backtab does choose the type.
        QCOMPARE(f.checkedType(), 5);
    }

    void refusedTypeChoiceChangesNothing()
    {
        Fixture f;
        f.pickShop(weaponShop);
        const QString shownName = f.slotName(0);
        f.control<QLineEdit>("txtShop", 6)->setText(QStringLiteral("256"));
        f.chooseType(0);
        // Slot 6 is reported as Item #7. The type choice is refused as a whole, so the button and
        // the names stay as they were.
        QCOMPARE(f.t.dialogs.errors, QStringList{QStringLiteral("Item #7: 256 has no entry in the list (0..255)")});
        QCOMPARE(f.checkedType(), weaponShop);
        QCOMPARE(f.slotName(0), shownName);

        f.control<QLineEdit>("txtShop", 6)->setText(QStringLiteral("abc"));
        f.chooseType(2);
        // A non-number in a slot also refuses the type choice.
        QCOMPARE(f.t.dialogs.errors.size(), 2);
        QCOMPARE(f.checkedType(), weaponShop);
    }

    void refusedSaveWritesNothing()
    {
        Fixture f;
        f.control<QCheckBox>("CheckType")->setChecked(true);
        f.control<QLineEdit>("txtShop", 0)->setText(QStringLiteral("9"));
        // Slot 7 is reported as Item #8. The discount and slot 0 edits are not written either.
        f.control<QLineEdit>("txtShop", 7)->setText(QStringLiteral("-1"));
        f.save();
        QCOMPARE(f.t.dialogs.errors, QStringList{QStringLiteral("Item #8: -1 is negative")});
        QVERIFY(f.t.dialogs.notices.isEmpty());
        QCOMPARE(f.t.rom.bytes(), f.original);
    }
};

// QTEST_MAIN provides the QApplication and runs every private slot as a test.
QTEST_MAIN(FormShopTest)
#include "test_form_shop.moc"
