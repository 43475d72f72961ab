// Parts of tests, and programs they run, that must run as a user whom file permissions bind:
// root is bound by none.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vanto::test_support {

// Runs the part in a child process, which root leaves for the unprivileged user "nobody" (an
// ordinary user stays itself), and gives what the part gave; nothing when the child could not
// become that user or did not finish.
std::optional<std::string> runBoundByPermissions(const std::function<std::string()>& part);

// Gives the file or folder (a link itself, not its target) to the user runBoundByPermissions
// runs as; an ordinary user owns it already. False when it could not.
bool giveToBoundUser(const std::filesystem::path& path);

// The command prefix that runs a program as that user: none for an ordinary user, setpriv in
// place of root; nothing when root has no such user to become.
std::optional<std::vector<std::string>> commandPrefixBoundByPermissions();

}  // namespace vanto::test_support
