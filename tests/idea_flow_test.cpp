#include "idea_flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/program_log.h"
#include "kit/run_flow.h"
#include "record_bytes.h"
#include "scripted_terminal.h"
#include "temp_dir.h"
#include "trimmed.h"
#include "white_on_blue.h"
#include "word_panel.h"

namespace vanto {
namespace {

using namespace test_support;

constexpr std::uint64_t kSeed = 1987;
constexpr std::string_view kProblem = "travel to work, cheaply";
constexpr std::string_view kMenuKeyPrompt =
    " If you would like to return  to the MENU enter M otherwise press RETURN";
constexpr std::string_view kThatSuggestsToMe = "That suggests to me ";
constexpr int kSuggestionRow = 6;
constexpr int kMenuKeyPromptRow = 20;
// The same row as the menu prompt's: the two texts take turns there, so what row 20 shows tells
// which stage a run stopped in.
constexpr int kFirstEntryRow = 20;

const Attribute kWhiteOnGreen = Attribute::of(15, 2, false);
const Attribute kWhiteOnCyan = Attribute::of(15, 3, false);

// A turn of the four in a cycle: the key after the suggestion, the entries, the confirming key.
constexpr std::string_view kPanelTurn = "{Enter}4{Enter}{Enter}{Enter}y";
// The k answers the "press any key" under the extra suggestion, the empty entry ends the capture
// of ideas, and n answers the question that follows.
constexpr std::string_view kNoIdeasThenNo = "k{Enter}n{Enter}";

std::string repeated(std::string_view keys, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += keys;
  return all;
}

// One run of the program in a folder of its own. The store draws from a generator with a fixed
// seed, and a twin store with the same seed replays the draws the run should make, so the test
// knows every suggestion and panel word in advance; the flow reseeds only its own generator.
struct FlowRun {
  // The default text is quoted because it contains a comma, which would otherwise end the item
  // after "travel to work".
  explicit FlowRun(const std::string& definition = "\"" + std::string(kProblem) + "\"\r\n") {
    dir.write("def", definition);
    storeRandom.seed(kSeed);
    twinRandom.seed(kSeed);
  }

  // How the run on the keys ended, as outcomeOf tells it.
  std::string run(std::string_view keys) {
    terminal.type(keys);
    return outcomeOf([&] { runFlow(screen, [&] { IdeaFlow(screen, store, flowRandom).run(); }); });
  }

  std::string nextSuggestion(std::string_view seed) { return twin.buildPhrase(seed); }
  // The eight words of the next panel, by position: a twin panel, answered with an idea of its
  // own on a screen of its own, draws them from the twin store.
  std::array<std::string, kPanelWords> nextPanel() {
    ScriptedTerminal twinTerminal;
    TextScreen twinScreen{twinTerminal, "ideagen"};
    twinScreen.resetWindow();
    WordPanel twinPanel{twinScreen, twin};
    twinTerminal.type("an idea{Enter}y");
    twinPanel.askChoice();
    return twinPanel.words();
  }
  // The choice text of kPanelTurn for the next panel.
  std::string nextPanelTurn() { return nextPanel()[3] + "  "; }

  std::string trimmedRow(int r) const { return trimmed(screen.image().rowText(r)); }
  Attribute attributeAt(Position p) const { return screen.image().at(p).attribute; }
  // Row 6 as it shows a suggestion that fits behind "That suggests to me ".
  static std::string suggestionRow(std::string_view suggestion) {
    return "  " + std::string(kThatSuggestsToMe) + std::string(suggestion);
  }

