/*
 * Tests the NameTables singleton: the order and row counts of its 14 tables, that every row is
 * printable ASCII, and that out-of-range rows throw EditorError. It checks that parseRows keeps
 * empty rows, and it checks placeholder rows and naming patterns in the item, ability, magic,
 * attack graphics, shop, formula, description and specialty tables.
 */
#include "catalogue/name_table.h"
#include "core/editor_error.h"

#include <QRegularExpression>
#include <QTest>

using namespace vantor;

namespace {

const NameTables& tables()
{
    return NameTables::instance();
}

// Two uppercase hex digits, zero-padded: 10 gives "0A" and 255 gives "FF".
QString hex2(int value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

class TestNameTables : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void buildOrderAndRowCounts()
    {
        // The counts add up to 2193, the total checked below.
        const std::pair<const char*, int> expected[] = {
            {"MonsterNames", 368}, {"ItemNames", 256},      {"ItemDescriptionNames", 64}, {"NumberNames", 512},
            {"MagicNames", 256},   {"JobNames", 22},        {"CharacterNames", 8},        {"AbilityNames", 161},
            {"NothingNames", 1},   {"AttackGfxNames", 256}, {"ShopNames", 65},            {"WeaponTypeNames", 32},
            {"AttackFormulaNames", 128}, {"SpecialtyNames", 64},
        };
        const QList<const NameTable*> all = tables().all();
        QCOMPARE(all.size(), 14);
        int total = 0;
        for (int i = 0; i < 14; ++i) {
            QCOMPARE(all[i]->name(), QString::fromLatin1(expected[i].first));
            QCOMPARE(all[i]->size(), expected[i].second);
            total += all[i]->size();
            for (const QString& row : all[i]->rows()) {
                // Every character must be printable ASCII, from 0x20 to 0x7E.
                for (QChar c : row)
                    QVERIFY2(c.unicode() >= 0x20 && c.unicode() < 0x7F, qPrintable(all[i]->name() + ": " + row));
            }
        }
        QCOMPARE(total, 2193);
    }

    void rowsOutsideATableAreErrors()
    {
        // Row 22 is one past the last of JobNames' 22 rows; each bad row, including -1, must throw
        // with the valid range in the message.
        for (int row : {-1, 22, 255}) {
            try {
                (void)tables().jobNames()[row];
                QFAIL("a missing row should be refused");
            } catch (const EditorError& error) {
                QCOMPARE(error.message(), QStringLiteral("JobNames has no row %1 (it has 0 to 21).").arg(row));
            }
        }
    }

    void parsingKeepsEmptyRows()
    {
        // A row is ended by a single newline, so a doubled newline leaves an empty row and
        // "a\n\nb\n\n" gives four rows.
        QCOMPARE(NameTables::parseRows("a\n\nb\n\n"), (QStringList{"a", "", "b", ""}));
        // Text without a final newline still gives its last row.
        QCOMPARE(NameTables::parseRows("a"), QStringList{"a"});
    }

    void itemPlaceholders()
    {
        const NameTable& items = tables().itemNames();
        QCOMPARE(items[0], QStringLiteral("Nothing"));
        QCOMPARE(items[1], QStringLiteral("Empty"));
        QCOMPARE(items[128], QStringLiteral("Nothing"));
        // Rows 113-127 read "*Item 00" to "*Item 0E"; rows 209-223 continue from 0x10, so row 209
        // gives "*Item 10".
        for (int row = 113; row <= 127; ++row)
            QCOMPARE(items[row], QStringLiteral("*Item ") + hex2(row - 113));
        for (int row = 209; row <= 223; ++row)
            QCOMPARE(items[row], QStringLiteral("*Item ") + hex2(row - 209 + 0x10));
        QCOMPARE(items[238], QStringLiteral("*Dummy"));
        for (int row : {84, 111, 112, 255})
            QVERIFY2(items[row].startsWith(QLatin1Char('*')) && items[row].size() > 1, qPrintable(items[row]));
    }

    void abilityPlaceholders()
    {
        const NameTable& abilities = tables().abilityNames();
        QCOMPARE(abilities[0], QStringLiteral("Nothing"));
        // Rows 1-127 start with '!' and rows 128-160 do not.
        for (int row = 1; row <= 127; ++row)
            QVERIFY2(abilities[row].startsWith(QLatin1Char('!')), qPrintable(abilities[row]));
        QCOMPARE(abilities[36], QStringLiteral("!*Dummy01"));
        QCOMPARE(abilities[39], QStringLiteral("!*Dummy02"));
        for (int row = 78; row <= 127; ++row)
            QCOMPARE(abilities[row], QStringLiteral("!*Dummy"));
        for (int row = 128; row <= 160; ++row)
            QVERIFY2(!abilities[row].startsWith(QLatin1Char('!')), qPrintable(abilities[row]));
    }

    void fixedRowsOfSmallTables()
    {
        QCOMPARE(tables().characterNames()[5], QStringLiteral("Glitch (1)"));
        QCOMPARE(tables().characterNames()[6], QStringLiteral("Glitch (2)"));
        QCOMPARE(tables().characterNames()[7], QStringLiteral("Glitch (3)"));
        // Row i of NumberNames is simply i in decimal.
        for (int i = 0; i < 512; ++i)
            QCOMPARE(tables().numberNames()[i], QString::number(i));
        QCOMPARE(tables().nothingNames().rows(), QStringList{QStringLiteral("Nothing")});
        QCOMPARE(tables().weaponTypeNames()[1], QStringLiteral("Common?"));
        QCOMPARE(tables().weaponTypeNames()[31], QStringLiteral("?"));
        QCOMPARE(tables().monsterNames()[255], QStringLiteral("None"));
        // Rows 347 and 348 carry the same name.
        QCOMPARE(tables().monsterNames()[347], tables().monsterNames()[348]);
    }

    void magicCategoriesByRange()
    {
        const NameTable& magic = tables().magicNames();
        const struct { int first, last; const char* category; } ranges[] = {
            {0x00, 0x11, "Sword"}, {0x12, 0x23, "White"}, {0x24, 0x35, "Black"}, {0x36, 0x47, "Time"},
            {0x57, 0x5E, "Song"}, {0x5F, 0x70, "Summon"}, {0x80, 0x81, "Monster"}, {0x82, 0x9F, "Blue"},
            {0xA0, 0xEF, "Enemy Magic"}, {0xF0, 0xFF, "Battle Control"},
        };
        for (const auto& range : ranges) {
            for (int row = range.first; row <= range.last; ++row)
                QVERIFY2(magic[row].startsWith(QString::fromLatin1(range.category) + QStringLiteral(" - ")),
                         qPrintable(magic[row]));
        }
        // section(" - ", 0, 0) takes the text before the first " - ", so rows 0x48-0x56 must share
        // whatever category row 0x48 has.
        const QString summoning = magic[0x48].section(QStringLiteral(" - "), 0, 0);
        for (int row = 0x48; row <= 0x56; ++row)
            QVERIFY(magic[row].startsWith(summoning + QStringLiteral(" - ")));
        // Within 0xF0-0xFF only 0xF0-0xFC must read exactly "not used"; the rest need only the
        // category prefix.
        for (int row = 0xF0; row <= 0xFC; ++row)
            QCOMPARE(magic[row], QStringLiteral("Battle Control - not used"));
    }

    void attackGraphicsPrefixes()
    {
        const NameTable& gfx = tables().attackGfxNames();
        int questionOnly = 0;
        for (int row = 0; row < 256; ++row) {
            // Each row starts with its index in two hex digits and ") ", so mid(4) is the text
            // after that prefix; 24 rows have only "?" there.
            QVERIFY2(gfx[row].startsWith(hex2(row) + QStringLiteral(") ")), qPrintable(gfx[row]));
            if (gfx[row].mid(4) == QLatin1String("?"))
                ++questionOnly;
        }
        QCOMPARE(gfx[10].left(4), QStringLiteral("0A) "));
        QCOMPARE(gfx[255], QStringLiteral("FF) ?"));
        QCOMPARE(questionOnly, 24);
    }

    void shopsFormulasDescriptionsSpecialties()
    {
        const NameTable& shops = tables().shopNames();
        // The seven unused shops are numbered 1 to 7 in table order.
        const int unused[] = {20, 22, 23, 47, 48, 53, 64};
        for (int i = 0; i < 7; ++i)
            QCOMPARE(shops[unused[i]], QStringLiteral("Not used (%1)").arg(i + 1));
        // A town and its running number; shared shops read "Common (World 1)", "Common (World 2, 3)".
        const QRegularExpression shopRow(QStringLiteral("^(.+ \\(\\d+\\)|Common \\(World \\d(, \\d)?\\))$"));
        for (const QString& row : shops.rows())
            QVERIFY2(shopRow.match(row).hasMatch(), qPrintable(row));

        const NameTable& formulas = tables().attackFormulaNames();
        for (int row : {47, 65, 86, 91, 118, 119, 120, 121, 122, 123, 124, 125})
            QCOMPARE(formulas[row], QStringLiteral("?"));
        // The count shows that the twelve listed rows are the only "?" rows.
        QCOMPARE(formulas.rows().count(QStringLiteral("?")), 12);

        const NameTable& descriptions = tables().itemDescriptionNames();
        QCOMPARE(descriptions[0], QStringLiteral("(No description)"));
        for (int row = 1; row <= 45; ++row)
            QVERIFY(!descriptions[row].isEmpty());
        for (int row = 46; row <= 63; ++row)
            QVERIFY(descriptions[row].isEmpty());

        const NameTable& specialties = tables().specialtyNames();
        QVERIFY(specialties[57].isEmpty());
        QVERIFY(specialties[58].isEmpty());
        // Rows 54 and 56 hold the same name.
        QCOMPARE(specialties[54], specialties[56]);
    }
};

QTEST_APPLESS_MAIN(TestNameTables)
#include "test_name_tables.moc"
