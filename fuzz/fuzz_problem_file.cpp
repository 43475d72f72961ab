// Arbitrary contents of the hand-over file `def`. Reading it must give a value or end in the fatal
// stop; the value is a piece of the file's first line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/text_screen.h"
#include "files/problem_file.h"
#include "fuzz_input.h"
#include "invariants.h"
#include "scratch_directory.h"
#include "scripted_terminal.h"

namespace vanto::fuzzing {
namespace {

using namespace testing;

constexpr std::string_view kKeyAfterPause = "x";
constexpr std::string_view kLineBreaks = "\r\n";

// Only a first line of nothing but blanks, with no line end after it, leaves no item to read.
bool holdsNoItem(std::string_view contents) {
  return contents.find_first_of(kLineBreaks) == std::string_view::npos &&
         contents.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace
}  // namespace vanto::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vanto;
  using namespace vanto::fuzzing;
  FuzzInput input(data, size);
  std::string_view contents = input.all();
  scratchDirectory().write(std::string(kProblemFileName), contents);

  ScriptedTerminal terminal;
  terminal.typeAfterPause(kKeyAfterPause);
  TextScreen screen(terminal, "fuzz");
  try {
    std::string value = readProblemFile(screen);
    require(value.size() <= contents.size(), "the value is no longer than the file");
    require(value.find_first_of(kLineBreaks) == std::string::npos, "the value is one line");
    require(contents.find(value) != std::string_view::npos, "the value is taken from the file");
    require(!holdsNoItem(contents), "a file without an item is not read as one");
  } catch (const ProgramExited& exited) {
    require(exited.status == kFatalStatus, "the fatal stop ends with status 1");
    require(holdsNoItem(contents), "only a file without an item ends in the fatal stop");
  } catch (const KeysRanOut&) {
    require(false, "the fatal stop waits for the key after its pause");
  } catch (const ProgramStarted&) {
    require(false, "reading the problem starts no program");
  }
  requireScreenInRange(screen);
  return 0;
}
