/*
 * Builds the list texts for formations and groups from decoded records and the monster name table.
 * shownMonsters turns a formation's visible slots into distinct monsters with counts, in order of
 * first appearance. formationMonsters formats that list, and groupEntry merges it across the
 * group's four formations, keeping at most three names. Names come from the NameTables singleton,
 * and a number outside the name table gives an empty name.
 */
#include "tables/encounter/encounter_names.h"

#include "catalogue/name_table.h"

#include <algorithm>

namespace vantor {

namespace {

// An en dash with a space on each side, placed between a number and its monsters.
const QString dash = QStringLiteral(" \u2013 ");
constexpr int groupNamesShown = 3;  // keeps the group lists narrow enough for a laptop screen

const QString& monsterName(int monster)
{
    // Static, so the function can return a reference even for a number that has no name.
    static const QString unknown;
    const NameTable& names = NameTables::instance().monsterNames();
    return monster >= 0 && monster < names.size() ? names[monster] : unknown;
}

// Shown monsters in slot order with their counts.
std::vector<std::pair<int, int>> shownMonsters(const FormationRecord& record)
{
    std::vector<std::pair<int, int>> shown;
    for (int slot = 0; slot < formationSlotCount; ++slot) {
        if (!record.isVisible(slot))
            continue;
        const int monster = record.monsterNumbers[slot];
        // A linear search over at most eight entries; visible slots holding monsters 7, 7, 3 give
        // (7, 2), (3, 1).
        const auto same = std::find_if(shown.begin(), shown.end(), [&](const auto& s) { return s.first == monster; });
        if (same != shown.end())
            ++same->second;
        else
            shown.emplace_back(monster, 1);
    }
    return shown;
}

} // namespace

QString formationMonsters(const FormationRecord& record)
{
    QStringList parts;
    for (const auto& [monster, count] : shownMonsters(record))
        parts << (count > 1 ? QStringLiteral("%1 \u00D7%2").arg(monsterName(monster)).arg(count) : monsterName(monster));
    return parts.isEmpty() ? QStringLiteral("no monster shown") : parts.join(QStringLiteral(", "));
}

QString formationEntry(int number, const FormationRecord& record)
{
    return QString::number(number) + dash + formationMonsters(record);
}

QString groupEntry(int number, const EncounterGroup& group, const std::vector<FormationRecord>& formations)
{
    std::vector<int> monsters;
    for (const int formation : group.formations) {
        // A formation number past the decoded formations adds nothing rather than indexing out of
        // range.
        if (formation < 0 || formation >= int(formations.size()))
            continue;
        for (const auto& [monster, count] : shownMonsters(formations[size_t(formation)])) {
            // Removes repeats across formations while keeping first-seen order. Counts are
            // dropped, because a group lists names only.
            if (std::find(monsters.begin(), monsters.end(), monster) == monsters.end())
                monsters.push_back(monster);
        }
    }
    QStringList names;
    for (size_t i = 0; i < monsters.size() && i < size_t(groupNamesShown); ++i)
        names << monsterName(monsters[i]);
    QString text = QString::number(number) + dash + (names.isEmpty() ? QStringLiteral("no monster shown") : names.join(QStringLiteral(", ")));
    // Four or more distinct monsters show the first three followed by "…".
    if (monsters.size() > size_t(groupNamesShown))
        text += QStringLiteral("\u2026");
    return text;
}

QStringList formationEntries(const std::vector<FormationRecord>& formations)
{
    QStringList entries;
    entries.reserve(qsizetype(formations.size()));
    // Each entry is numbered by its index in the vector, which matches the formation number when
    // the vector holds the full table.
    for (size_t n = 0; n < formations.size(); ++n)
        entries << formationEntry(int(n), formations[n]);
    return entries;
}

QStringList groupEntries(const std::vector<EncounterGroup>& groups, const std::vector<FormationRecord>& formations)
{
    QStringList entries;
    entries.reserve(qsizetype(groups.size()));
    for (size_t n = 0; n < groups.size(); ++n)
        entries << groupEntry(int(n), groups[n], formations);
    return entries;
}

} // namespace vantor
