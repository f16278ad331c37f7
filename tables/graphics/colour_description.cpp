#include "tables/graphics/snes_colour.h"

// A file of its own: the only code beside the colour codec that calls into Qt's GUI library,
// which the command line (it uses the codec, but draws nothing) then never loads.

namespace vantor {

QString colourDescription(int index, const QColor& colour)
{
    return QStringLiteral("#%1 (%2, %3, %4)").arg(index).arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

} // namespace vantor
