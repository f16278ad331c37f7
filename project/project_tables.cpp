/*
 * Collects every project table from its factory, in file order, into one shared list.
 */
#include "project/project_tables.h"

namespace vantor {

const std::vector<std::unique_ptr<ProjectTable>>& projectTables()
{
    // Built on the first call only; later calls return the same tables.
    static const std::vector<std::unique_ptr<ProjectTable>> tables = [] {
        std::vector<std::unique_ptr<ProjectTable>> all;
        for (auto make : {partyTable, levelsTable, shopsTable, jobsTable, weaponsTable, armourTable, itemsTable,
                          spellsTable, enemiesTable, aiTable, formationsTable, groupsTable, zonesTable, palettesTable})
            all.push_back(make());
        return all;
    }();
    return tables;
}

} // namespace vantor
