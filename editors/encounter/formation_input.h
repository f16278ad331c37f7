#pragma once

#include "core/rom_session.h"
#include "core/write_batch.h"
#include "tables/encounter/encounter_group.h"
#include "tables/encounter/formation_record.h"

#include <QString>
#include <array>

namespace vantor {

// A formation as the window holds it: the flag bytes packed from their boxes, the numbers
// as typed. Slot monsters are the numbers shown beside the monster selectors.
struct FormationInput {
    quint8 visualFx = 0;
    quint8 visibleFlags = 0;
    quint8 paletteFlags1 = 0;
    quint8 paletteFlags2 = 0;
    quint8 musicFlags = 0;
    quint8 battleFlags = 0;
    QString escape;
    QString abp;
    std::array<QString, formationSlotCount> monsters;
    std::array<QString, formationSlotCount> x;
    std::array<QString, formationSlotCount> y;
};

// Every text converted, every monster checked against the boss flag; the first field that
// cannot be stored stops it with a message naming the field ("Slot 3 X: -1 is negative").
FormationRecord formationFromInput(const FormationInput& input);

void saveFormation(const RomSession& session, int number, const FormationInput& input);

// The four selectors' numbers as typed, through writeWord like the numbers: a text that is no
// word names its field.
WriteBatch encodeGroup(int group, const std::array<QString, groupFormationCount>& numbers);

} // namespace vantor
