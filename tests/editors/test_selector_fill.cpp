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
        QSignalSpy changed(&box, &QComboBox::currentIndexChanged);
        fills::Item::AddEquipmentToComboBox(&box);
        QCOMPARE(box.count(), 96);
        QCOMPARE(box.currentText(), NameTables::instance().ItemNames()[128]);
        QCOMPARE(box.itemText(95), NameTables::instance().ItemNames()[223]);
        QCOMPARE(changed.count(), 0);
    }

    void rangesOfTheNamedRoutines_data()
    {
        QTest::addColumn<int>("routine");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        const NameTables& t = NameTables::instance();
        QTest::newRow("party monsters") << 0 << 256 << t.MonsterNames()[0] << t.MonsterNames()[255];
        QTest::newRow("usable items") << 1 << 32 << t.ItemNames()[224] << t.ItemNames()[255];
        QTest::newRow("coordinates") << 2 << 8 << QStringLiteral("0") << QStringLiteral("7");
        QTest::newRow("encounter numbers") << 3 << 256 << QStringLiteral("0") << QStringLiteral("255");
        QTest::newRow("palette characters") << 4 << 5 << t.CharacterNames()[0] << t.CharacterNames()[4];
        QTest::newRow("descriptions keep empty rows") << 5 << 64 << t.ItemDescriptionNames()[0] << QString();
        QTest::newRow("formation numbers") << 6 << 512 << QStringLiteral("0") << QStringLiteral("511");
    }
    void rangesOfTheNamedRoutines()
    {
        QFETCH(int, routine);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        void (*const routines[])(QComboBox*) = {
            fills::Character::AddMonsterToCombobox, fills::Item::AddItemToComboBox,
            fills::Formation::AddCoordinateToCombobox, fills::Formation::AddEncounterNumberToCombobox,
            fills::Palette::AddCharacterToCombobox, fills::Item::AddItemDescriptionToComboBox,
            fills::Formation::AddNumberToCombobox,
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
        fills::Item::AddMagicToComboBox(&box);
        fills::Item::AddAbilityToComboBox(&box);
        QCOMPARE(box.count(), 256 + 161);
        QCOMPARE(box.itemText(256), NameTables::instance().AbilityNames()[0]);
        QCOMPARE(box.currentIndex(), 0);
    }

    // Entries a window put there itself stay first, and never reach another box's list,
    // whether the range was filled before or not.
    void fillAppendsToEntriesAddedByHand()
    {
        const NameTables& t = NameTables::instance();
        QComboBox earlier;
        fills::Palette::AddCharacterToCombobox(&earlier);
        for (auto fill : {fills::Palette::AddCharacterToCombobox, fills::Sprite::AddJobToCombobox}) {
            QComboBox own;
            own.addItem(QStringLiteral("Any"));
            fill(&own);
            fill(&own);
            QComboBox plain;
            fill(&plain);
            QCOMPARE(own.count(), 1 + 2 * plain.count());
            QCOMPARE(own.itemText(0), QStringLiteral("Any"));
            QCOMPARE(own.itemText(1), plain.itemText(0));
            QCOMPARE(own.currentIndex(), 0);
            QCOMPARE(plain.itemText(0), fill == fills::Palette::AddCharacterToCombobox ? t.CharacterNames()[0]
                                                                                      : t.JobNames()[0]);
        }
        QCOMPARE(earlier.count(), 5);
    }

    void clearingOneBoxLeavesTheSharedListAlone()
    {
        QComboBox a, b;
        fills::Shop::AddItemToComboBox(&a);
        fills::Shop::AddItemToComboBox(&b);
        clearSelector(&a);
        QCOMPARE(a.count(), 0);
        QCOMPARE(b.count(), 256);
        fills::Shop::AddMagicToComboBox(&a);
        clearSelector(&a);
        fills::Shop::AddMagicToComboBox(&a);
        QCOMPARE(a.count(), 256);
        QCOMPARE(a.itemText(0), NameTables::instance().MagicNames()[0]);
    }

    void boxesOfOneRangeShareTheirModel()
    {
        QComboBox a, b, c;
        fills::Enemy::AddEnemyToComboBox(&a);
        fills::Formation::AddEnemyToComboBox(&b);
        fills::Character::AddMonsterToCombobox(&c);
        QCOMPARE(a.model(), b.model());
        QVERIFY(a.model() != c.model());
        // Typing into an editable box never changes the shared list.
        b.setEditable(true);
        b.setEditText(QStringLiteral("typed"));
        QTest::keyClick(&b, Qt::Key_Return);
        QCOMPARE(a.count(), 368);
    }
};

QTEST_MAIN(TestSelectorFill)
#include "test_selector_fill.moc"
