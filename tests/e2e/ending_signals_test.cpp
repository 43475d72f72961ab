// Signals from outside against the real programs in each state: every one whose default action
// ends the process ends it at once, with the usual status, nothing half written and the terminal
// given back; the two that report a failed write are ignored, so the write fails as it would.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>

#include "program_run.h"
#include "record_bytes.h"

namespace {

using namespace vanto::e2e;
using vanto::test_support::record;
using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kEndsAtOnce{2000};

class SignalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed; it runs these tests";
  }

  ProgramRun run_;
};

// --- Signals -----------------------------------------------------------------------------------

struct ProgramState {
  std::string name;
  Program program;
  std::optional<std::string_view> definition;
  void (*reach)(ProgramRun&);
  std::string_view idea = {};  // a record of the ideas file, where the state needs one
};

const ProgramState kProgramStates[] = {
    {"RestateStartScreen", Program::Restate, kOldDefinition,
     [](ProgramRun& run) { ASSERT_TRUE(run.waitForText(vanto::e2e::kPressAnyKeyToStart)); }},
    {"RestateStatementEntry", Program::Restate, kOldDefinition,
     [](ProgramRun& run) {
       ASSERT_NO_FATAL_FAILURE(run.toRestateStatementEntry());
       run.session().type("half typed");
     }},
    {"RestateKeyPrompt", Program::Restate, kOldDefinition,
     [](ProgramRun& run) {
       ASSERT_NO_FATAL_FAILURE(run.toRestateStatementEntry());
       ASSERT_NO_FATAL_FAILURE(run.toRestateKeyPrompt("cut costs"));
     }},
    {"RestateFinalEntry", Program::Restate, kOldDefinition,
     [](ProgramRun& run) {
       ASSERT_NO_FATAL_FAILURE(run.toRestateStatementEntry());
       ASSERT_NO_FATAL_FAILURE(run.toRestateFinalEntry());
       run.session().type("half typed");
     }},
    {"IdeagenStartScreen", Program::Ideagen, kProblemDefinition,
     [](ProgramRun& run) { ASSERT_TRUE(run.waitForText(vanto::e2e::kPressAnyKeyToStart)); }},
    {"IdeagenSuggestion", Program::Ideagen, kProblemDefinition,
     [](ProgramRun& run) { ASSERT_NO_FATAL_FAILURE(run.toIdeagenSuggestion()); }},
    {"IdeagenWordPanel", Program::Ideagen, kProblemDefinition,
     [](ProgramRun& run) {
       ASSERT_NO_FATAL_FAILURE(run.toIdeagenSuggestion());
       ASSERT_NO_FATAL_FAILURE(run.toIdeagenPanel());
       run.session().type("half typed");
     }},
    {"IdeagenConfirmation", Program::Ideagen, kProblemDefinition,
     [](ProgramRun& run) {
       ASSERT_NO_FATAL_FAILURE(run.toIdeagenSuggestion());
       ASSERT_NO_FATAL_FAILURE(run.toIdeagenPanel());
       run.session().type("a b");
       run.session().press("Enter");
       ASSERT_TRUE(run.waitForText(vanto::e2e::kIdeagenAreYouSure));
     }},
    {"IdeagenCaptureStage", Program::Ideagen, kProblemDefinition,
     [](ProgramRun& run) {
       ASSERT_NO_FATAL_FAILURE(run.toIdeagenSuggestion());
       ASSERT_NO_FATAL_FAILURE(run.toIdeagenCapture());
       run.session().type("half typed");
     }},
    // No def: the stop for "File not found", during its pause or its wait for the key.
    {"IdeagenFatalStop", Program::Ideagen, std::nullopt,
     [](ProgramRun& run) {
       ASSERT_TRUE(run.waitForText(vanto::e2e::kPressAnyKeyToStart));
       run.session().press("Space");
       ASSERT_TRUE(run.waitForText(vanto::e2e::kHitAnyKey));
     }},
    {"MenuChoice", Program::Menu, kOldDefinition,
     [](ProgramRun& run) { ASSERT_NO_FATAL_FAILURE(run.toMenu()); }},
    {"MenuProblemEntry", Program::Menu, std::nullopt,
     [](ProgramRun& run) {
       ASSERT_NO_FATAL_FAILURE(run.toMenuProblemEntry());
       run.session().type("half typed");
     }},
    {"MenuReview", Program::Menu, kOldDefinition,
     [](ProgramRun& run) {
       ASSERT_NO_FATAL_FAILURE(run.toMenu());
       run.session().press("3");
       ASSERT_TRUE(run.waitForText(vanto::e2e::kMenuReviewHeads));
     },
     "an idea to review"},
};

const ProgramState& stateNamed(std::string_view name) {
  for (const ProgramState& state : kProgramStates) {
    if (state.name == name) return state;
  }
  throw std::invalid_argument("no program state " + std::string(name));
}

