#pragma once

#include <QImage>

#include <array>

namespace vantor::pictures {

// A 16 x 16 icon as letters, one per palette colour ('.' transparent); see
// icons.cpp for the palette.
using IconRows = std::array<const char*, 16>;

// Paints the letters and, when `outlined`, rims the picture with dark ink.
QImage paintIconRows(const IconRows& rows, bool outlined);

}  // namespace vantor::pictures
