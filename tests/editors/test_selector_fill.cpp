/*
 * Checks the fills:: routines that load name lists into combo boxes. For each routine it checks
 * how many entries are added and which names open and close the range. It also checks that a fill
 * appends after entries already in the box, that boxes filled from one range share a single model,
 * and that clearSelector empties one box without touching the others. A fill must not emit
 * currentIndexChanged, so handlers wired to a box do not run while it is filled.
 */
#include "catalogue/name_table.h"
#include "editors/selector_fill.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

using namespace vantor;

class TestSelectorFill : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fillShowsTheFirstEntryWithoutRunningHandlers()
    {
        QComboBox box;
        // The spy counts index changes so the test can show that the fill stayed silent.
        QSignalSpy changed(&box, &QComboBox::currentIndexChanged);
        fills::Item::addEquipmentToComboBox(&box);
        // The equipment range holds 96 names starting at item 128, so row 0 shows item 128 and row
        // 95 shows item 223 (128 + 95).
        QCOMPARE(box.count(), 96);
        QCOMPARE(box.currentText(), NameTables::instance().itemNames()[128]);
        QCOMPARE(box.itemText(95), NameTables::instance().itemNames()[223]);
        QCOMPARE(changed.count(), 0);
    }

    // Each row gives a position in the routine array of rangesOfTheNamedRoutines, the expected
    // count, and the texts of the first and last rows.
    void rangesOfTheNamedRoutines_data()
    {
        QTest::addColumn<int>("routine");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        const NameTables& t = NameTables::instance();
        QTest::newRow("party monsters") << 0 << 256 << t.monsterNames()[0] << t.monsterNames()[255];
        // Usable items are the last 32 item names, 224 to 255.
        QTest::newRow("usable items") << 1 << 32 << t.itemNames()[224] << t.itemNames()[255];
        QTest::newRow("coordinates") << 2 << 8 << QStringLiteral("0") << QStringLiteral("7");
        QTest::newRow("encounter numbers") << 3 << 256 << QStringLiteral("0") << QStringLiteral("255");
        QTest::newRow("palette characters") << 4 << 5 << t.characterNames()[0] << t.characterNames()[4];
        // The last description is an empty string, and the count of 64 shows that empty names
        // still take a row.
        QTest::newRow("descriptions keep empty rows") << 5 << 64 << t.itemDescriptionNames()[0] << QString();
        QTest::newRow("formation numbers") << 6 << 512 << QStringLiteral("0") << QStringLiteral("511");
    }
    void rangesOfTheNamedRoutines()
    {
        QFETCH(int, routine);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        // The routine column indexes this array, so its order must match the data rows: 0 monsters
        // through 6 formation numbers.
        void (*const routines[])(QComboBox*) = {
            fills::Character::addMonsterToCombobox, fills::Item::addItemToComboBox,
            fills::Formation::addCoordinateToCombobox, fills::Formation::addEncounterNumberToCombobox,
            fills::Palette::addCharacterToCombobox, fills::Item::addItemDescriptionToComboBox,
            fills::Formation::addNumberToCombobox,
        };
        QComboBox box;
        routines[routine](&box);
        QCOMPARE(box.count(), count);
        QCOMPARE(box.itemText(0), first);
        QCOMPARE(box.itemText(count - 1), last);
    }

    void fillAppendsToWhatIsThere()
    {
        QComboBox box;
        fills::Item::addMagicToComboBox(&box);
        fills::Item::addAbilityToComboBox(&box);
        // 256 spells come first, then the 161 abilities are appended, so the first ability sits at
        // row 256 and the current row stays at the first spell.
        QCOMPARE(box.count(), 256 + 161);
        QCOMPARE(box.itemText(256), NameTables::instance().abilityNames()[0]);
        QCOMPARE(box.currentIndex(), 0);
    }

    // Entries a window put there itself stay first, and never reach another box's list,
    // whether the range was filled before or not.
    void fillAppendsToEntriesAddedByHand()
    {
        const NameTables& t = NameTables::instance();
        QComboBox earlier;
        fills::Palette::addCharacterToCombobox(&earlier);
        // earlier already filled the character range, so each pass covers a range that was filled
        // before (characters) and one that was not (jobs).
        for (auto fill : {fills::Palette::addCharacterToCombobox, fills::Sprite::addJobToCombobox}) {
            QComboBox own;
            own.addItem(QStringLiteral("Any"));
            fill(&own);
            // The second fill appends another full copy, which gives 1 + 2 * plain.count().
            fill(&own);
            QComboBox plain;
            fill(&plain);
            QCOMPARE(own.count(), 1 + 2 * plain.count());
            QCOMPARE(own.itemText(0), QStringLiteral("Any"));
            QCOMPARE(own.itemText(1), plain.itemText(0));
            QCOMPARE(own.currentIndex(), 0);
            // plain starts with the first name and not "Any", so the hand-added entry did not leak
            // into the shared list.
            QCOMPARE(plain.itemText(0), fill == fills::Palette::addCharacterToCombobox ? t.characterNames()[0]
                                                                                      : t.jobNames()[0]);
        }
        // After the other boxes filled and refilled the same range, earlier still holds just the
        // five palette characters.
        QCOMPARE(earlier.count(), 5);
    }

    void clearingOneBoxLeavesTheSharedListAlone()
    {
        QComboBox a, b;
        fills::Shop::addItemToComboBox(&a);
        fills::Shop::addItemToComboBox(&b);
        clearSelector(&a);
        QCOMPARE(a.count(), 0);
        // b keeps all 256 entries after a is cleared.
        QCOMPARE(b.count(), 256);
        fills::Shop::addMagicToComboBox(&a);
        clearSelector(&a);
        // A refill after clearing gives 256 entries, not 512, starting with spell 0.
        fills::Shop::addMagicToComboBox(&a);
        QCOMPARE(a.count(), 256);
        QCOMPARE(a.itemText(0), NameTables::instance().magicNames()[0]);
    }

    void boxesOfOneRangeShareTheirModel()
    {
        QComboBox a, b, c;
        fills::Enemy::addEnemyToComboBox(&a);
        fills::Formation::addEnemyToComboBox(&b);
        fills::Character::addMonsterToCombobox(&c);
        // The enemy fills of two editors share one model, while the monster fill gets a separate
        // one.
        QCOMPARE(a.model(), b.model());
        QVERIFY(a.model() != c.model());
        // Typing into an editable box never changes the shared list.
        b.setEditable(true);
        b.setEditText(QStringLiteral("typed"));
        // With an editable box, Return would normally insert the typed text; the count of 368
        // shows the shared list took nothing.
        QTest::keyClick(&b, Qt::Key_Return);
        QCOMPARE(a.count(), 368);
    }
};

QTEST_MAIN(TestSelectorFill)
#include "test_selector_fill.moc"
