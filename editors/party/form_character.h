#pragma once

#include "core/editor_context.h"
#include "core/loaded_bytes.h"
#include "widgets/record_navigation.h"

#include <QMainWindow>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace vantor {

class EditTracker;
struct PartyRecord;
struct PartyReportMember;

// The four members of the starting party on four tabs; Save writes all four at once.
class form_Character : public QMainWindow, public RecordNavigation {
    Q_OBJECT

public:
    // Throws EditorError when a member cannot be shown; nothing is written then.
    explicit form_Character(EditorContext& context, QWidget* parent = nullptr);

    // A party member's tab; a character, the tab of the first member who is that character.
    void goToRecord(const RecordRef& record) override;

private:
    // One tab's controls, named as the window names them.
    struct Member {
        QComboBox *cbCharacter, *cbJob;
        QCheckBox *CheckRow, *Check1, *Check2, *Check3, *CheckNot;
        QLabel* ImageJob;
        QLineEdit *txtLevel, *txtExp, *txtCurHP, *txtMaxHP, *txtCurMP, *txtMaxMP, *txtWeight;
        QLineEdit *txtCurStrength, *txtMaxStrength, *txtCurAgility, *txtMaxAgility;
        QLineEdit *txtCurStamina, *txtMaxStamina, *txtCurMagic, *txtMaxMagic;
        QLineEdit *txtAttack, *txtDefense, *txtEvade, *txtMagicEvade, *txtMagicDefense;
        QComboBox* cbMonster;
        QLabel* ImageEnemy;
        std::array<QComboBox*, 4> cbCommand;
        QComboBox *cbRHand, *cbLHand, *cbHead, *cbBody, *cbRelic;
        QLabel *ImageRHand, *ImageLHand, *ImageHead, *ImageBody, *ImageRelic;
    };

    void buildMenus();
    QWidget* buildTab(int m);
    QWidget* buildCharacterFrame(int m);
    QWidget* buildStatsFrame(int m);
    QWidget* buildEquipmentFrame(int m);
    QWidget* buildCommandFrame(int m);
    QWidget* buildMonsterFrame(int m);
    void connectPictures(int m);
    void fillSelectors(int m);

    void showRecord(int m, const PartyRecord& record);
    void showPortrait(int m);
    void showItemIcon(QLabel* picture, int item);
    void showMonster(int m);
    PartyRecord recordFromControls(int m) const;
    PartyReportMember reportMember(int m) const;

    void reload();
    bool saveParty();  // false when the user chose not to overwrite another program's change
    void save();
    void dump();

    EditorContext& context_;
    LoadedBytes loaded_;  // what the loads read, for the save to compare with the file
    QTabWidget* tabs_ = nullptr;
    std::array<Member, 4> members_{};
    EditTracker* tracker_ = nullptr;
    int party_ = 0;  // the tracker's area: all four members
};

} // namespace vantor
