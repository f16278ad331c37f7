#pragma once

namespace vantor {

// The ImageListIcons picture number (1..27) shown for item number 0..255.
int ItemIconCategory(int itemNumber);

} // namespace vantor
