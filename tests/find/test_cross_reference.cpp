/*
 * Checks CrossReferenceIndex, built from a session's image, which lists for a record the records
 * that use it. It also checks findRecords, which matches search text against names and indexes.
 * The fixture plants uses of item 250, spell 250, ability 150 and monster 300, so the tests can
 * compare the full, ordered lists of use lines and the records they open. Further tests cover
 * which record is opened for a kind without its own window, formation names built from their
 * monsters, and a damaged table that is left out and reported in problems() instead of failing the
 * build.
 */
#include "catalogue/name_table.h"
#include "core/editor_error.h"
#include "find/cross_reference_index.h"
#include "find/record_search.h"
#include "find_fixture.h"

#include <QTest>

using namespace vantor;

namespace {

const NameTables& names()
{
    return NameTables::instance();
}

// A use as a reader meets it: the line shown and the record it opens.
using Use = std::pair<RecordRef, QString>;

Use use(RecordRef where, const QString& text)
{
    return {where, text};
}

// Pairs each use's target with its text, so both can be compared with an expected list.
std::vector<Use> described(const std::vector<RecordUse>& list)
{
    std::vector<Use> lines;
    for (const RecordUse& u : list)
        lines.emplace_back(u.where, u.text());
    return lines;
}

// Joins use texts with newlines, so a failed QCOMPARE shows the whole list.
QString uses(const std::vector<RecordUse>& list)
{
    QStringList lines;
    for (const RecordUse& u : list)
        lines << u.text();
    return lines.join(QLatin1Char('\n'));
}

QString texts(const std::vector<Use>& list)
{
    QStringList lines;
    for (const Use& u : list)
        lines << u.second;
    return lines.join(QLatin1Char('\n'));
}

// "Monster 48, Item 67, ..." of a search, to compare in one line.
QString found(const QString& text, const CrossReferenceIndex& index)
{
    QStringList parts;
    // Gives the kind name and index of each result, in the order findRecords returns them.
    for (const FindResult& result : findRecords(text, index))
        parts << QStringLiteral("%1 %2").arg(recordKindName(result.kind)).arg(result.index);
    return parts.join(QStringLiteral(", "));
}

} // namespace

