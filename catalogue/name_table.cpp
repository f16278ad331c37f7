/*
 * Loads the program's fixed name tables from Qt resource files under :/names/, one text file per
 * table, and keeps them in a single NameTables object built on the first call to instance(). Each
 * file is read as Latin-1 and split into one row per line, and a missing file raises an
 * EditorError naming the table. all() returns pointers to the 14 tables in a fixed order; they
 * stay valid for as long as the shared instance lives.
 */
#include "catalogue/name_table.h"

#include "core/editor_error.h"

#include <QFile>

namespace vantor {

namespace {

NameTable loadTable(const char* name)
{
    const QString tableName = QString::fromLatin1(name);
    QFile file(QStringLiteral(":/names/%1.txt").arg(tableName));
    if (!file.open(QIODevice::ReadOnly))
        throw EditorError(QStringLiteral("The name table %1 is missing from the program.").arg(tableName));
    return NameTable(tableName, NameTables::parseRows(file.readAll()));
}

} // namespace

QStringList NameTables::parseRows(const QByteArray& text)
{
    QStringList rows = QString::fromLatin1(text).split(QLatin1Char('\n'));
    // Only one trailing empty row is dropped: "a\nb\n" gives a, b, but "a\n\n" keeps a and one
    // empty row, and empty text gives no rows.
    if (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();  // the LF that ends the last row
    return rows;
}

// A missing table throws from this constructor and out of instance().
NameTables::NameTables()
    : monster_(loadTable("MonsterNames")),
      item_(loadTable("ItemNames")),
      itemDescription_(loadTable("ItemDescriptionNames")),
      number_(loadTable("NumberNames")),
      magic_(loadTable("MagicNames")),
      job_(loadTable("JobNames")),
      character_(loadTable("CharacterNames")),
      ability_(loadTable("AbilityNames")),
      nothing_(loadTable("NothingNames")),
      attackGfx_(loadTable("AttackGfxNames")),
      shop_(loadTable("ShopNames")),
      weaponType_(loadTable("WeaponTypeNames")),
      attackFormula_(loadTable("AttackFormulaNames")),
      specialty_(loadTable("SpecialtyNames"))
{
}

const NameTables& NameTables::instance()
{
    // If construction throws, the static is not marked initialized, so the next call to instance()
    // tries to load the tables again.
    static const NameTables tables;
    return tables;
}

QList<const NameTable*> NameTables::all() const
{
    return {&monster_, &item_, &itemDescription_, &number_, &magic_, &job_, &character_,
            &ability_, &nothing_, &attackGfx_, &shop_, &weaponType_, &attackFormula_, &specialty_};
}

} // namespace vantor
