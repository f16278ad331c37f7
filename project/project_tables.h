#pragma once

#include "project/project_table.h"

#include <memory>
#include <vector>

namespace vantor {

// Every table of the text project, in the order of its files.
const std::vector<std::unique_ptr<ProjectTable>>& projectTables();

// One a file of this folder.
std::unique_ptr<ProjectTable> partyTable();
std::unique_ptr<ProjectTable> levelsTable();
std::unique_ptr<ProjectTable> shopsTable();
std::unique_ptr<ProjectTable> jobsTable();
std::unique_ptr<ProjectTable> weaponsTable();
std::unique_ptr<ProjectTable> armourTable();
std::unique_ptr<ProjectTable> itemsTable();
std::unique_ptr<ProjectTable> spellsTable();
std::unique_ptr<ProjectTable> enemiesTable();
std::unique_ptr<ProjectTable> aiTable();
std::unique_ptr<ProjectTable> formationsTable();
std::unique_ptr<ProjectTable> groupsTable();
std::unique_ptr<ProjectTable> zonesTable();
std::unique_ptr<ProjectTable> palettesTable();

} // namespace vantor
