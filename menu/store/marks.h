// What the user can say of an idea or a choice in the review: practical, effective, or both,
// which puts it on the shortlist.
#pragma once

namespace vanto {

enum class Mark { Practical, Effective };

struct MarkFlags {
  bool practical = false;
  bool effective = false;

  bool both() const { return practical && effective; }
  friend bool operator==(const MarkFlags&, const MarkFlags&) = default;
};

}  // namespace vanto
