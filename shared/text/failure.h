// The one failure a file or store operation reports: the condition, where it was met and what it
// concerns. Each program's main catches it once and makes the fatal stop; nothing else does.
#pragma once

#include <exception>
#include <string>
#include <utility>

#include "text/error_text.h"
#include "text/source_location.h"

namespace vanto {

class Failure : public std::exception {
 public:
  // The default place is the throw itself, which is what the fatal message's line names.
  explicit Failure(ErrorCode code, std::string concerns = {},
                   SourceLocation where = SourceLocation::current())
      : code_(code), concerns_(std::move(concerns)), where_(where) {}

  ErrorCode code() const { return code_; }
  // The file (or other thing) the failure is about; empty where nothing in particular is.
  const std::string& concerns() const { return concerns_; }
  const SourceLocation& where() const { return where_; }
  const char* what() const noexcept override { return errorText(code_).data(); }

 private:
  ErrorCode code_;
  std::string concerns_;
  SourceLocation where_;
};

}  // namespace vanto
