// Arbitrary keys into the line editor, the parser and readLine. The first bytes place the window,
// the cursor and a prompt and choose single bytes or UTF-8; the rest are keys: a byte is its
// character (in UTF-8 a well-formed sequence is its one character), a 0 byte and the byte after
// it are a key without one, named by its scan code.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/line_editor.h"
#include "console/text_screen.h"
#include "fuzz_input.h"
#include "invariants.h"
#include "scripted_terminal.h"
#include "text/text_encoding.h"
#include "text/utf8.h"

namespace vanto::fuzzing {
namespace {

using namespace test_support;

constexpr char kPromptCharacter = 'p';
constexpr char kMarkCharacter = '#';
constexpr char kScanCodeFollows = 0;
// Window top and bottom, a choice of row 25 or a row of the window, a column, a prompt length,
// the encoding.
constexpr std::size_t kSetupBytes = 7;
constexpr std::string_view kKeyAfterPause = "x";

// Checks the model each time readLine shows the line, that is after every key.
class CheckingTerminal : public ScriptedTerminal {
 public:
  void present(const ScreenImage& image) override {
    requireShownCursorOnScreen(image);
    requireAllShown(image, textEncoding());
    if (screen != nullptr) {
      requireScreenInRange(*screen);
      // Only while a line is edited is the cursor shown; the break writes across the screen.
      if (image.cursorShape != CursorShape::Hidden) {
        requireRowsOutsideWindowKept(untouched, image, screen->windowTop(), screen->windowBottom());
      }
    }
    ScriptedTerminal::present(image);
  }

  const TextScreen* screen = nullptr;
  ScreenImage untouched;
};

std::vector<Key> decodeKeys(FuzzInput& input, TextEncoding encoding) {
  std::vector<Key> keys;
  while (!input.empty()) {
    auto character = encoding == TextEncoding::Utf8 ? decodeUtf8(input.all()) : std::nullopt;
    if (character && character->length > 1) {
      input.takeText(character->length);
      keys.push_back(Key::of(character->character));
      continue;
    }
    auto byte = input.takeByte();
    keys.push_back(byte == kScanCodeFollows ? Key::scan(input.takeByte()) : Key::of(byte));
  }
  return keys;
}

// The parsed value is a piece of the line: never longer, never made up.
void requireParsedFromLine(std::string_view line) {
  auto value = parseEntry(line);
  if (!value) return;
  require(value->size() <= line.size(), "parseEntry gives no more than its input");
  require(line.find(*value) != std::string_view::npos, "parseEntry value taken from its input");
}

void editDirectly(const std::vector<Key>& keys, TextEncoding encoding) {
  LineEditor editor(encoding);
  for (Key key : keys) {
    std::string before = editor.text();
    std::size_t positionBefore = editor.position();
    LineEditor::Outcome outcome = editor.apply(key);
    std::size_t length = editor.characters().size();
    require(length <= kMaxLineLength, "line at most 255 characters");
    require(editor.position() <= length, "edit position within the line");
    if (outcome == LineEditor::Outcome::Bell || outcome == LineEditor::Outcome::Ignored) {
      require(editor.text() == before && editor.position() == positionBefore,
              "a refused key changes nothing");
    }
    if (outcome == LineEditor::Outcome::Enter || outcome == LineEditor::Outcome::Break) {
      require(characterCount(editor.text(), encoding) == length, "text holds the characters");
      requireParsedFromLine(editor.text());
      editor = LineEditor{encoding};
    }
  }
}

void readLines(FuzzInput& setup, TextEncoding encoding, const std::vector<Key>& keys) {
  CheckingTerminal terminal;
  if (encoding == TextEncoding::Utf8) terminal.speakUtf8();
  TextScreen screen(terminal, "fuzz");
  terminal.screen = &screen;
  // Marked rows, so that a line drawn or erased outside the window shows.
  screen.resetWindow();
  for (int row = 1; row <= kScreenRows; ++row) {
    screen.moveCursor({row, 1});
    screen.write(std::string(kScreenColumns, kMarkCharacter));
  }
  int top = 1 + setup.takeByte() % kScreenRows;
  int bottom = top + setup.takeByte() % (kScreenRows - top + 1);
  screen.setWindow(top, bottom);
  // Row 25 is the one row a caller may place the cursor on outside the window.
  int row = setup.takeByte() % 2 == 0 ? kScreenRows : top + setup.takeByte() % (bottom - top + 1);
  int column = 1 + setup.takeByte() % kScreenColumns;
  screen.moveCursor({row, column});
  std::string prompt(setup.takeByte(), kPromptCharacter);
  terminal.untouched = screen.image();

  for (Key key : keys) terminal.type(key);
  // A break ends the program after one more key; without it the run would end as keys ran out.
  terminal.typeAfterPause(kKeyAfterPause);
  std::string ended = outcomeOf([&] {
    for (;;) {
      std::string value = screen.readLine(prompt);
      require(characterCount(value, encoding) <= kMaxLineLength,
              "readLine gives at most 255 characters");
      requireScreenInRange(screen);
      requireRowsOutsideWindowKept(terminal.untouched, screen.image(), screen.windowTop(),
                                   screen.windowBottom());
    }
  });
  if (ended == "waiting") {
    requireRowsOutsideWindowKept(terminal.untouched, screen.image(), screen.windowTop(),
                                 screen.windowBottom());
  } else {
    require(ended == "exited " + std::to_string(kBreakStatus), "only a break ends readLine");
  }
  requireScreenInRange(screen);
}

}  // namespace
}  // namespace vanto::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vanto::fuzzing;
  FuzzInput raw(data, size);
  requireParsedFromLine(raw.all());

  FuzzInput setup(data, std::min(size, kSetupBytes));
  FuzzInput keyBytes(data + setup.all().size(), size - setup.all().size());
  // The setup's last byte, which readLines never reaches, chooses the encoding.
  bool utf8 = size >= kSetupBytes && data[kSetupBytes - 1] % 2 == 1;
  auto encoding = utf8 ? vanto::TextEncoding::Utf8 : vanto::TextEncoding::Bytes;
  std::vector<vanto::Key> keys = decodeKeys(keyBytes, encoding);
  editDirectly(keys, encoding);
  readLines(setup, encoding, keys);
  return 0;
}
