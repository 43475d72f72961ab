// The 25x80 PC text screen the programs draw on, with its keyboard, line editor and exit paths.
#pragma once

#include <csignal>
#include <string>
#include <string_view>

#include "console/screen_image.h"
#include "console/terminal.h"
#include "text/error_text.h"
#include "text/source_location.h"

namespace vanto {

// A failure must not look like success to whoever started the program; *Break* ends it as the
// interrupt signal would have.
inline constexpr int kFatalStatus = 1;
inline constexpr int kBreakStatus = 128 + SIGINT;

// The screen model. It writes, wraps and scrolls cells itself and hands the finished picture to
// the terminal only when it waits for a key, so a burst of drawing reaches the terminal at once.
class TextScreen {
 public:
  // The program name becomes the module name of the fatal message.
  TextScreen(Terminal& terminal, std::string programName);

  void clearWindow();
  void setColor(int foreground, int background);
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

  // Prompt, "? ", one edited line, line end; gives the parsed value of the line.
  std::string readLine(std::string_view prompt);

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
};

}  // namespace vanto
