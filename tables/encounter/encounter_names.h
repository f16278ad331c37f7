#pragma once

#include "tables/encounter/encounter_group.h"
#include "tables/encounter/formation_record.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace vantor {

// The monsters a formation shows, in slot order, each once with its count:
// "Drip Bat ×2, Pebble Imp"; "no monster shown" when every slot is hidden.
QString formationMonsters(const FormationRecord& record);

// How a formation is listed wherever one is chosen: "277 – Drip Bat ×2, Pebble Imp".
QString formationEntry(int number, const FormationRecord& record);

// How a group is listed: its number and, short, the monsters of its formations in order,
// "22 – Drip Bat, Pebble Imp, Reed Newt…". A formation number past the table adds nothing.
QString groupEntry(int number, const EncounterGroup& group, const std::vector<FormationRecord>& formations);

QStringList formationEntries(const std::vector<FormationRecord>& formations);
QStringList groupEntries(const std::vector<EncounterGroup>& groups, const std::vector<FormationRecord>& formations);

} // namespace vantor
