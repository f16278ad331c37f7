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

const char* const fillKeyProperty = "vantorFillKey";

QStringListModel* sharedModel(const QString& key, const std::function<QStringList()>& rows)
{
    static QHash<QString, QStringListModel*> models;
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
    const QString rangeKey = QStringLiteral("%1:%2-%3").arg(table.name()).arg(first).arg(last);
    const QString previousKey = box->count() > 0 ? box->property(fillKeyProperty).toString() : QString();
    const auto rows = [&] {
        QStringList all;
        for (int row = 0; row < box->count(); ++row)
            all << box->itemText(row);
        all += table.rows().mid(first, last - first + 1);
        return all;
    };
    QString key;
    QStringListModel* model = nullptr;
    if (box->count() > 0 && previousKey.isEmpty()) {
        // Entries that did not come from a fill belong to this box alone, and so does the result.
        model = new QStringListModel(rows(), box);
    } else {
        key = previousKey.isEmpty() ? rangeKey : previousKey + QLatin1Char('+') + rangeKey;
        model = sharedModel(key, rows);
    }

    const QSignalBlocker quiet(box);
    box->setInsertPolicy(QComboBox::NoInsert);  // typed text must never land in a shared model
    box->setModel(model);
    box->setProperty(fillKeyProperty, key.isEmpty() ? QVariant() : QVariant(key));
    box->setCurrentIndex(0);
}

void fillSelector(QComboBox* box, const NameTable& table)
{
    fillSelector(box, table, 0, table.size() - 1);
}

void clearSelector(QComboBox* box)
{
    const QSignalBlocker quiet(box);
    box->setModel(new QStringListModel(box));  // QComboBox deletes the models it parents, never shared ones
    box->setProperty(fillKeyProperty, QVariant());
}

namespace fills {
namespace Character {
void AddSpriteToCombobox(QComboBox* box) { fillSelector(box, tables().CharacterNames(), 0, 7); }
void AddJobToCombobox(QComboBox* box) { fillSelector(box, tables().JobNames()); }
void AddItemToComboBox(QComboBox* box) { fillSelector(box, tables().ItemNames()); }
void AddCommandToCombobox(QComboBox* box) { fillSelector(box, tables().AbilityNames()); }
void AddMonsterToCombobox(QComboBox* box) { fillSelector(box, tables().MonsterNames(), 0, 255); }
} // namespace Character
namespace Shop {
void AddNumberToCombobox(QComboBox* box) { fillSelector(box, tables().ShopNames()); }
void AddItemToComboBox(QComboBox* box) { fillSelector(box, tables().ItemNames()); }
void AddMagicToComboBox(QComboBox* box) { fillSelector(box, tables().MagicNames()); }
} // namespace Shop
namespace Job {
void AddJobToCombobox(QComboBox* box) { fillSelector(box, tables().JobNames()); }
void AddAbilityToComboBox(QComboBox* box) { fillSelector(box, tables().AbilityNames()); }
} // namespace Job
namespace Item {
void AddWeaponToComboBox(QComboBox* box) { fillSelector(box, tables().ItemNames(), 0, 127); }
void AddEquipmentToComboBox(QComboBox* box) { fillSelector(box, tables().ItemNames(), 128, 223); }
void AddItemToComboBox(QComboBox* box) { fillSelector(box, tables().ItemNames(), 224, 255); }
void AddMagicToComboBox(QComboBox* box) { fillSelector(box, tables().MagicNames()); }
void AddNothingToComboBox(QComboBox* box) { fillSelector(box, tables().NothingNames(), 0, 0); }
void AddAbilityToComboBox(QComboBox* box) { fillSelector(box, tables().AbilityNames()); }
void AddWeaponTypeToComboBox(QComboBox* box) { fillSelector(box, tables().WeaponTypeNames()); }
void AddItemDescriptionToComboBox(QComboBox* box) { fillSelector(box, tables().ItemDescriptionNames()); }
} // namespace Item
namespace Magic {
void AddAttackFormulaToComboBox(QComboBox* box) { fillSelector(box, tables().AttackFormulaNames()); }
void AddMagicToComboBox(QComboBox* box) { fillSelector(box, tables().MagicNames()); }
} // namespace Magic
namespace Enemy {
void AddEnemyToComboBox(QComboBox* box) { fillSelector(box, tables().MonsterNames()); }
void AddItemToComboBox(QComboBox* box) { fillSelector(box, tables().ItemNames()); }
void AddMagicAttackToComboBox(QComboBox* box) { fillSelector(box, tables().MagicNames()); }
void AddGFXToComboBox(QComboBox* box) { fillSelector(box, tables().AttackGfxNames()); }
void AddSpecialtyToComboBox(QComboBox* box) { fillSelector(box, tables().SpecialtyNames()); }
} // namespace Enemy
namespace EnemyAi {
void AddEnemyToComboBox(QComboBox* box) { fillSelector(box, tables().MonsterNames()); }
} // namespace EnemyAi
namespace Formation {
void AddNumberToCombobox(QComboBox* box) { fillSelector(box, tables().NumberNames()); }
void AddCoordinateToCombobox(QComboBox* box) { fillSelector(box, tables().NumberNames(), 0, 7); }
void AddEncounterNumberToCombobox(QComboBox* box) { fillSelector(box, tables().NumberNames(), 0, 255); }
void AddEnemyToComboBox(QComboBox* box) { fillSelector(box, tables().MonsterNames()); }
} // namespace Formation
namespace Palette {
void AddCharacterToCombobox(QComboBox* box) { fillSelector(box, tables().CharacterNames(), 0, 4); }
} // namespace Palette
namespace Sprite {
void AddCharacterToCombobox(QComboBox* box) { fillSelector(box, tables().CharacterNames(), 0, 4); }
void AddJobToCombobox(QComboBox* box) { fillSelector(box, tables().JobNames()); }
} // namespace Sprite
} // namespace fills

} // namespace vantor
