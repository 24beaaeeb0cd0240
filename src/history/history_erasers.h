#pragma once

#include "app/services.h"
#include "history/ie_cache.h"

namespace history {

// Erases what quick-start eraser `number` (0 to 9, the catalogue's numbering) names. What is
// already empty or missing is passed over; a platform error (a registry value that is not text,
// a history store that cannot be made, a clipboard held by another program) is raised.
void RunHistoryEraser(app::Services& services, TIECache& IECache1, int number);

}  // namespace history
