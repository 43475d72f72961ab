// What a long-kept session costs the menu, at 10,000 runs (200,000 ideas, three in four marked)
// beside the same at 100 runs and beside a bare curses program's start (bench/baseline.cpp), all
// in one run, each figure the median of several: the real menu's first screen in a terminal of
// its own, warm and with the store's and the programs' pages dropped, with its peak memory; a
// review key (move, mark, correct) and a search's first screen of hits in-process; and
// `menu search` for a word in 1,000 items. With --make-session FOLDER RUNS it only writes such a
// session folder. Run it in a scratch folder: it makes its sessions there.
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "console/terminal.h"
#include "console/text_screen.h"
#include "idea_review.h"
#include "search_screen.h"
#include "store/session_store.h"
#include "store/working_folders.h"
#include "text/utf8.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using vanto::Key;

constexpr int kIdeasPerRun = 20;
constexpr int kSuggestionsPerRun = 5;
constexpr int kChoicesPerRun = 4;
constexpr int kLargeRuns = 10000;
constexpr int kSmallRuns = 100;
// One idea in every tenth run holds the word: 1,000 items at 10,000 runs.
constexpr int kRunsPerFoundWord = 10;
constexpr std::string_view kFoundWord = "gutter";
constexpr int kStarts = 9;
constexpr int kKeys = 200;
constexpr std::size_t kCorrectionKeys = 8;
constexpr int kScreenRows = 25;
constexpr int kScreenColumns = 80;
constexpr std::string_view kMenuMarker = "Ideas stored";
constexpr std::string_view kReviewMarker = "On the shortlist (P and E)";
constexpr std::string_view kBaselineMarker = "Press any key to start";
constexpr int kScreenTimeoutMs = 10000;

// Thrown when the queued keys are used up: how a screen is stopped where it waits.
struct NoMoreKeys {};

class BenchTerminal : public vanto::Terminal {
 public:
  void queue(Key key) { keys_.push_back(key); }
  void present(const vanto::ScreenImage& image) override { shown_ = &image; }
  Key readKey() override {
    reads_.push_back(Clock::now());
    if (keys_.empty()) throw NoMoreKeys{};
    Key key = keys_.front();
    keys_.pop_front();
    return key;
  }
  void bell() override {}
  void pauseAndDiscardTypeahead() override {}
  int checkProgram(const std::string&) override { return ENOENT; }
  int replaceProcess(const std::string&) override { return ENOENT; }
  [[noreturn]] void exitProcess(int) override { throw NoMoreKeys{}; }
  // When each key was asked for: from one to the next, a key was handled and the screen drawn.
  const std::vector<Clock::time_point>& reads() const { return reads_; }

 private:
  std::deque<Key> keys_;
  std::vector<Clock::time_point> reads_;
  const vanto::ScreenImage* shown_ = nullptr;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A session folder of the runs of one problem, made straight in the store.
void makeSession(const fs::path& folder, int runs) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::path previous = fs::current_path();
  fs::current_path(folder);
  {
    vanto::SessionStore store(folder / vanto::kStoreFile, true);
    int problem = store.makeProblem("2026-01-01 10:00:00");
    vanto::prepareWorkingFolder(problem);
    std::ofstream(vanto::workingFolder(problem) / "def", std::ios::binary)
        << "\"stop the roof leaking before the winter comes\"\r\n";
    vanto::Transaction transaction(store.database());
    for (int run = 0; run < runs; ++run) {
      std::string time = "2026-01-01 10:00:00.";
      time += std::to_string(100000 + run);
      vanto::RunId id = store.addRun(problem, "ideagen", time);
      for (int i = 0; i < kSuggestionsPerRun; ++i) {
        store.addItem(problem, id, vanto::ItemKind::Suggestion, i, time,
                      "sow green seeds " + std::to_string(i));
      }
      for (int i = 0; i < kChoicesPerRun; ++i) {
        store.addItem(problem, id, vanto::ItemKind::Choice, i, time,
                      "  choice " + std::to_string(run * kChoicesPerRun + i));
      }
      for (int i = 0; i < kIdeasPerRun; ++i) {
        std::string idea = "idea ";
        idea += std::to_string(i);
        idea += " of run ";
        idea += std::to_string(run);
        if (i == 0 && run % kRunsPerFoundWord == 0) {
          idea += ' ';
          idea += kFoundWord;
        }
        store.addItem(problem, id, vanto::ItemKind::Idea, i, time, idea);
      }
    }
    // Three in four marked: practical, effective, both, none.
    store.database().execute(
        "UPDATE entries SET practical = (id % 4 IN (0, 2)), effective = (id % 4 IN (1, 2)) "
        "WHERE idea");
    transaction.commit();
    store.database().execute("PRAGMA wal_checkpoint(TRUNCATE)");
  }
  fs::current_path(previous);
}

void dropPages(const fs::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::fdatasync(fd);
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  ::close(fd);
}