class TestCrossReference : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anItemIsUsedByItsShopsLootAndParty()
    {
        test::TestRom rom;
        test::setFindFixture(rom);
        const auto index = CrossReferenceIndex::build(rom.session());
        // Uses come in order: shops, then monsters, then the party member. Party member 1 is shown
        // as "Character 2" with character name 1.
        const std::vector<Use> expected = {
            use({RecordKind::Shop, 1}, QStringLiteral("Shop 1 %1, slot 3").arg(names().shopNames()[1])),
            use({RecordKind::Shop, 17}, QStringLiteral("Shop 17 %1, slot 6").arg(names().shopNames()[17])),
            use({RecordKind::Monster, 10}, QStringLiteral("Monster 10 %1, rare drop").arg(names().monsterNames()[10])),
            use({RecordKind::Monster, 20}, QStringLiteral("Monster 20 %1, common steal").arg(names().monsterNames()[20])),
            use({RecordKind::PartyMember, 1}, QStringLiteral("Character 2 %1, relic").arg(names().characterNames()[1])),
        };
        const std::vector<RecordUse> actual = index.usesOf(RecordKind::Item, 250);
        QCOMPARE(uses(actual), texts(expected));
        QVERIFY(described(actual) == expected);
        // An empty problems() means no table was found damaged.
        QVERIFY(index.problems().isEmpty());
    }

    void spellsAndAbilitiesFollowTheCastRule()
    {
        test::TestRom rom;
        test::setFindFixture(rom);
        const auto index = CrossReferenceIndex::build(rom.session());
        const NameTable& items = names().itemNames();
        // Magic shop 0 counts as a use of the spell. Weapon 1 holds 250 but casts nothing, so it
        // is absent.
        QCOMPARE(uses(index.usesOf(RecordKind::Spell, 250)),
                 QStringList({QStringLiteral("Shop 0 %1, slot 1").arg(names().shopNames()[0]),
                              QStringLiteral("Monster 30 %1, control 3").arg(names().monsterNames()[30]),
                              QStringLiteral("Monster 31 %1, release").arg(names().monsterNames()[31]),
                              QStringLiteral("Item 3 %1, weapon casts it").arg(items[3])})
                     .join(QLatin1Char('\n')));
        const std::vector<RecordUse> ability = index.usesOf(RecordKind::Ability, 150);
        // Weapon 36 casts in ability mode, so it appears under the ability and not under spell
        // 150.
        QCOMPARE(uses(ability), QStringLiteral("Item 36 %1, weapon casts it\nJob 0 %2, ability 2, 60 ABP")
                                    .arg(items[36], names().jobNames()[0]));
        // An ability has no window of its own: it opens the job that learns it.
        QCOMPARE(index.targetOf(RecordKind::Ability, 150), (RecordRef{RecordKind::Job, 0}));
        // No job learns ability 0, so it has no target.
        QCOMPARE(index.targetOf(RecordKind::Ability, 0).kind, RecordKind::None);
        // A kind with its own window targets itself.
        QCOMPARE(index.targetOf(RecordKind::Item, 7), (RecordRef{RecordKind::Item, 7}));
    }

    void aMonsterLeadsThroughFormationsAndGroupsToZones()
    {
        test::TestRom rom;
        test::setFindFixture(rom);
        const auto index = CrossReferenceIndex::build(rom.session());
        // The zone ref holds world 1 and cell (3, 4), which the text shows as World 2 and cell (4,
        // 5).
        const RecordRef zone{RecordKind::Zone, 22, 1, 1, 3, 4};
        const std::vector<Use> expected = {
            use({RecordKind::Formation, 460}, QStringLiteral("Formation 460, slot 1")),
            use({RecordKind::Formation, 470}, QStringLiteral("Formation 470, slot 6 (not visible)")),
            use({RecordKind::Group, 22}, QStringLiteral("Group 22, Encounter Formation #1: formation 460")),
            use({RecordKind::Group, 22}, QStringLiteral("Group 22, Encounter Formation #3: formation 470")),
            use(zone, QStringLiteral("Zone World 2, Forest, cell (4, 5): group 22")),
        };
        // The chain runs from the formations that hold the monster, to the group listing those
        // formations, to the zone cell that uses the group.
        const std::vector<RecordUse> actual = index.usesOf(RecordKind::Monster, 300);
        QCOMPARE(uses(actual), texts(expected));
        QVERIFY(described(actual) == expected);
        // The same slot byte in an ordinary formation is monster 44, not 300.
        const std::vector<RecordUse> monster44 = index.usesOf(RecordKind::Monster, 44);
        // Formation 100's slot index 7 holds byte 44, which is shown as slot 8 and read as monster
        // 44.
        QVERIFY(std::any_of(monster44.begin(), monster44.end(),
                            [](const RecordUse& u) { return u.text().startsWith(QStringLiteral("Formation 100, slot 8")); }));

        // A formation's own uses start at the group level.
        QCOMPARE(uses(index.usesOf(RecordKind::Formation, 470)),
                 QStringLiteral("Group 22, Encounter Formation #3: formation 470\n"
                                "Zone World 2, Forest, cell (4, 5): group 22"));
        // The last use opens the zone record.
        QCOMPARE(index.usesOf(RecordKind::Formation, 470).back().where, zone);
    }

    void searchMatchesNamesInAnyCaseAndNumbersByIndex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("part of names across kinds")
            << "feather" << "Monster 48, Item 67, Item 68, Item 69, Item 148, Item 250, Spell 111";
        QTest::newRow("any case, spaces around") << "  wISP FeAther " << "Item 250";
        QTest::newRow("a number is every table's index, and a name holding it")
            << "12" << "Monster 12, Item 12, Item 211, Spell 12, Ability 12, Job 12, Shop 12, Formation 12";
        // Only the formation table reaches index 400.
        QTest::newRow("past the shorter tables") << "400" << "Formation 400";
        // Formations have no names to match, so the word finds nothing.
        QTest::newRow("formations by number only") << "Formation" << "";
        QTest::newRow("blank") << "   " << "";
    }

    void searchMatchesNamesInAnyCaseAndNumbersByIndex()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        test::TestRom rom;
        // The plain image, without the fixture, so only the demo names are searched.
        const auto index = CrossReferenceIndex::build(rom.session());
        QCOMPARE(found(text, index), expected);
    }

    void formationsAreNamedByTheMonstersTheyShow()
    {
        test::TestRom rom;
        test::setFindFixture(rom);
        // Formation 460 (boss): slots 1 to 3 visible with monsters 300, 300, 301; slot 4
        // holds 302 but is not visible.
        rom.setBytes(0x103000 + 16 * 460 + 3, QByteArray::fromHex("e02c2c2d2e"));
        const auto index = CrossReferenceIndex::build(rom.session());
        const std::vector<FindResult> results = findRecords(QStringLiteral("460"), index);
        QCOMPARE(int(results.size()), 1);
        QCOMPARE(results[0].target, (RecordRef{RecordKind::Formation, 460}));
        // The repeated monster is shown once with ×2, and the hidden slot is left out of the name.
        QCOMPARE(results[0].name, QStringLiteral("%1 \u00D72, %2").arg(names().monsterNames()[300], names().monsterNames()[301]));
    }

    void aDamagedTableIsLeftOutAndNamed()
    {
        test::TestRom rom;
        test::setFindFixture(rom);
        rom.setByte(0x1152EA + 0, 9);  // job 0 claims nine abilities in seven slots
        const auto index = CrossReferenceIndex::build(rom.session());
        // The index still builds, with a single problem named after its table.
        QCOMPARE(index.problems().size(), 1);
        QVERIFY(index.problems().first().startsWith(QStringLiteral("Jobs: ")));
        // With the jobs table left out, only the weapon's use of ability 150 remains.
        QVERIFY(index.usesOf(RecordKind::Ability, 150).size() == 1);  // the weapon still casts it
        // The other tables still give all five uses of item 250.
        QCOMPARE(index.usesOf(RecordKind::Item, 250).size(), std::size_t(5));

        RomSession missing{rom.tempPath(QStringLiteral("missing.smc")), 0};
        // A file that cannot be read makes the build throw instead of recording a problem.
        QVERIFY_THROWS_EXCEPTION(EditorError, CrossReferenceIndex::build(missing));
    }
};

QTEST_GUILESS_MAIN(TestCrossReference)
#include "test_cross_reference.moc"
