# shellcheck shell=bash
# Sourced by the launcher and the test command: the Debian packages the build and the tests need,
# and, for the test command, making sure they are there (installing them when running as root,
# else saying exactly what to install). The launcher checks for the build tools themselves.

# ensure_packages PACKAGE...
ensure_packages() {
  local missing=() package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing ${missing[*]} ..." >&2
    apt-get update -qq >&2
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >&2
  else
    echo "These packages are missing. Install them with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    return 1
  fi
}

# shellcheck disable=SC2034 # read by the scripts that source this file
VANTO_BUILD_PACKAGES=(cmake make g++ libncurses-dev libsqlite3-dev)
# shellcheck disable=SC2034
VANTO_TEST_PACKAGES=("${VANTO_BUILD_PACKAGES[@]}" libgtest-dev libbenchmark-dev tmux strace clang libclang-rt-dev
  clang-format-14 shellcheck)
