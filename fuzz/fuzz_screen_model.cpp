// Arbitrary sequences of screen operations with arbitrary arguments. A call whose arguments fail
// the checks must end in the fatal stop, and only such a call; every other one must leave the
// cursor and window in range and the rows outside the window (row 25 apart) as they were.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/text_screen.h"
#include "fuzz_input.h"
#include "invariants.h"
#include "scripted_terminal.h"

namespace vanto::fuzzing {
namespace {

using namespace test_support;

constexpr int kMaxForeground = 31;
constexpr int kMaxBackground = 15;
constexpr std::string_view kKeyAfterPause = "x";
constexpr std::string_view kHitAnyKey = "Hit any key to return to system";
// A long text is made of one character repeated, so it can run past the whole screen.
constexpr std::size_t kLongTextUnit = 4;

enum class Operation {
  SetColor,
  MoveCursor,
  Write,
  WriteLine,
  SetWindow,
  ResetWindow,
  ClearWindow,
  WriteLong,
  Count
};

// Applies one operation, saying first whether its arguments are ones the checks must refuse.
void apply(TextScreen& screen, FuzzInput& input, bool& illegal) {
  illegal = false;
  auto operation = static_cast<Operation>(input.takeByte() % static_cast<int>(Operation::Count));
  switch (operation) {
    case Operation::SetColor: {
      int foreground = input.takeAround(kMaxForeground);
      int background = input.takeAround(kMaxBackground);
      illegal = foreground < 0 || foreground > kMaxForeground || background < 0 ||
                background > kMaxBackground;
      screen.setColours({foreground, background});
      return;
    }
    case Operation::MoveCursor: {
      Position position{input.takeAround(kScreenRows), input.takeAround(kScreenColumns)};
      bool rowAllowed =
          (position.row >= screen.windowTop() && position.row <= screen.windowBottom()) ||
          position.row == kScreenRows;
      illegal = !rowAllowed || position.column < 1 || position.column > kScreenColumns;
      screen.moveCursor(position);
      return;
    }
    case Operation::Write:
      screen.write(input.takeText(input.takeByte()));
      return;
    case Operation::WriteLine:
      screen.writeLine(input.takeText(input.takeByte()));
      return;
    case Operation::SetWindow: {
      int top = input.takeAround(kScreenRows);
      int bottom = input.takeAround(kScreenRows);
      illegal = top < 1 || top > bottom || bottom > kScreenRows;
      screen.setWindow(top, bottom);
      return;
    }
    case Operation::ResetWindow:
      screen.resetWindow();
      return;
    case Operation::ClearWindow:
      screen.clearWindow();
      return;
    case Operation::WriteLong: {
      auto character = static_cast<char>(input.takeByte());
      screen.write(std::string(input.takeByte() * kLongTextUnit, character));
      return;
    }
    case Operation::Count:
      break;
  }
}

bool showsHitAnyKey(const ScreenImage& image) {
  for (int row = 1; row <= kScreenRows; ++row) {
    if (image.rowText(row).find(kHitAnyKey) != std::string::npos) return true;
  }
  return false;
}

}  // namespace
}  // namespace vanto::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vanto;
  using namespace vanto::fuzzing;
  FuzzInput input(data, size);
  ScriptedTerminal terminal;
  terminal.typeAfterPause(kKeyAfterPause);
  TextScreen screen(terminal, "fuzz");
  while (!input.empty()) {
    ScreenImage before = screen.image();
    int top = screen.windowTop();
    int bottom = screen.windowBottom();
    bool illegal = false;
    std::string ended = outcomeOf([&] { apply(screen, input, illegal); });
    if (ended != "returned") {
      require(illegal, "only an argument outside its range ends in the fatal stop");
      require(ended == "exited " + std::to_string(kFatalStatus),
              "the fatal stop waits for the key after its pause and ends with status 1");
      require(showsHitAnyKey(terminal.shown()), "the fatal stop shows its last line");
      requireScreenInRange(screen);
      return 0;
    }
    require(!illegal, "an argument outside its range ends in the fatal stop");
    requireScreenInRange(screen);
    requireRowsOutsideWindowKept(before, screen.image(), top, bottom);
  }
  return 0;
}
