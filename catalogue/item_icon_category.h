#pragma once

namespace vantor {

// The imageListIcons picture number (1..27) shown for item number 0..255.
int itemIconCategory(int itemNumber);

} // namespace vantor
