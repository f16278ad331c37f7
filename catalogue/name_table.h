#pragma once

#include "core/editor_error.h"

#include <QStringList>

namespace vantor {

// An ordered, immutable list of labels: entry i labels the game value i.
class NameTable {
public:
    NameTable() = default;
    NameTable(QString name, QStringList rows) : name_(std::move(name)), rows_(std::move(rows)) {}

    const QString& name() const { return name_; }
    const QStringList& rows() const { return rows_; }
    int size() const { return int(rows_.size()); }
    // A row that is not there is an error, not a read past the list: stored values can be anything.
    const QString& operator[](int index) const
    {
        if (index < 0 || index >= size())
            throw EditorError(QStringLiteral("%1 has no row %2 (it has 0 to %3).").arg(name_).arg(index).arg(size() - 1));
        return rows_.at(index);
    }

private:
    QString name_;
    QStringList rows_;
};

// The fourteen built-in tables, read from the compiled-in texts once, in a fixed order,
// the first time anything asks for them.
class NameTables {
public:
    static const NameTables& instance();

    const NameTable& monsterNames() const { return monster_; }
    const NameTable& itemNames() const { return item_; }
    const NameTable& itemDescriptionNames() const { return itemDescription_; }
    const NameTable& numberNames() const { return number_; }
    const NameTable& magicNames() const { return magic_; }
    const NameTable& jobNames() const { return job_; }
    const NameTable& characterNames() const { return character_; }
    const NameTable& abilityNames() const { return ability_; }
    const NameTable& nothingNames() const { return nothing_; }
    const NameTable& attackGfxNames() const { return attackGfx_; }
    const NameTable& shopNames() const { return shop_; }
    const NameTable& weaponTypeNames() const { return weaponType_; }
    const NameTable& attackFormulaNames() const { return attackFormula_; }
    const NameTable& specialtyNames() const { return specialty_; }

    // All fourteen in build order.
    QList<const NameTable*> all() const;

    // Splits a table text: one row per LF-ended line, empty lines are empty rows.
    static QStringList parseRows(const QByteArray& text);

private:
    NameTables();

    NameTable monster_, item_, itemDescription_, number_, magic_, job_, character_, ability_,
        nothing_, attackGfx_, shop_, weaponType_, attackFormula_, specialty_;
};

} // namespace vantor
