/*
 * Checks the catalogue's picture data against the demo image and against itself. The weapon test
 * reads each weapon's type bits from the demo image and matches them to itemIconCategory. The
 * category tests pin the item-to-icon mapping: its range, per-category counts and chosen boundary
 * items. The list tests check that each PictureList from the Pictures singleton has the expected
 * count and cell size. They also check that pictures are numbered from 1 and that neighbouring
 * indices give different cells.
 */
#include "catalogue/item_icon_category.h"
#include "catalogue/picture_lists.h"
#include "core/editor_error.h"
#include "support/test_rom.h"

#include <QTest>

using namespace vantor;

class TestPictures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The demo image is plausible: each weapon's type is the kind its icon shows.
    void demoWeaponTypesAgreeWithTheirIcons()
    {
        // Icon category -> weaponTypeNames row: empty, knife, sword, spear, axe, hammer, katana,
        // rod, staff, bow, harp, whip, bell, long blade, heavy sword.
        const int typeOfIcon[16] = {-1, 0, 2, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 5};
        test::TestRom demo;
        for (int weapon = 0; weapon < 128; ++weapon) {
            // Weapon records are 12 bytes from 0x110000, and the type is the low five bits of byte
            // 2. For example, weapon 5 reads 0x110000 + 60 + 2 = 0x11003E.
            const int type = demo.byteAt(0x110000 + 12 * weapon + 2) & 0x1F;
            QVERIFY2(type == typeOfIcon[itemIconCategory(weapon)], qPrintable(QStringLiteral("weapon %1").arg(weapon)));
        }
    }

    void iconCategoryCoversEveryItem()
    {
        // There are 28 slots so a category 1..27 indexes its own slot directly; slot 0 stays
        // unused.
        QList<int> perCategory(28, 0);
        for (int item = 0; item < 256; ++item) {
            const int category = itemIconCategory(item);
            QVERIFY2(category >= 1 && category <= 27, qPrintable(QString::number(item)));
            ++perCategory[category];
        }
        // Category 1 must hold exactly 57 items (2 + 18 + 31 + 5 + 1). The edge cases below put
        // items 0, 128 and 255 among them.
        QCOMPARE(perCategory[1], 2 + 18 + 31 + 5 + 1);  // the placeholder rows
        QCOMPARE(perCategory[18], 1);
        QCOMPARE(perCategory[24], 1);
        for (int category = 1; category <= 27; ++category)
            QVERIFY(perCategory[category] > 0);
        // 256 is one past the last item, so the lookup must reject it rather than index past its
        // table.
        QVERIFY_THROWS_EXCEPTION(EditorError, itemIconCategory(256));
    }

    void iconCategoryEdgeCases_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("category");
        // Each pair is (item, expected category). 29, 30 and 31 show that a single item can break
        // a run, since 30 differs from both neighbours.
        const std::pair<int, int> cases[] = {{0, 1}, {128, 1}, {255, 1}, {29, 4}, {30, 14}, {31, 4},
                                             {149, 18}, {193, 24}, {240, 25}, {246, 26}, {252, 27}, {2, 2}};
        for (const auto& [item, category] : cases)
            QTest::newRow(qPrintable(QString::number(item))) << item << category;
    }
    void iconCategoryEdgeCases()
    {
        QFETCH(int, item);
        QFETCH(int, category);
        QCOMPARE(itemIconCategory(item), category);
    }

    void listsHaveTheirCountsAndSizes()
    {
        const Pictures& pictures = Pictures::instance();
        // Each entry gives a list with its picture count and the pixel size every cell must have.
        const struct { const PictureList* list; int count; QSize size; } lists[] = {
            {&pictures.imageListMap(), 3, {384, 384}},
            {&pictures.imageListJob(), 111, {64, 96}},
            {&pictures.imageListIcons(), 27, {16, 16}},
            {&pictures.imageListEnemy(), 368, {32, 40}},
            {&pictures.restrictionIcons(), 32, {16, 16}},
        };
        for (const auto& entry : lists) {
            QCOMPARE(entry.list->count(), entry.count);
            QCOMPARE(entry.list->picture(1).size(), entry.size);
            // Pictures are numbered from 1. Index count is the last valid one, and 0 and count + 1
            // must both throw.
            QCOMPARE(entry.list->picture(entry.count).size(), entry.size);
            QVERIFY_THROWS_EXCEPTION(EditorError, entry.list->picture(0));
            QVERIFY_THROWS_EXCEPTION(EditorError, entry.list->picture(entry.count + 1));
        }
        QVERIFY(!pictures.background().isNull());
        QVERIFY(!pictures.about().isNull());
        QVERIFY(!pictures.appIcon().isNull());
    }

    void picturesAreCutFromTheirOwnCells()
    {
        // Neighbouring enemies and portraits are different pictures, not one cell repeated.
        const PictureList& enemies = Pictures::instance().imageListEnemy();
        // Equal pictures here would mean the list hands back the same cell for different indices.
        QVERIFY(enemies.picture(1) != enemies.picture(2));
        QVERIFY(enemies.picture(17) != enemies.picture(1));
        const PictureList& portraits = Pictures::instance().imageListJob();
        QVERIFY(portraits.picture(1) != portraits.picture(23));
        const PictureList& restrictions = Pictures::instance().restrictionIcons();
        QVERIFY(restrictions.picture(8) != restrictions.picture(9));   // last of a row, first of the next
        // Under the eight-per-row layout named above, 16 and 32 sit in the same column of
        // different rows. This catches a cut that ignores the row.
        QVERIFY(restrictions.picture(32) != restrictions.picture(16));
    }
};

QTEST_GUILESS_MAIN(TestPictures)
#include "test_pictures.moc"
