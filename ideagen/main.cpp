#include "console/text_screen.h"
#include "files/session_lock.h"
#include "idea_flow.h"
#include "kit/program_arguments.h"
#include "kit/program_names.h"
#include "kit/run_flow.h"
#include "terminal/curses_terminal.h"
#include "words/random_source.h"
#include "words/word_store.h"

namespace {
constexpr std::string_view kSummary =
    "Shows idea prompts built from the problem in def, offers word panels and records your "
    "ideas.";
}  // namespace

int main(int argc, char** argv) {
  vanto::handleProgramArguments(argc, argv, vanto::kIdeagenProgram, kSummary);
  vanto::holdProgramLock(vanto::kIdeagenProgram);
  vanto::CursesTerminal terminal;
  vanto::TextScreen screen(terminal, std::string(vanto::kIdeagenProgram));
  if (vanto::startedByTheKit()) screen.startAfterFatalStop(vanto::kMenuProgram);
  vanto::SeededRandom random;
  vanto::WordStore store(random);
  vanto::runFlow(screen, [&] { vanto::IdeaFlow(screen, store, random).run(); });
}
