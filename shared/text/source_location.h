// Where in the source a call was written, for the fatal message's line and address.
#pragma once

#include <version>

#if defined(__cpp_lib_source_location)

#include <source_location>

namespace vanto {
using SourceLocation = std::source_location;
}  // namespace vanto

#else

namespace vanto {

// clang 14 with libstdc++ has no std::source_location (the header needs a builtin that compiler
// lacks); the fuzz build is made with it, so the same interface is built from older builtins.
class SourceLocation {
 public:
  // As a default argument, the builtins take the place of the call, not of this declaration.
  static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                          unsigned line = __builtin_LINE(),
                                          unsigned column = __builtin_COLUMN()) {
    return SourceLocation{file, line, column};
  }

  constexpr const char* file_name() const { return file_; }
  constexpr unsigned line() const { return line_; }
  constexpr unsigned column() const { return column_; }

 private:
  constexpr SourceLocation(const char* file, unsigned line, unsigned column)
      : file_(file), line_(line), column_(column) {}

  const char* file_;
  unsigned line_;
  unsigned column_;
};

}  // namespace vanto

#endif
