// The 25x80 PC text screen the programs draw on, with its keyboard, line entry and exit paths.
#pragma once

#include <csignal>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "console/colours.h"
#include "console/screen_image.h"
#include "console/terminal.h"
#include "text/error_text.h"
#include "text/source_location.h"

namespace vanto {

class LineGeometry;

// A failure must not look like success to whoever started the program; *Break* ends it as the
// interrupt signal would have.
inline constexpr int kFatalStatus = 1;
inline constexpr int kBreakStatus = 128 + SIGINT;

// What readLine leaves on the screen of a line it refused, once it accepts one.
enum class AfterRefusal {
  // The refused line and "Redo from start" stay above the accepted line.
  KeepShown,
  // The screen as if the accepted line had been typed at the first try, for a layout that rests
  // on the row each entry takes.
  TypedInPlace,
};

// The screen model. It writes, wraps and scrolls cells itself and hands the finished picture to
// the terminal only when it waits for a key, so a burst of drawing reaches the terminal at once.
// The model is in text_screen.cpp, the line entry in line_entry.cpp, the hand-over to another
// program in program_control.cpp, and the fatal stop in fatal_stop.cpp.
class TextScreen {
 public:
  // The program name becomes the module name of the fatal message.
  TextScreen(Terminal& terminal, std::string programName);

  void clearWindow();
  void setColours(Colours colours);
  void moveCursor(Position position);
  void write(std::string_view text);
  void writeLine(std::string_view text = {});
  void setWindow(int top, int bottom);
  void resetWindow();
  void beep();

  // Blocks until a key comes, without spinning, and gives it.
  Key waitKey();
  // The programs' "press any key": blocks for a key and passes over it, whichever it is.
  void waitAnyKey();

  // Prompt, "? ", one edited line, line end; gives the parsed value of the line. A line that
  // does not parse is refused with "Redo from start" and asked for again; Up at the empty entry
  // then brings it back. The first entry starts with startText, to be edited.
  std::string readLine(std::string_view prompt, AfterRefusal afterRefusal = AfterRefusal::KeepShown,
                       std::string_view startText = {});
  // Hears every line that readLine refuses, as it was typed: the screen knows no files, and a
  // refused line must not be lost.
  void onRefusedLine(std::function<void(std::string_view line)> hook) {
    refusedLineHook_ = std::move(hook);
  }

  // Ends this program and runs the named one from the current directory in its place.
  [[noreturn]] void startProgram(std::string_view name,
                                 SourceLocation where = SourceLocation::current());
  // Ends this program normally, the terminal put back: the launcher's way out, which starts
  // nothing in its place.
  [[noreturn]] void leave();
  // The fatal stop: message, "Hit any key to return to system", one key, exit status 1.
  // (*Break* in readLine ends the same way, with status 130.)
  [[noreturn]] void fatalError(ErrorCode error, SourceLocation where = SourceLocation::current());
  // After the fatal stop's key, start this program from the current directory instead of
  // ending, where it can be started: how the kit gets back to its menu.
  void startAfterFatalStop(std::string_view name) { afterFatalStop_ = name; }

  const ScreenImage& image() const { return image_; }
  Position cursor() const { return cursor_; }
  int windowTop() const { return top_; }
  int windowBottom() const { return bottom_; }
  Attribute currentAttribute() const { return attribute_; }
  // How texts given to the screen and typed lines are encoded: as the terminal's characters.
  TextEncoding textEncoding() const { return terminal_.textEncoding(); }

 private:
  // A line end; tells whether the window scrolled to make room.
  bool lineEnd();
  void scrollWindow();
  void scrollRows(int top, int bottom);
  void putCharacter(char32_t c);
  // The prompt and "? ", wrapped at column 80 character by character, never moved to a new row.
  void writePrompt(std::string_view prompt);
  // Edits one line from the cursor, starting with the start characters, until Enter; its
  // characters, the cursor after them.
  std::u32string editLine(const std::u32string& refused, std::u32string start);
  // Draws the line as it stands, erasing what it no longer holds of the shown characters.
  void drawLine(LineGeometry& line, const std::u32string& text, std::size_t position,
                std::size_t& shown);
  // Writing of the fatal stop: whole screen, colours of the cells covered.
  void writeOutsideWindow(std::string_view text);
  void lineEndOutsideWindow();
  [[noreturn]] void endAfterKey(int status);

  Terminal& terminal_;
  std::string programName_;
  ScreenImage image_;
  Position cursor_;
  Attribute attribute_;
  int top_ = 1;
  int bottom_ = kScreenRows - 1;
  std::string afterFatalStop_;
  std::function<void(std::string_view)> refusedLineHook_;
};

}  // namespace vanto
