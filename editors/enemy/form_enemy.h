#pragma once

#include "core/editor_context.h"
#include "core/loaded_bytes.h"
#include "tables/enemy/enemy_record.h"
#include "widgets/record_navigation.h"

#include <QMainWindow>
#include <array>

class QAbstractItemModel;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace vantor {

class EditTracker;

// The enemy editor: the five table rows of one enemy at a time, saved together.
class form_Enemy : public QMainWindow, public RecordNavigation {
    Q_OBJECT

public:
    // Throws EditorError when enemy 0 cannot be read.
    explicit form_Enemy(EditorContext& context, QWidget* parent = nullptr);

    // Reads enemy n afresh and shows it, replacing whatever was typed.
    void loadEnemy(int n);
    // Writes the enemy selected in cbName; converts every box first, so a bad one writes nothing.
    // False when the file changed under the window and the user chose not to overwrite it.
    bool saveEnemy();
    // What a pick in cbName does: current enemy, Save enabled, label, picture, load.
    void pickEnemy(int n);
    int currentEnemy() const { return currentEnemy_; }
    // A monster, picked as in cbName.
    void goToRecord(const RecordRef& record) override;

private:
    QWidget* buildEnemyTab();
    QWidget* buildStatusTab();
    void buildMenus();
    QLineEdit* numberBox(const QString& name, const QString& tooltip, int maxChars);
    QComboBox* selector(const QString& name, const QString& tooltip);
    QGroupBox* flagFrame(const QString& caption, const QString& tooltip, const QString& suffix,
                         const EnemyFlagCaptions& captions, std::array<QCheckBox*, 8>& boxes);

    void showRecord(const EnemyRecord& record, int n);
    EnemyRecord recordFromControls() const;
    void showSpecialty(int value);
    quint8 specialtyValue() const;

    void save();
    void dump();

    EditorContext& context_;
    int currentEnemy_ = 0;
    LoadedBytes loaded_;  // what the loads read, for the save to compare with the file
    EditTracker* edits_ = nullptr;

    QAction* menuSave_ = nullptr;
    QComboBox* cbName_ = nullptr;
    QLineEdit* txtID_ = nullptr;
    QLabel* ImageEnemy_ = nullptr;
    QLineEdit* txtLevel_ = nullptr;
    QLineEdit* txtHP_ = nullptr;
    QLineEdit* txtMP_ = nullptr;
    QLineEdit* txtExp_ = nullptr;
    QLineEdit* txtGil_ = nullptr;
    QLineEdit* txtAttack_ = nullptr;
    QLineEdit* txtAttackMult_ = nullptr;
    QLineEdit* txtEvade_ = nullptr;
    QLineEdit* txtDefense_ = nullptr;
    QLineEdit* txtSpeed_ = nullptr;
    QLineEdit* txtMagicPower_ = nullptr;
    QLineEdit* txtMagicMult_ = nullptr;
    QLineEdit* txtMagicEvade_ = nullptr;
    QLineEdit* txtMagicDefense_ = nullptr;
    QLineEdit* txtGraph_ = nullptr;
    QComboBox* cbAttack_ = nullptr;
    QComboBox* cbCommonDrop_ = nullptr;
    QComboBox* cbRareDrop_ = nullptr;
    QComboBox* cbCommonSteal_ = nullptr;
    QComboBox* cbRareSteal_ = nullptr;
    std::array<QComboBox*, 4> cbControl_{};
    QComboBox* cbRelease_ = nullptr;
    QLabel* lblMonster_ = nullptr;  // lblName(1)
    std::array<std::array<QCheckBox*, 8>, 13> flagBoxes_{};  // stats bytes 17..29
    std::array<QCheckBox*, 8> CheckS_{};
    QComboBox* cbSpecialty_ = nullptr;

    // cbSpecialty's shared table model, and the stored number shown as an extra entry
    // past the table (-1 while the table itself is shown).
    QAbstractItemModel* specialtyNames_ = nullptr;
    int unnamedSpecialty_ = -1;
};

} // namespace vantor
