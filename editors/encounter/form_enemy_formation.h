#pragma once

#include "core/editor_context.h"
#include "core/loaded_bytes.h"
#include "editors/encounter/formation_input.h"
#include "tables/encounter/encounter_group.h"
#include "tables/encounter/formation_record.h"
#include "tables/encounter/map_grid.h"
#include "widgets/record_navigation.h"

#include <QMainWindow>
#include <array>

class QCheckBox;
class QStringListModel;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace vantor {

class EditTracker;
class OpenListSelector;
class WorldMapView;

// The encounter editor: one formation, one encounter group and the group of one map cell,
// side by side, each with its own save.
class form_Enemy_Formation : public QMainWindow, public RecordNavigation {
    Q_OBJECT

public:
    // Shows formation 0, group 0 and the first cell of world 1; throws EditorError when the
    // image cannot be read.
    explicit form_Enemy_Formation(EditorContext& context, QWidget* parent = nullptr);

    int currentFormation() const { return currentFormation_; }
    int currentGroup() const { return currentGroup_; }
    int currentWorld() const { return currentWorld_; }
    int currentGround() const { return currentGround_; }
    MapCell currentCell() const { return currentCell_; }
    bool gridShown() const;
    // A formation or a group, picked in its list; a zone cell, by picking its world and
    // kind of ground and clicking the cell on the map.
    void goToRecord(const RecordRef& record) override;
    QSize sizeHint() const override;

private:
    QWidget* buildFormationFrame();
    QWidget* buildSlotGrid();
    QGroupBox* buildFlagFrame(const QString& caption, const QString& prefix, std::array<QCheckBox*, 8>& boxes,
                              const QStringList& captions, const char* const toolTips[8]);
    QWidget* buildGroupFrame();
    QWidget* buildZoneFrame();
    void buildMenus();

    void showFormation(const FormationRecord& formation);
    void showGroup(const EncounterGroup& group);
    void showZoneGroup(int group);
    FormationInput formationInput() const;
    std::array<qint64, groupFormationCount> selectedGroupFormations() const;

    void pickFormation(int index);
    void pickGroup(int index);
    void pickWorld(int index);
    void pickGround(int index);
    void pointerMovedOverMap(QPointF position);
    void releasedOverMap(QPointF position);
    // Each view's save; false when the user chose not to overwrite another program's change.
    bool writeFormation();
    bool writeGroup();
    bool writeZone();
    void saveWith(bool (form_Enemy_Formation::*write)(), const QString& notice);
    void saveEnemyFormation();
    void saveGroupFormation();
    void reloadShown();
    void refreshEntryNames();
    void saveZoneFormation();
    void toggleGrid();

    EditorContext& context_;
    LoadedBytes loaded_;  // what the loads read, for the saves to compare with the file
    // One area per view, each saved on its own.
    enum { formationArea, groupArea, zoneArea };
    EditTracker* edits_ = nullptr;

    // Every formation and group listed with its monsters' names, one list each for all their
    // selectors, rewritten in place after each write so no selector loses its choice.
    QStringListModel* formationEntries_ = nullptr;
    QStringListModel* groupEntries_ = nullptr;
    OpenListSelector* cbNumber_ = nullptr;
    std::array<QComboBox*, formationSlotCount> cbName_{};
    std::array<QLineEdit*, formationSlotCount> txtName_{};
    std::array<QLineEdit*, formationSlotCount> txtCoordX_{};
    std::array<QLineEdit*, formationSlotCount> txtCoordY_{};
    QLineEdit* txtABP_ = nullptr;
    QLineEdit* txtEscape_ = nullptr;
    // Indexed by bit: CheckM1 is bit 0.
    std::array<QCheckBox*, 8> checkM_{};
    std::array<QCheckBox*, 8> checkPalette1_{};
    std::array<QCheckBox*, 8> checkPalette2_{};
    std::array<QCheckBox*, 8> checkS_{};
    std::array<QCheckBox*, 8> checkU_{};
    std::array<QCheckBox*, 8> checkN_{};

    OpenListSelector* cbEncounter_ = nullptr;
    std::array<QComboBox*, groupFormationCount> cbFormation_{};

    WorldMapView* pictureWorld_ = nullptr;
    QComboBox* cbWorld_ = nullptr;
    QComboBox* cbZone_ = nullptr;
    QComboBox* cbGroup_ = nullptr;
    QLabel* lblMapCoordinates_ = nullptr;
    QLabel* lblCurrentMapCoordinates_ = nullptr;

    int currentFormation_ = 0;
    int currentGroup_ = 0;
    int currentWorld_ = 0;
    int currentGround_ = 0;
    MapCell currentCell_;
};

} // namespace vantor
