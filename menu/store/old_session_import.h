// A session folder in the layout from before the store (history/, definitions.txt,
// statements.txt, marks.txt, the records and `def` in the folder itself) taken into the store
// once, whole, as one problem; its files are left where they are.
#pragma once

#include <filesystem>
#include <string_view>

#include "store/session_store.h"

namespace vanto {

// Whether the folder holds anything of that layout.
bool holdsOldSession(const std::filesystem::path& folder);

// Takes it in as a new problem, made current, in one transaction; `def` is copied into the
// problem's working folder, made here. Gives the problem's number.
int importOldSession(SessionStore& store, const std::filesystem::path& folder,
                     std::string_view now);

}  // namespace vanto
