// What a long-kept session costs the menu: its start to the first screen, a key in the main menu
// and in the idea review, with 20 marked ideas in each history run, against the same with an
// empty session (the anchor, measured in the same run). The menu's start with a 1 GB sparse `i`,
// which it refuses, goes beside them. Run in a scratch folder of its own; with --make-session
// FOLDER RUNS it only writes such a session folder, for bench/measure to start the real menu in.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "console/terminal.h"
#include "console/text_screen.h"
#include "files/record_format.h"
#include "idea_review.h"
#include "menu_flow.h"
#include "session.h"

namespace {

namespace fs = std::filesystem;
using vanto::Key;

constexpr int kIdeasPerRun = 20;
constexpr int kSuggestionsPerRun = 5;
constexpr int kChoicesPerRun = 4;
constexpr long long kSparseBytes = 1LL << 30;

// Thrown when the queued keys are used up: how a run of the menu is stopped where it waits.
struct NoMoreKeys {};

// A terminal that shows nothing and gives the queued keys.
class BenchTerminal : public vanto::Terminal {
 public:
  void queue(Key key) { keys_.push_back(key); }
  void present(const vanto::ScreenImage& image) override { benchmark::DoNotOptimize(&image); }
  Key readKey() override {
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

 private:
  std::deque<Key> keys_;
};

std::string record(const std::string& text) {
  std::string padded = text.substr(0, vanto::kRecordLength);
  padded.resize(vanto::kRecordLength, vanto::kRecordPadding);
  return padded;
}

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A session folder of the runs, each moved into history/ whole, every idea marked.
void makeSession(const fs::path& folder, int runs) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  writeFile(folder / "def", "\"stop the roof leaking before the winter comes\"\r\n");
  std::string marks;
  for (int run = 0; run < runs; ++run) {
    fs::path place = folder / "history" / ("run-20260101-" + std::to_string(100000 + run));
    fs::create_directories(place);
    std::string ideas, suggestions, choices;
    for (int i = 0; i < kIdeasPerRun; ++i) {
      std::string idea = "idea " + std::to_string(i) + " of run " + std::to_string(run);
      ideas += record(idea);
      marks += (i % 3 == 0 ? "PE\t" : i % 3 == 1 ? "P\t" : "E\t") + idea + '\n';
    }
    for (int i = 0; i < kSuggestionsPerRun; ++i)
      suggestions += record("sow green seeds " + std::to_string(i));
    for (int i = 0; i < kChoicesPerRun; ++i)
      choices += record("choice " + std::to_string(run * 4 + i));
    writeFile(place / "i", ideas);
    writeFile(place / "c", suggestions);
    writeFile(place / "y", choices);
  }
  writeFile(folder / "marks.txt", marks);
}

// Each benchmark runs in a session folder of its own size, made once.
class SessionFolder {
 public:
  explicit SessionFolder(int runs)
      : folder_(fs::current_path() / ("session-" + std::to_string(runs))) {
    if (!fs::exists(folder_)) makeSession(folder_, runs);
    previous_ = fs::current_path();
    fs::current_path(folder_);
  }
  ~SessionFolder() { fs::current_path(previous_); }

 private:
  fs::path folder_;
  fs::path previous_;
};

vanto::Clock fixedClock() {
  return [] { return std::chrono::system_clock::time_point{}; };
}

// A menu run from its start to the first key it waits for, which never comes.
void startMenuUntilItWaitsForAKey() {
  BenchTerminal terminal;
  vanto::TextScreen screen(terminal, "menu");
  try {
    vanto::MenuFlow(screen, fixedClock()).run();
  } catch (const NoMoreKeys&) {
  }
}

void BM_MenuStartToFirstScreen(benchmark::State& state) {
  SessionFolder folder(static_cast<int>(state.range(0)));
  for (auto _ : state) startMenuUntilItWaitsForAKey();
  state.counters["ideas"] = static_cast<double>(state.range(0) * kIdeasPerRun);
}
BENCHMARK(BM_MenuStartToFirstScreen)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// One Down key in the main menu and the redraw after it.
void BM_MainMenuKey(benchmark::State& state) {
  SessionFolder folder(static_cast<int>(state.range(0)));
  BenchTerminal terminal;
  vanto::TextScreen screen(terminal, "menu");
  vanto::MenuFlow flow(screen, fixedClock());
  for (auto _ : state) {
    terminal.queue(vanto::keys::kDown);
    try {
      flow.run();
    } catch (const NoMoreKeys&) {
    }
  }
}
BENCHMARK(BM_MainMenuKey)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One key in the idea review and the redraw after it: Down moves, P marks (and saves the marks
// and the shortlist).
void reviewKey(benchmark::State& state, Key key) {
  SessionFolder folder(static_cast<int>(state.range(0)));
  BenchTerminal terminal;
  vanto::TextScreen screen(terminal, "menu");
  vanto::Session session = vanto::Session::load(screen, {});
  for (auto _ : state) {
    terminal.queue(key);
    try {
      vanto::reviewIdeas(screen, session);
    } catch (const NoMoreKeys&) {
    }
  }
}
void BM_ReviewMoveKey(benchmark::State& state) {
  reviewKey(state, vanto::keys::kDown);
}
void BM_ReviewMarkKey(benchmark::State& state) {
  reviewKey(state, Key::of('p'));
}
BENCHMARK(BM_ReviewMoveKey)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReviewMarkKey)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The start with a 1 GB sparse `i`: the menu names the file and its size and stops, having read
// none of it; peak memory stays that of a small session.
void BM_MenuStartWithSparseIdeasFile(benchmark::State& state) {
  fs::path folder = fs::current_path() / "session-sparse";
  fs::create_directories(folder);
  fs::path ideas = folder / "i";
  if (!fs::exists(ideas) || fs::file_size(ideas) != kSparseBytes) {
    writeFile(ideas, "");
    fs::resize_file(ideas, kSparseBytes);
  }
  fs::path previous = fs::current_path();
  fs::current_path(folder);
  for (auto _ : state) startMenuUntilItWaitsForAKey();
  fs::current_path(previous);
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_MenuStartWithSparseIdeasFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--make-session") {
    makeSession(argv[2], std::atoi(argv[3]));
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
