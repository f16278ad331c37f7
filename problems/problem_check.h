#pragma once

#include "core/record_ref.h"

#include <QJsonObject>
#include <QString>
#include <vector>

namespace vantor {

class ImageBytes;
struct RomSession;

// What the check found wrong in one field. An error is a certainty (the game reads past a
// table, an editor cannot show the value); a warning is a judgement a modder may overrule.
struct Problem {
    enum class Severity { Error, Warning };

    Severity severity = Severity::Error;
    QString table;   // "Shops"
    QString record;  // "Shop 4 Saltmere (2)"; empty for what belongs to the whole image
    QString field;   // "goods 3"
    QString why;     // "140 Wicker Buckler is an armour, not a weapon."
    // Where a double-click goes: the record in its editor, or the editor by its menu entry
    // when no record kind names the place, and the control that shows the field.
    RecordRef target;
    QString menu;
    QString control;

    // "error: Shops: Shop 4 Saltmere (2), goods 3: 140 Wicker Buckler is an armour, not a weapon."
    QString text() const;
    QJsonObject toJson() const;
    bool isError() const { return severity == Severity::Error; }
};

QString severityName(Problem::Severity severity);  // "error", "warning"

// Every problem of the image, table by table. A table that cannot be read is one error.
std::vector<Problem> checkImage(const ImageBytes& image);
// Reads the image once; throws EditorError when it cannot be opened.
std::vector<Problem> checkImage(const RomSession& session);

// "3 errors, 5 warnings", "1 error, no warnings", "No problems".
QString problemCountText(const std::vector<Problem>& problems);

} // namespace vantor
