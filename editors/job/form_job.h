#pragma once

#include "core/editor_context.h"
#include "core/loaded_bytes.h"
#include "tables/job/job_record.h"
#include "widgets/record_navigation.h"

#include <QMainWindow>
#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace vantor {

class EditTracker;
class LimitedLineEdit;

// "Job Stats": one job's stats, abilities with ABP costs, commands, innate abilities and
// equipment restrictions; Save writes the job shown, Dump reports all jobs.
class form_Job : public QMainWindow, public RecordNavigation {
    Q_OBJECT

public:
    // Throws EditorError when the image's job tables cannot be shown.
    explicit form_Job(EditorContext& context, QWidget* parent = nullptr);

    int currentJob() const { return currentJob_; }
    int spriteCharacter() const { return spriteCharacter_; }
    // The imageListJob picture that ImageJob shows.
    int jobPictureNumber() const { return jobPicture_; }
    // A job, picked as in cbJob.
    void goToRecord(const RecordRef& record) override;

private:
    void buildMenus();
    void buildControls();
    QWidget* buildStatsFrame();
    QWidget* buildAbilitiesFrame();
    QWidget* buildCommandsFrame();
    QWidget* buildInnateFrame();
    QWidget* buildEquipmentFrame();

    // The cbJob click: loads the job and shows it with its picture. A job that cannot be
    // shown leaves the window on the job it showed before.
    JobRecord pickJob(int job);
    void showJob(int job, const JobRecord& record);
    void showJobPicture();
    void showEquipmentIcons();
    JobRecord recordFromControls();

    bool saveJob();  // false when the user chose not to overwrite another program's change
    void save();
    void dump();
    void changeSprite(int character);

    EditorContext& context_;
    LoadedBytes loaded_;  // what the loads read, for the save to compare with the file
    AbilityStarts starts_{};
    int currentJob_ = 0;
    int spriteCharacter_ = 0;
    int jobPicture_ = 0;

    QComboBox* cbJob_ = nullptr;
    QLabel* imageJob_ = nullptr;
    std::array<LimitedLineEdit*, 4> statBoxes_{};  // strength, agility, stamina, magic
    QLineEdit* txtNoAbility_ = nullptr;
    std::array<QComboBox*, jobTables::abilitySlots> cbAbility_{};
    std::array<LimitedLineEdit*, jobTables::abilitySlots> txtAbility_{};
    std::array<QComboBox*, 4> cbCommand_{};
    std::array<QCheckBox*, 16> checkIA_{};
    // Rows W, H, B, R: equipment restriction bytes 0..3, box b standing for bit b.
    std::array<std::array<QCheckBox*, 8>, 4> checkEquipment_{};
    std::array<std::array<QLabel*, 8>, 4> imageEquipment_{};
    std::array<LimitedLineEdit*, 4> text1_{};  // hidden: the equipment bytes as decimal text
    std::array<QAction*, 5> spriteEntries_{};
    EditTracker* tracker_ = nullptr;
    int jobArea_ = 0;
};

} // namespace vantor
