/*
 * Fills combo boxes from name tables, and lets boxes filled with the same sequence of ranges share
 * one QStringListModel. The sharing is keyed by a string stored as a property on each box.
 * fillSelector builds the key from the table name and range, appends it to any key the box already
 * carries, and then fetches or creates the model for that key. clearSelector gives the box a fresh
 * private model and drops the key. The fills namespace holds one-liners that each pick a table and
 * a range.
 */
#include "editors/selector_fill.h"

#include "catalogue/name_table.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHash>
#include <QSignalBlocker>
#include <QStringListModel>
#include <functional>

namespace vantor {

namespace {

// An absent or empty value means the box was never filled, or holds a model of its own.
const char* const fillKeyProperty = "vantorFillKey";

QStringListModel* sharedModel(const QString& key, const std::function<QStringList()>& rows)
{
    // Function-local static. Each key gets its model once, parented to the application, so the
    // model lives until the application ends and no box deletes it.
    static QHash<QString, QStringListModel*> models;
    // A reference into the hash, so the assignment below stores the new model under the key.
    // rows() runs only on a miss.
    QStringListModel*& model = models[key];
    if (!model)
        model = new QStringListModel(rows(), QCoreApplication::instance());
    return model;
}

const NameTables& tables()
{
    return NameTables::instance();
}

} // namespace

void fillSelector(QComboBox* box, const NameTable& table, int first, int last)
{
    // Example: a table named "items" with range 128..223 gives the key "items:128-223".
    const QString rangeKey = QStringLiteral("%1:%2-%3").arg(table.name()).arg(first).arg(last);
    // A box with no entries counts as unfilled, whatever its property still says.
    const QString previousKey = box->count() > 0 ? box->property(fillKeyProperty).toString() : QString();
    const auto rows = [&] {
        QStringList all;
        for (int row = 0; row < box->count(); ++row)
            all << box->itemText(row);
        // mid takes last-first+1 rows starting at first, so 0..7 gives 8 rows.
        all += table.rows().mid(first, last - first + 1);
        return all;
    };
    QString key;
    QStringListModel* model = nullptr;
    // The key stays empty on this path, so the box's property is cleared below.
    if (box->count() > 0 && previousKey.isEmpty()) {
        // Entries that did not come from a fill belong to this box alone, and so does the result.
        model = new QStringListModel(rows(), box);
    } else {
        // Keys chain. A box keyed "a:0-0" that is then filled with "b:0-7" becomes "a:0-0+b:0-7",
        // so it shares a model only with boxes filled by that same sequence.
        key = previousKey.isEmpty() ? rangeKey : previousKey + QLatin1Char('+') + rangeKey;
        // On a hit, the stored model is used as it is. The box's current entries are taken to be
        // the ones the earlier key stands for.
        model = sharedModel(key, rows);
    }

    // Blocks the box's signals until the end of the scope, so setModel and setCurrentIndex run no
    // handlers.
    const QSignalBlocker quiet(box);
    box->setInsertPolicy(QComboBox::NoInsert);  // typed text must never land in a shared model
    box->setModel(model);
    box->setProperty(fillKeyProperty, key.isEmpty() ? QVariant() : QVariant(key));
    box->setCurrentIndex(0);
}

void fillSelector(QComboBox* box, const NameTable& table)
{
    // The whole table is size-1 as last; an empty table gives last -1 and therefore no rows.
    fillSelector(box, table, 0, table.size() - 1);
}

void clearSelector(QComboBox* box)
{
    const QSignalBlocker quiet(box);
    box->setModel(new QStringListModel(box));  // QComboBox deletes the models it parents, never shared ones
    // Without a key, the next fill starts a new key instead of chaining onto the cleared one.
    box->setProperty(fillKeyProperty, QVariant());
}

namespace fills {
namespace Character {
void addSpriteToCombobox(QComboBox* box) { fillSelector(box, tables().characterNames(), 0, 7); }
void addJobToCombobox(QComboBox* box) { fillSelector(box, tables().jobNames()); }
void addItemToComboBox(QComboBox* box) { fillSelector(box, tables().itemNames()); }
void addCommandToCombobox(QComboBox* box) { fillSelector(box, tables().abilityNames()); }
void addMonsterToCombobox(QComboBox* box) { fillSelector(box, tables().monsterNames(), 0, 255); }
} // namespace Character
namespace Shop {
void addNumberToCombobox(QComboBox* box) { fillSelector(box, tables().shopNames()); }
void addItemToComboBox(QComboBox* box) { fillSelector(box, tables().itemNames()); }
void addMagicToComboBox(QComboBox* box) { fillSelector(box, tables().magicNames()); }
} // namespace Shop
namespace Job {
void addJobToCombobox(QComboBox* box) { fillSelector(box, tables().jobNames()); }
void addAbilityToComboBox(QComboBox* box) { fillSelector(box, tables().abilityNames()); }
} // namespace Job
namespace Item {
// Different ranges of one table get different keys, so weapon, equipment and item boxes each share
// a model only with boxes of the same range.
void addWeaponToComboBox(QComboBox* box) { fillSelector(box, tables().itemNames(), 0, 127); }
void addEquipmentToComboBox(QComboBox* box) { fillSelector(box, tables().itemNames(), 128, 223); }
void addItemToComboBox(QComboBox* box) { fillSelector(box, tables().itemNames(), 224, 255); }
void addMagicToComboBox(QComboBox* box) { fillSelector(box, tables().magicNames()); }
void addNothingToComboBox(QComboBox* box) { fillSelector(box, tables().nothingNames(), 0, 0); }
void addAbilityToComboBox(QComboBox* box) { fillSelector(box, tables().abilityNames()); }
void addWeaponTypeToComboBox(QComboBox* box) { fillSelector(box, tables().weaponTypeNames()); }
void addItemDescriptionToComboBox(QComboBox* box) { fillSelector(box, tables().itemDescriptionNames()); }
} // namespace Item
namespace Magic {
void addAttackFormulaToComboBox(QComboBox* box) { fillSelector(box, tables().attackFormulaNames()); }
void addMagicToComboBox(QComboBox* box) { fillSelector(box, tables().magicNames()); }
} // namespace Magic
namespace Enemy {
void addEnemyToComboBox(QComboBox* box) { fillSelector(box, tables().monsterNames()); }
void addItemToComboBox(QComboBox* box) { fillSelector(box, tables().itemNames()); }
void addMagicAttackToComboBox(QComboBox* box) { fillSelector(box, tables().magicNames()); }
void addGFXToComboBox(QComboBox* box) { fillSelector(box, tables().attackGfxNames()); }
void addSpecialtyToComboBox(QComboBox* box) { fillSelector(box, tables().specialtyNames()); }
} // namespace Enemy
namespace EnemyAi {
void addEnemyToComboBox(QComboBox* box) { fillSelector(box, tables().monsterNames()); }
} // namespace EnemyAi
namespace Formation {
void addNumberToCombobox(QComboBox* box) { fillSelector(box, tables().numberNames()); }
// A range 0..7 is keyed apart from the whole numberNames fill above, so the two never share a
// model.
void addCoordinateToCombobox(QComboBox* box) { fillSelector(box, tables().numberNames(), 0, 7); }
void addEncounterNumberToCombobox(QComboBox* box) { fillSelector(box, tables().numberNames(), 0, 255); }
void addEnemyToComboBox(QComboBox* box) { fillSelector(box, tables().monsterNames()); }
} // namespace Formation
namespace Palette {
// Palette and Sprite use the same range, so their boxes share one model. Character's sprite boxes
// (0..7) get another.
void addCharacterToCombobox(QComboBox* box) { fillSelector(box, tables().characterNames(), 0, 4); }
} // namespace Palette
namespace Sprite {
void addCharacterToCombobox(QComboBox* box) { fillSelector(box, tables().characterNames(), 0, 4); }
void addJobToCombobox(QComboBox* box) { fillSelector(box, tables().jobNames()); }
} // namespace Sprite
} // namespace fills

} // namespace vantor