  // Members are built in this order: the folder exists before anything else, the terminal before
  // the screen that draws on it, and each generator before the store that takes it.
  TempDir dir;
  ScriptedTerminal terminal;
  TextScreen screen{terminal, "ideagen"};
  SeededRandom storeRandom;
  SeededRandom flowRandom;
  SeededRandom twinRandom;
  WordStore store{storeRandom};
  WordStore twin{twinRandom};
};

// Inheriting from FlowRun lets the test bodies call run, row and the predictions directly. Tests
// that loop over cases build a FlowRun for each case instead, so that every case starts with its
// own folder and freshly seeded generators.
class IdeaFlowTest : public ::testing::Test, protected FlowRun {};

TEST_F(IdeaFlowTest, StartScreenWaitsForAKeyAndTheKeySeedsTheGenerator) {
  SeededRandom unseeded;
  EXPECT_EQ(run(""), "waiting");
  EXPECT_EQ(trimmed(terminal.row(17)), "                   Press any key to start");
  EXPECT_EQ(terminal.shown().at({17, 20}).attribute, kWhiteOnBlue);
  EXPECT_EQ(terminal.shown().at({1, 1}).attribute, kWhiteOnBlue);
  EXPECT_EQ(flowRandom.uniformRandom(), unseeded.uniformRandom()) << "seeded before the key";

  SeededRandom unseededAfterKey;
  EXPECT_EQ(run("s"), "waiting");
  EXPECT_NE(flowRandom.uniformRandom(), unseededAfterKey.uniformRandom()) << "not seeded";
}

TEST_F(IdeaFlowTest, FirstSuggestionStandsUnderTheProblem) {
  std::string first = nextSuggestion(kProblem);
  EXPECT_EQ(run("s"), "waiting");

  EXPECT_EQ(trimmedRow(3), "  " + std::string(kProblem));
  EXPECT_EQ(trimmedRow(5), " Last idea : " + std::string(kProblem));
  EXPECT_EQ(trimmedRow(kSuggestionRow), suggestionRow(first));
  EXPECT_EQ(attributeAt({kSuggestionRow, 3}), kWhiteOnGreen);
  EXPECT_EQ(attributeAt({kSuggestionRow, 1}), kWhiteOnBlue);
  EXPECT_EQ(trimmedRow(12), "");  // the first " SEARCHING  " is gone
  EXPECT_EQ(trimmedRow(kMenuKeyPromptRow), "  " + std::string(kMenuKeyPrompt));
  EXPECT_EQ(attributeAt({kMenuKeyPromptRow, 3}), kWhiteOnGreen);
  EXPECT_EQ(dir.read("c"), "");
}

TEST(IdeaFlowMenuKey, OnlyMOrMLeaveAndThenNothingIsStored) {
  struct Case {
    const char* key;
    bool leaves;
  };
  const Case cases[] = {{"{Enter}", false}, {"q", false}, {"7", false},
                        {" ", false},       {"M", true},  {"m", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    FlowRun flow;
    const std::string earlier = records({"an earlier run's first", "an earlier run's second"});
    flow.dir.write("c", earlier);
    std::string first = flow.nextSuggestion(kProblem);
    std::string ending = flow.run(std::string("s") + c.key);
    if (c.leaves) {
      EXPECT_EQ(ending, "started ./menu");
      EXPECT_EQ(flow.dir.read("c"), earlier);
    } else {
      // Waiting in the word panel's first entry, the suggestion already on disk.
      EXPECT_EQ(ending, "waiting");
      EXPECT_EQ(flow.trimmedRow(kFirstEntryRow).substr(11), " (i)  ?");
      EXPECT_EQ(flow.dir.read("c"), record(first) + earlier.substr(kRecordLength));
    }
  }
}

TEST_F(IdeaFlowTest, FourTurnsThenTheExtraSuggestionOnCyanStoredAtOnce) {
  std::vector<std::string> suggestions{nextSuggestion(kProblem)};
  std::vector<std::string> choices;
  for (int turn = 1; turn <= 4; ++turn) {
    choices.push_back(nextPanelTurn());
    suggestions.push_back(nextSuggestion(choices.back()));
  }
  EXPECT_EQ(run("s" + repeated(kPanelTurn, 4)), "waiting");

  EXPECT_EQ(trimmedRow(kSuggestionRow), suggestionRow(suggestions.back()));
  EXPECT_EQ(attributeAt({kSuggestionRow, 3}), kWhiteOnCyan);
  EXPECT_EQ(trimmedRow(7), "");
  EXPECT_EQ(trimmedRow(8), "    press any key");
  EXPECT_EQ(trimmedRow(kMenuKeyPromptRow), "");
  EXPECT_EQ(trimmedRow(5), trimmed(" Last idea : " + choices.back()));
  EXPECT_EQ(dir.read("c"), records(suggestions));
  EXPECT_EQ(dir.read("y"), records(choices));
}

// The whole first cycle and the start of the second, with every kind of panel entry, ideas of
// the user's own and answers that do not act.
TEST_F(IdeaFlowTest, FirstCycleAndTheStartOfTheSecondStoreEveryRecordInOrder) {
  std::vector<std::string> suggestions{nextSuggestion(kProblem)};
  std::vector<std::string> choices;
  std::string keys = "s";

  auto panel = nextPanel();
  keys += "{Enter}1{Enter}5{Enter}{Enter}y";
  choices.push_back(panel[0] + " " + panel[4] + " ");
  suggestions.push_back(nextSuggestion(choices.back()));

  nextPanel();
  keys += "qgo by train{Enter}Y";  // an own idea: no second or third entry
  choices.push_back("go by train");
  suggestions.push_back(nextSuggestion(choices.back()));

  nextPanel();
  keys += "7{Enter}{Enter}{Enter}{Enter}";
  choices.push_back("  ");
  suggestions.push_back(nextSuggestion(choices.back()));

  panel = nextPanel();
  keys += "{Enter}3{Enter}rope{Enter}8{Enter}y";
  choices.push_back(panel[2] + " rope " + panel[7]);
  suggestions.push_back(nextSuggestion(choices.back()));  // the extra one

  keys += "kcheap bus pass{Enter}x{Enter}share{Enter}{Enter}yes{Enter}n{Enter}";
  const std::vector<std::string> ideas{"cheap bus pass", "share"};
  suggestions.push_back(nextSuggestion(ideas.back()));

  panel = nextPanel();
  keys += "{Enter}2{Enter}{Enter}{Enter}y";
  choices.push_back(panel[1] + "  ");
  std::string unstored = nextSuggestion(choices.back());
  keys += "M";

  EXPECT_EQ(run(keys), "started ./menu");
  EXPECT_EQ(terminal.keysLeft(), 0u);
  EXPECT_EQ(dir.read("c"), records(suggestions));
  EXPECT_EQ(dir.read("y"), records(choices));
  EXPECT_EQ(dir.read("i"), records(ideas));
  EXPECT_EQ(trimmedRow(5), trimmed(" Last idea : " + choices.back()));
  EXPECT_EQ(trimmedRow(kSuggestionRow), suggestionRow(unstored));
}

TEST(IdeaFlowCycle, TheNextCycleGrowsFromTheLastIdeaOrElseTheFourthChoice) {
  struct Case {
    const char* name;
    std::string captureKeys;
    std::vector<std::string> ideas;
  };
  const Case cases[] = {
      {"no idea", std::string(kNoIdeasThenNo), {}},
      {"two ideas",
       "kcheap bus pass{Enter}share{Enter}{Enter}n{Enter}",
       {"cheap bus pass", "share"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlowRun flow;
    flow.nextSuggestion(kProblem);
    std::string choice;
    // The fourth of these is the extra suggestion.
    for (int turn = 1; turn <= 4; ++turn) flow.nextSuggestion(choice = flow.nextPanelTurn());
    std::string seed = c.ideas.empty() ? choice : c.ideas.back();
    std::string next = flow.nextSuggestion(seed);

    std::string keys = "s";
    keys += repeated(kPanelTurn, 4) + c.captureKeys;
    EXPECT_EQ(flow.run(keys), "waiting");
    EXPECT_EQ(flow.trimmedRow(5), trimmed(" Last idea : " + seed));
    EXPECT_EQ(flow.trimmedRow(kSuggestionRow), FlowRun::suggestionRow(next));
    EXPECT_EQ(flow.attributeAt({kSuggestionRow, 3}), kWhiteOnGreen);
    EXPECT_EQ(flow.trimmedRow(kMenuKeyPromptRow), "  " + std::string(kMenuKeyPrompt));
    // The capture stage's closing text went with the clearing.
    EXPECT_EQ(flow.trimmedRow(23), "");
    EXPECT_EQ(flow.dir.read("i"), records(c.ideas));
  }
}

TEST_F(IdeaFlowTest, TheSecondCycleAgainHasFourTurns) {
  std::vector<std::string> suggestions{nextSuggestion(kProblem)};
  std::vector<std::string> choices;
  for (int turn = 1; turn <= 8; ++turn) {
    choices.push_back(nextPanelTurn());
    suggestions.push_back(nextSuggestion(choices.back()));
    if (turn == 4) suggestions.push_back(nextSuggestion(choices.back()));
  }
  EXPECT_EQ(
      run("s" + repeated(kPanelTurn, 4) + std::string(kNoIdeasThenNo) + repeated(kPanelTurn, 4)),
      "waiting");
  EXPECT_EQ(trimmedRow(8), "    press any key");
  EXPECT_EQ(attributeAt({kSuggestionRow, 3}), kWhiteOnCyan);
  EXPECT_EQ(dir.read("c"), records(suggestions));
  EXPECT_EQ(dir.read("y"), records(choices));
  EXPECT_EQ(dir.read("i"), "");
}

TEST_F(IdeaFlowTest, RecordNumbersStartAtOneInEveryRun) {
  dir.write("y", records({"old 1", "old 2", "old 3", "old 4", "old 5", "old 6"}));
  std::string firstSuggestion = nextSuggestion(kProblem);
  std::string firstChoice = nextPanelTurn();
  EXPECT_EQ(run("s" + std::string(kPanelTurn) + "M"), "started ./menu");
  EXPECT_EQ(dir.read("y"), records({firstChoice, "old 2", "old 3", "old 4", "old 5", "old 6"}));
  EXPECT_EQ(dir.read("c"), record(firstSuggestion));
}

// A choice longer than its record is stored cut, and kept whole in the programs' log; one that
// fits is not logged.
TEST(IdeaFlowChoice, AChoiceLongerThanItsRecordKeepsItsWholeTextInTheLog) {
  const std::string fits = "walk " + std::string(55, 'w');
  const std::string tooLong = "cycle " + std::string(64, 'c');
  struct Case {
    const char* name;
    std::string choice;
    std::vector<std::string> logged;
  };
  const Case cases[] = {
      {"60 bytes", fits, {}},
      {"70 bytes", tooLong, {tooLong}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlowRun flow;
    EXPECT_EQ(flow.run("s{Enter}" + c.choice + "{Enter}yM"), "started ./menu");
    EXPECT_EQ(flow.dir.read("y"), c.choice.substr(0, kRecordLength));
    std::vector<std::string> logged;
    std::string log =
        std::filesystem::exists(flow.dir.path() / "log.txt") ? flow.dir.read("log.txt") : "";
    for (const LogEntry& entry : parseProgramLog(log)) {
      EXPECT_EQ(entry.program, LoggingProgram::Ideagen);
      if (entry.kind == LogKind::Choice) logged.push_back(entry.text);
    }
    EXPECT_EQ(logged, c.logged);
  }
}

// The notice is drawn just before the choice is stored, so a choice that cannot be stored
// stops the program with the notice still on the screen.
TEST_F(IdeaFlowTest, SearchingShowsInBlinkingLightGreenWhileTheChoiceIsStored) {
  std::filesystem::create_directory(dir.path() / "y");
  terminal.typeAfterPause("z");
  EXPECT_EQ(run("s" + std::string(kPanelTurn)), "exited 1");
  int noticeRow = 0;
  for (int r = 1; r <= kScreenRows; ++r) {
    if (trimmedRow(r) == std::string(29, ' ') + " SEARCHING") noticeRow = r;
  }
  ASSERT_NE(noticeRow, 0) << "no notice in column 30";
  EXPECT_EQ(attributeAt({noticeRow, 30}), Attribute::of(10, 0, true));
  EXPECT_EQ(attributeAt({noticeRow, 41}), Attribute::of(10, 0, true));
}

TEST(IdeaFlowProblem, ADefinitionThatCannotBeReadStopsAfterTheStartKey) {
  struct Case {
    const char* name;
    std::optional<std::string> definition;
    std::string_view error;
  };
  const Case cases[] = {
      {"missing", std::nullopt, "File not found in line "},
      {"empty", "", "Input past end of file in line "},
      {"blanks only", "   ", "Input past end of file in line "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlowRun flow;
    std::filesystem::remove("def");
    if (c.definition) flow.dir.write("def", *c.definition);
    flow.terminal.typeAfterPause("z");
    EXPECT_EQ(flow.run("s"), "exited 1");
    bool found = false;
    for (int r = 1; r <= kScreenRows; ++r) {
      if (flow.trimmedRow(r).starts_with(c.error)) found = true;
      EXPECT_EQ(flow.trimmedRow(r).find("Press any key to start"), std::string::npos)
          << "row " << r;
    }
    EXPECT_TRUE(found);
    EXPECT_FALSE(std::filesystem::exists("c"));
  }
}

TEST(IdeaFlowProblem, AnEmptyItemAsksForTheProblem) {
  for (std::string definition : {"\"\"\r\n", "\r\n", ",travel\r\n"}) {
    SCOPED_TRACE(definition);
    FlowRun asking(definition);
    EXPECT_EQ(asking.run("s"), "waiting");
    EXPECT_EQ(asking.trimmedRow(5), "    What is your problem ?");
    EXPECT_EQ(asking.screen.image().cursor, (Position{5, 28}));

    FlowRun answered(definition);
    std::string first = answered.nextSuggestion("commute");
    EXPECT_EQ(answered.run("scommute{Enter}"), "waiting");
    EXPECT_EQ(answered.trimmedRow(3), "  commute");
    EXPECT_EQ(answered.trimmedRow(5), " Last idea : commute");
    EXPECT_EQ(answered.trimmedRow(kSuggestionRow), FlowRun::suggestionRow(first));
  }
}

TEST(IdeaFlowProblem, ALongProblemIsCutInTheHeaderButSeedsTheSuggestionWhole) {
  // The words the scans find come only after the cut.
  const std::string longProblem = std::string(80, 'x') + " icing on the cake, rich harvest";
  FlowRun flow("\"" + longProblem + "\"\r\n");
  std::string first = flow.nextSuggestion(longProblem);
  EXPECT_EQ(flow.run("s"), "waiting");
  EXPECT_EQ(flow.trimmedRow(3), "  " + std::string(75, 'x') + "...");
  EXPECT_EQ(flow.trimmedRow(5), " Last idea : " + std::string(64, 'x') + "...");
  // With the same draws, the text as the header shows it would seed another suggestion.
  SeededRandom sameDraws;
  sameDraws.seed(kSeed);
  WordStore sameStore(sameDraws);
  EXPECT_NE(first, sameStore.buildPhrase(longProblem.substr(0, 75)));
  EXPECT_EQ(flow.trimmedRow(kSuggestionRow), FlowRun::suggestionRow(first));
  EXPECT_EQ(flow.trimmedRow(7), "");
}

}  // namespace
}  // namespace vanto
