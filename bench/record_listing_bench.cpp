// The capture stage's listing of a record file of 1 GiB with nothing written in it, beside the
// listing of a file of one screenful (the anchor): the listing should cost what it shows, so the
// two take about as long. Prints the median time of each and their ratio.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "console/terminal.h"
#include "console/text_screen.h"
#include "files/record_format.h"
#include "kit/program_names.h"
#include "record_listing.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::uintmax_t kSparseBytes = 1ull << 30;
constexpr long kSmallRecords = 14;  // as many as the listing window has rows
constexpr int kRepeats = 21;
constexpr int kListTop = 8;
constexpr int kListBottom = 21;
constexpr long kCounter = 6;  // as at the first capture stage: records 3 onwards are listed

// A terminal that shows nothing: a listing never waits for a key, so it is never asked for one.
class NullTerminal : public vanto::Terminal {
 public:
  void present(const vanto::ScreenImage&) override {}
  [[noreturn]] vanto::Key readKey() override { std::abort(); }
  void bell() override {}
  void pauseAndDiscardTypeahead() override {}
  int checkProgram(const std::string&) override { return ENOENT; }
  int replaceProcess(const std::string&) override { return ENOEXEC; }
  [[noreturn]] void exitProcess(int status) override { std::exit(status); }
};

// The median time of one listing of the suggestions file, in milliseconds.
double medianListingMs() {
  std::vector<double> times;
  for (int repeat = 0; repeat < kRepeats; ++repeat) {
    NullTerminal terminal;
    vanto::TextScreen screen(terminal, std::string(vanto::kIdeagenProgram));
    screen.setWindow(kListTop, kListBottom);
    const Clock::time_point start = Clock::now();
    vanto::listRecentRecords(screen, vanto::RecordFile::Suggestions, kCounter);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::nth_element(times.begin(), times.begin() + kRepeats / 2, times.end());
  return times[kRepeats / 2];
}

void makeRecordFile(std::uintmax_t bytes) {
  const std::string name(vanto::recordFileName(vanto::RecordFile::Suggestions));
  fs::remove(name);
  std::FILE* file = std::fopen(name.c_str(), "w");
  std::fclose(file);
  fs::resize_file(name, bytes);
}

}  // namespace

int main() {
  std::string folder = (fs::temp_directory_path() / "vanto-bench-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) return 1;
  fs::current_path(folder);

  makeRecordFile(kSmallRecords * vanto::kRecordLength);
  const double small = medianListingMs();
  makeRecordFile(kSparseBytes);
  const double sparse = medianListingMs();

  fs::current_path(fs::temp_directory_path());
  fs::remove_all(folder);
  std::printf("record listing, median of %d runs:\n", kRepeats);
  std::printf("  %ld records (anchor)          %9.3f ms\n", kSmallRecords, small);
  std::printf("  1 GiB sparse, %ld records %9.3f ms  ratio %.2f (target: under 100 ms)\n",
              static_cast<long>(kSparseBytes / vanto::kRecordLength), sparse, sparse / small);
  return 0;
}
