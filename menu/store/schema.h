// The tables of the session's store and the steps that bring an older store up to them.
#pragma once

#include "store/database.h"

namespace vanto {

// The schema version this build writes, kept in the file's user_version.
inline constexpr int kStoreVersion = 1;

// Brings the store up to kStoreVersion, each step in one transaction; a store of a later
// version, which this build does not know, is refused naming the file.
void migrate(Database& database);

}  // namespace vanto