// One of each kind the user meets: a start screen, a line entry, the word panel, the capture
// stage and the menu's review.
const ProgramState kStateKinds[] = {
    stateNamed("RestateStartScreen"), stateNamed("RestateStatementEntry"),
    stateNamed("IdeagenWordPanel"), stateNamed("IdeagenCaptureStage"), stateNamed("MenuReview")};

void PrintTo(const ProgramState& state, std::ostream* out) {
  *out << state.name;
}

struct EndingSignal {
  std::string name;
  int number;
};

void PrintTo(const EndingSignal& signal, std::ostream* out) {
  *out << signal.name;
}

// The three a user sends most, tried in every state.
const EndingSignal kCommonSignals[] = {{"Hup", SIGHUP}, {"Term", SIGTERM}, {"Int", SIGINT}};
// Every other signal whose default action ends the process, some with a core, tried in each kind
// of state.
const EndingSignal kOtherSignals[] = {
    {"Quit", SIGQUIT},     {"Usr1", SIGUSR1},   {"Usr2", SIGUSR2},     {"Alrm", SIGALRM},
    {"Vtalrm", SIGVTALRM}, {"Prof", SIGPROF},   {"Xcpu", SIGXCPU},     {"Poll", SIGPOLL},
    {"Trap", SIGTRAP},     {"Sys", SIGSYS},     {"Stkflt", SIGSTKFLT}, {"Pwr", SIGPWR},
    {"Rtmin", SIGRTMIN},   {"Rtmax", SIGRTMAX},
};

class EndingSignalTest
    : public SignalsTest,
      public ::testing::WithParamInterface<std::tuple<ProgramState, EndingSignal>> {};

TEST_P(EndingSignalTest, EndsTheProgramAtOnceWithNothingHalfWrittenAndTheTerminalBack) {
  const auto& [state, signal] = GetParam();
  if (state.definition) run_.write("def", *state.definition);
  if (!state.idea.empty()) run_.write("i", record(state.idea));
  for (Program started : {Program::Menu, Program::Restate, Program::Ideagen}) {
    run_.placeStandIn(started);
  }
  run_.start(state.program);
  ASSERT_NO_FATAL_FAILURE(state.reach(run_)) << run_.failureScreen();
  std::set<std::string> before = run_.entries();
  std::string recordsBefore = run_.read("c") + "|" + run_.read("y") + "|" + run_.read("i");

  ASSERT_EQ(::kill(run_.pid(), signal.number), 0);
  EXPECT_EQ(run_.waitForEnd(kEndsAtOnce), 128 + signal.number) << run_.failureScreen();
  run_.expectTerminalRestored();
  EXPECT_EQ(run_.entries(), before) << "a file was added or removed";
  if (state.definition) {
    EXPECT_EQ(run_.read("def"), *state.definition);
  }
  EXPECT_EQ(run_.read("c") + "|" + run_.read("y") + "|" + run_.read("i"), recordsBefore);
  EXPECT_FALSE(run_.standInStarted());
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<ProgramState, EndingSignal>>& row) {
  return std::get<0>(row.param).name + std::get<1>(row.param).name;
}

INSTANTIATE_TEST_SUITE_P(EveryState, EndingSignalTest,
                         ::testing::Combine(::testing::ValuesIn(kProgramStates),
                                            ::testing::ValuesIn(kCommonSignals)),
                         caseName);
INSTANTIATE_TEST_SUITE_P(EveryKindOfState, EndingSignalTest,
                         ::testing::Combine(::testing::ValuesIn(kStateKinds),
                                            ::testing::ValuesIn(kOtherSignals)),
                         caseName);

// --- A write past the file size limit ------------------------------------------------------------

// With SIGXFSZ ignored the write fails with EFBIG, which is a full disk to the user; the old def
// stays whole and the temporary beside it goes. (The statement log, which gives up a line it
// cannot write without a stop, may stand there empty.)
TEST_F(SignalsTest, RestatesSavePastTheFileSizeLimitIsDiskFullAndLeavesNoTemporary) {
  run_.write("def", kOldDefinition);
  run_.placeStandIn(Program::Menu);
  run_.start(Program::Restate, {"sh", "-c", "ulimit -f 0 && exec \"$@\"", "sh"});
  ASSERT_NO_FATAL_FAILURE(run_.toRestateStatementEntry());
  ASSERT_NO_FATAL_FAILURE(run_.toRestateFinalEntry());
  run_.session().type("a new definition");
  run_.session().press("Enter");
  ASSERT_NO_FATAL_FAILURE(run_.expectFatalStop("Disk full"));
  EXPECT_EQ(run_.read("def"), kOldDefinition);
  for (const std::string& name : run_.entries()) {
    EXPECT_FALSE(name.starts_with(".")) << name << " was left behind";
  }
  EXPECT_FALSE(run_.standInStarted());
}

}  // namespace
