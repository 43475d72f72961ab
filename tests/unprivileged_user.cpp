#include "unprivileged_user.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace vanto::test_support {

namespace {

constexpr const char* kUnprivilegedUser = "nobody";
constexpr int kCouldNotDropRoot = 2;

const passwd* unprivilegedUser() {
  return ::getpwnam(kUnprivilegedUser);
}

bool becomeBoundUser() {
  if (::geteuid() != 0) return true;
  const passwd* user = unprivilegedUser();
  return user != nullptr && ::setgroups(0, nullptr) == 0 && ::setgid(user->pw_gid) == 0 &&
         ::setuid(user->pw_uid) == 0;
}

}  // namespace

std::optional<std::string> runBoundByPermissions(const std::function<std::string()>& part) {
  int channel[2];
  if (::pipe(channel) != 0) return std::nullopt;
  pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    ::close(channel[0]);
    if (!becomeBoundUser()) std::_Exit(kCouldNotDropRoot);
    std::string result = part();
    for (std::size_t sent = 0; sent < result.size();) {
      ssize_t n = ::write(channel[1], result.data() + sent, result.size() - sent);
      if (n <= 0) std::_Exit(EXIT_FAILURE);
      sent += static_cast<std::size_t>(n);
    }
    std::_Exit(EXIT_SUCCESS);
  }
  ::close(channel[1]);
  std::string result;
  char buffer[4096];
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
    result.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(channel[0]);
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != EXIT_SUCCESS) {
    return std::nullopt;
  }
  return result;
}

bool giveToBoundUser(const std::filesystem::path& path) {
  if (::geteuid() != 0) return true;
  const passwd* user = unprivilegedUser();
  return user != nullptr && ::lchown(path.c_str(), user->pw_uid, user->pw_gid) == 0;
}

std::optional<std::vector<std::string>> commandPrefixBoundByPermissions() {
  if (::geteuid() != 0) return std::vector<std::string>{};
  const passwd* user = unprivilegedUser();
  if (user == nullptr) return std::nullopt;
  return std::vector<std::string>{"setpriv", "--reuid=" + std::to_string(user->pw_uid),
                                  "--regid=" + std::to_string(user->pw_gid), "--clear-groups",
                                  "--"};
}

}  // namespace vanto::test_support
