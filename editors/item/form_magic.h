#pragma once

#include "core/editor_context.h"
#include "core/loaded_bytes.h"
#include "tables/item/spell_record.h"
#include "widgets/record_navigation.h"

#include <QCheckBox>
#include <QMainWindow>

class QComboBox;
class QLineEdit;

namespace vantor {

class EditTracker;

// The magic editor "Magic Editor": one spell record at a time, and a report of all 256.
class form_Magic : public QMainWindow, public RecordNavigation {
    Q_OBJECT

public:
    // Throws EditorError when spell 0 cannot be read.
    explicit form_Magic(EditorContext& context, QWidget* parent = nullptr);

    int currentSpell() const { return spell_; }
    void loadSpell(int spell);
    // False when the file changed under the window and the user chose not to overwrite it.
    bool saveSpell();
    // The magic report of all spells; leaves the last spell shown.
    void dumpMagic();
    // A spell, picked as in cbMagic.
    void goToRecord(const RecordRef& record) override;

private:
    void buildControls();
    void buildMenu();
    void chooseSpell(int spell);
    void showRecord(const SpellRecord& record);
    // What the boxes hold; throws ConversionError, naming the box, when one does not convert
    // or is outside its range.
    SpellRecord record() const;

    EditorContext& context_;
    LoadedBytes loaded_;  // what the loads read, for the save to compare with the file
    int spell_ = 0;
    EditTracker* edits_ = nullptr;
    QComboBox* cbMagic_;
    QComboBox* cbAF_;
    QLineEdit* txtMg_;
    QList<QCheckBox*> CheckT_, CheckAT_, CheckM_;
    QCheckBox *CheckCR_, *CheckU_;
    QLineEdit *txtHits_, *txtMP_;
    QLineEdit *txtParameter1_, *txtParameter1HEX_;
    QLineEdit *txtParameter2_, *txtParameter2HEX_;
    QLineEdit *txtParameter3_, *txtParameter3HEX_;
};

} // namespace vantor
