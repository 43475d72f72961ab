// Arbitrary contents of the hand-over file `def`. Reading it must give a value or fail for want of
// an item; the value is a piece of the file's first line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/problem_file.h"
#include "fuzz_input.h"
#include "invariants.h"
#include "scratch_directory.h"
#include "text/failure.h"

namespace vanto::fuzzing {
namespace {

using namespace test_support;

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

  try {
    std::string value = readProblemFile();
    require(value.size() <= contents.size(), "the value is no longer than the file");
    require(value.find_first_of(kLineBreaks) == std::string::npos, "the value is one line");
    require(contents.find(value) != std::string_view::npos, "the value is taken from the file");
    require(!holdsNoItem(contents), "a file without an item is not read as one");
  } catch (const Failure& failure) {
    require(failure.code() == ErrorCode::InputPastEndOfFile, "a file read in full has an item");
    require(holdsNoItem(contents), "only a file without an item fails");
  }
  return 0;
}
