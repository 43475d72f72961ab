// Arbitrary contents of a record file listed from an arbitrary counter, as single bytes or UTF-8.
// Whatever bytes the file holds, the screen shows only characters the terminal shows as
// themselves in one cell and the file is left as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/text_screen.h"
#include "files/record_format.h"
#include "fuzz_input.h"
#include "invariants.h"
#include "record_listing.h"
#include "scratch_directory.h"
#include "scripted_terminal.h"
#include "text/failure.h"

namespace vanto::fuzzing {
namespace {

using namespace test_support;

constexpr std::string_view kKeyAfterPause = "x";

// Small counters, negative ones included, are the interesting ones; the top byte reaches the
// far end of the record numbers.
long takeCounter(FuzzInput& input) {
  auto low = static_cast<std::int8_t>(input.takeByte());
  std::uint8_t high = input.takeByte();
  if (high == 0xFF) return static_cast<long>(low) << 56;
  return static_cast<long>(low) + static_cast<long>(high) * 256;
}

}  // namespace
}  // namespace vanto::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vanto;
  using namespace vanto::fuzzing;
  FuzzInput input(data, size);
  // The file and the encoding share the first byte.
  const std::uint8_t choice = input.takeByte();
  const RecordFile listed = kRecordFiles[choice % kRecordFiles.size()];
  const TextEncoding encoding =
      choice / kRecordFiles.size() % 2 == 1 ? TextEncoding::Utf8 : TextEncoding::Bytes;
  const std::string name(recordFileName(listed));
  long counter = takeCounter(input);
  int top = 1 + input.takeByte() % kScreenRows;
  int bottom = top + input.takeByte() % (kScreenRows - top + 1);
  std::string contents(input.takeRest());
  scratchDirectory().write(name, contents);

  ScriptedTerminal terminal;
  if (encoding == TextEncoding::Utf8) terminal.speakUtf8();
  terminal.typeAfterPause(kKeyAfterPause);
  TextScreen screen(terminal, "fuzz");
  screen.setWindow(top, bottom);
  try {
    listRecentRecords(screen, listed, counter);
    requireRowsOutsideWindowKept(ScreenImage{}, screen.image(), top, bottom);
  } catch (const Failure& failure) {
    require(failure.code() == ErrorCode::IllegalFunctionCall,
            "only a counter that no file can hold fails");
  }
  requireAllShown(screen.image(), encoding);
  requireScreenInRange(screen);
  require(scratchDirectory().read(name) == contents, "listing leaves the file as it was");
  return 0;
}
