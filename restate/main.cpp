#include "console/text_screen.h"
#include "files/session_lock.h"
#include "kit/program_arguments.h"
#include "kit/program_names.h"
#include "kit/run_flow.h"
#include "restatement_flow.h"
#include "terminal/curses_terminal.h"
#include "words/random_source.h"
#include "words/word_store.h"

namespace {
constexpr std::string_view kSummary =
    "Restates your problem from other sides and saves the best definition to def.";
}  // namespace

int main(int argc, char** argv) {
  vanto::handleProgramArguments(argc, argv, vanto::kRestateProgram, kSummary);
  vanto::holdProgramLock(vanto::kRestateProgram);
  vanto::CursesTerminal terminal;
  vanto::TextScreen screen(terminal, std::string(vanto::kRestateProgram));
  if (vanto::startedByTheKit()) screen.startAfterFatalStop(vanto::kMenuProgram);
  vanto::SeededRandom random;
  vanto::WordStore store(random);
  vanto::runFlow(screen, [&] { vanto::RestatementFlow(screen, store, random).run(); });
}