// The shared libraries the program maps, as the loader finds them.
std::vector<fs::path> librariesOf(const fs::path& program) {
  std::vector<fs::path> libraries;
  std::string command = "ldd '" + program.string() + "' 2>/dev/null";
  FILE* out = ::popen(command.c_str(), "r");
  if (out == nullptr) return libraries;
  char line[512];
  while (std::fgets(line, sizeof line, out) != nullptr) {
    std::string text = line;
    std::size_t arrow = text.find("=> /");
    if (arrow == std::string::npos) continue;
    std::size_t end = text.find(' ', arrow + 3);
    libraries.emplace_back(text.substr(arrow + 3, end - arrow - 3));
  }
  ::pclose(out);
  return libraries;
}

struct Started {
  double ms = 0;
  long peakKb = 0;
};

long peakKbOf(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmHWM:")) return std::atol(line.c_str() + 6);
  }
  return 0;
}

// Reads the terminal until the marker has come; false at the deadline.
bool waitFor(int terminal, std::string& seen, std::string_view marker, Clock::time_point since) {
  char buffer[4096];
  while (seen.find(marker) == std::string::npos) {
    if (msSince(since) > kScreenTimeoutMs) return false;
    ssize_t n = ::read(terminal, buffer, sizeof buffer);
    if (n <= 0) return false;
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

// The program started in a terminal of 25 rows of 80 in the folder, until the marker shows (and,
// with keys, until the next marker shows after them); its time and peak memory then.
Started startInTerminal(const std::vector<std::string>& command, const fs::path& folder,
                        std::string_view marker, std::string_view keys = {},
                        std::string_view nextMarker = {}) {
  winsize size{};
  size.ws_row = kScreenRows;
  size.ws_col = kScreenColumns;
  int terminal = -1;
  Clock::time_point start = Clock::now();
  pid_t child = ::forkpty(&terminal, nullptr, nullptr, &size);
  if (child == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    ::setenv("TERM", "xterm-256color", 1);
    ::unsetenv("VANTO_KIT");
    std::vector<char*> argv;
    for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  Started started;
  std::string seen;
  bool shown = waitFor(terminal, seen, marker, start);
  started.ms = msSince(start);
  if (shown && !keys.empty()) {
    if (::write(terminal, keys.data(), keys.size()) < 0) shown = false;
    seen.clear();
    shown = shown && waitFor(terminal, seen, nextMarker, start);
  }
  started.peakKb = peakKbOf(child);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(terminal);
  if (!shown) {
    std::fprintf(stderr, "menu_session_bench: %s never showed \"%.*s\"\n", command[0].c_str(),
                 static_cast<int>(marker.size()), marker.data());
    std::exit(1);
  }
  return started;
}

struct Figures {
  double warmMs = 0;
  double coldMs = 0;
  double peakMb = 0;
  double reviewPeakMb = 0;
  double moveUs = 0;
  double markUs = 0;
  double correctUs = 0;
  double searchScreenMs = 0;
  double searchCommandMs = 0;
};

// The median time of a key in one review: from the key read to the next key asked for, the key
// handled and the screen drawn. keysPerStep keys make one step (a correction is typed whole).
double reviewKeyUs(vanto::SessionStore& store, const std::function<void(BenchTerminal&, int)>& keys,
                   std::size_t keysPerStep = 1) {
  BenchTerminal terminal;
  vanto::TextScreen screen(terminal, "menu");
  for (int i = 0; i < kKeys; ++i) keys(terminal, i);
  try {
    vanto::reviewIdeas(screen, store, 1);
  } catch (const NoMoreKeys&) {
  }
  const std::vector<Clock::time_point>& reads = terminal.reads();
  std::vector<double> times;
  for (std::size_t i = 1; i + keysPerStep < reads.size(); i += keysPerStep) {
    times.push_back(
        std::chrono::duration<double, std::micro>(reads[i + keysPerStep] - reads[i]).count());
  }
  return median(times);
}

void typeText(BenchTerminal& terminal, std::string_view text) {
  for (char c : text) terminal.queue(Key::of(static_cast<unsigned char>(c)));
}

Figures measure(const fs::path& folder, const fs::path& menu) {
  Figures figures;
  std::vector<double> warm, cold, peak;
  startInTerminal({menu.string()}, folder, kMenuMarker);  // the pages in memory
  for (int i = 0; i < kStarts; ++i) {
    Started started = startInTerminal({menu.string()}, folder, kMenuMarker);
    warm.push_back(started.ms);
    peak.push_back(static_cast<double>(started.peakKb) / 1024.0);
  }
  std::vector<fs::path> pages = librariesOf(menu);
  pages.push_back(menu);
  for (std::string_view suffix : {"", "-wal", "-shm"}) {
    pages.push_back(folder / (std::string(vanto::kStoreFile) + std::string(suffix)));
  }
  for (int i = 0; i < kStarts; ++i) {
    for (const fs::path& path : pages) dropPages(path);
    cold.push_back(startInTerminal({menu.string()}, folder, kMenuMarker).ms);
  }
  figures.warmMs = median(warm);
  figures.coldMs = median(cold);
  figures.peakMb = median(peak);
  figures.reviewPeakMb =
      static_cast<double>(
          startInTerminal({menu.string()}, folder, kMenuMarker, "3", kReviewMarker).peakKb) /
      1024.0;

  fs::path previous = fs::current_path();
  fs::current_path(folder);
  {
    vanto::SessionStore store(folder / vanto::kStoreFile, true);
    figures.moveUs = reviewKeyUs(store, [](BenchTerminal& t, int) { t.queue(vanto::keys::kDown); });
    figures.markUs = reviewKeyUs(store, [](BenchTerminal& t, int) { t.queue(Key::of('p')); });
    // A correction: C, a text of five characters and Enter, then a move to the next idea.
    figures.correctUs = reviewKeyUs(
        store,
        [](BenchTerminal& t, int i) {
          t.queue(Key::of('c'));
          std::string text = std::to_string(10000 + i);
          typeText(t, text);
          t.queue(vanto::keys::kEnter);
          t.queue(vanto::keys::kDown);
        },
        kCorrectionKeys);
    std::vector<double> searches;
    for (int i = 0; i < kStarts; ++i) {
      BenchTerminal terminal;
      vanto::TextScreen screen(terminal, "menu");
      typeText(terminal, kFoundWord);
      terminal.queue(vanto::keys::kEnter);
      Clock::time_point start = Clock::now();
      try {
        vanto::searchAll(screen, store);
      } catch (const NoMoreKeys&) {
      }
      searches.push_back(msSince(start));
    }
    figures.searchScreenMs = median(searches);
  }
  fs::current_path(previous);

  std::vector<double> commands;
  for (int i = 0; i < kStarts; ++i) {
    Clock::time_point start = Clock::now();
    pid_t child = ::fork();
    if (child == 0) {
      int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, STDOUT_FILENO);
      ::execl(menu.c_str(), menu.c_str(), "search", "--session", folder.c_str(),
              std::string(kFoundWord).c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::waitpid(child, nullptr, 0);
    commands.push_back(msSince(start));
  }
  figures.searchCommandMs = median(commands);
  return figures;
}

void row(const char* what, double large, double small, double baseline, const char* unit,
         const char* target) {
  std::printf("%-44s %10.2f %10.2f %10s %6s  %s\n", what, large, small,
              baseline < 0 ? "-" : std::to_string(baseline).substr(0, 6).c_str(), unit, target);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--make-session") {
    makeSession(fs::absolute(argv[2]), std::atoi(argv[3]));
    return 0;
  }
  const fs::path menu = VANTO_MENU_PROGRAM;
  const fs::path baseline = VANTO_BASELINE_PROGRAM;
  const fs::path here = fs::current_path();
  const fs::path large = here / "session-10000";
  const fs::path small = here / "session-100";
  std::printf("making the sessions of %d and %d runs in %s\n", kLargeRuns, kSmallRuns,
              here.c_str());
  makeSession(large, kLargeRuns);
  makeSession(small, kSmallRuns);

  std::vector<double> baselineStarts;
  long baselinePeak = 0;
  startInTerminal({baseline.string()}, here, kBaselineMarker);
  for (int i = 0; i < kStarts; ++i) {
    Started started = startInTerminal({baseline.string()}, here, kBaselineMarker);
    baselineStarts.push_back(started.ms);
    baselinePeak = started.peakKb;
  }
  Figures big = measure(large, menu);
  Figures few = measure(small, menu);
  double base = median(baselineStarts);

  std::printf("\nmedians of %d (keys: of %d)         %10s %10s %10s\n", kStarts, kKeys,
              "10,000 runs", "100 runs", "curses");
  row("menu's first screen, warm", big.warmMs, few.warmMs, base, "ms", "<= 20 ms");
  row("menu's first screen, pages dropped", big.coldMs, few.coldMs, -1, "ms", "<= 100 ms");
  row("peak memory at the first screen", big.peakMb, few.peakMb,
      static_cast<double>(baselinePeak) / 1024.0, "MB", "<= 20 MB");
  row("peak memory in the review", big.reviewPeakMb, few.reviewPeakMb, -1, "MB", "<= 20 MB");
  row("review key: move", big.moveUs / 1000.0, few.moveUs / 1000.0, -1, "ms", "<= 1 ms");
  row("review key: mark", big.markUs / 1000.0, few.markUs / 1000.0, -1, "ms", "<= 1 ms");
  row("review: a whole correction (8 keys)", big.correctUs / 1000.0, few.correctUs / 1000.0, -1,
      "ms", "<= 1 ms a key");
  row("search: first screen of hits", big.searchScreenMs, few.searchScreenMs, -1, "ms", "<= 50 ms");
  row("menu search, a word in 1,000 items", big.searchCommandMs, few.searchCommandMs, -1, "ms",
      "<= 50 ms");
  return 0;
}
