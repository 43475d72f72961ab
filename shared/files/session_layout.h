// The session folder as the menu lays it out: the store's file in it and, directly inside it, one
// working folder per problem, where restate and ideagen run. The menu and the programs' lock both
// tell a session from any other folder by these names.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace vanto {

inline constexpr std::string_view kStoreFile = "store.sqlite";
inline constexpr std::string_view kWorkingFolderPrefix = "problem-";

// Whether a folder of that name is a problem's working folder: the prefix and a number.
bool isWorkingFolderName(std::string_view name);

// The session folder of a problem's working folder: its parent, when the folder's name is a
// working folder's and the parent holds the store as a regular file. Nothing for any other
// folder.
std::optional<std::filesystem::path> sessionOfWorkingFolder(const std::filesystem::path& folder);

}  // namespace vanto
