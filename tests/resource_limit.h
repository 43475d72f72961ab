// A resource limit of this process lowered for one scope and lifted again afterwards.
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace vanto::test_support {

class ResourceLimit {
 public:
  // Under a file size limit SIGXFSZ is ignored meanwhile, so that a write past it fails, or is
  // cut short, as on a full disk, for root as well.
  ResourceLimit(int resource, rlim_t limit) : resource_(resource) {
    ::getrlimit(resource_, &saved_);
    if (resource_ == RLIMIT_FSIZE) previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved_;
    lowered.rlim_cur = limit;
    ::setrlimit(resource_, &lowered);
  }
  ~ResourceLimit() {
    ::setrlimit(resource_, &saved_);
    if (resource_ == RLIMIT_FSIZE) ::signal(SIGXFSZ, previousHandler_);
  }
  ResourceLimit(const ResourceLimit&) = delete;
  ResourceLimit& operator=(const ResourceLimit&) = delete;

 private:
  int resource_;
  rlimit saved_{};
  sighandler_t previousHandler_ = SIG_DFL;
};

}  // namespace vanto::test_support
