#pragma once

#include <QString>

namespace vantor {

// The object name of element `index` of a control array: "cbControl(2)".
inline QString controlArrayName(const QString& name, int index)
{
    return QStringLiteral("%1(%2)").arg(name).arg(index);
}

} // namespace vantor
