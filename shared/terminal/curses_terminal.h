// The real terminal through ncurses: shows the screen image, reads keys, restores the tty.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "console/colour_plan.h"
#include "console/key_decoder.h"
#include "console/terminal.h"

namespace vanto {

// Takes over the terminal on stdin and stdout for the life of the object; only one may exist.
// Whatever way the process ends (exitProcess, replaceProcess, a fatal signal), the terminal is
// put back as it was found.
class CursesTerminal final : public Terminal {
 public:
  CursesTerminal();
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void present(const ScreenImage& image) override;
  Key readKey() override;
  void bell() override;
  TextEncoding textEncoding() const override { return encoding_; }
  void pauseAndDiscardTypeahead() override;
  int checkProgram(const std::string& path) override;
  int replaceProcess(const std::string& path) override;
  [[noreturn]] void exitProcess(int status) override;

 private:
  enum class Shown { Nothing, Image, TooSmallMessage };

  bool fits() const;
  void draw();
  void showTooSmall();
  void redrawAfterResize();
  void showCursor(CursorShape shape);
  // Takes the terminal up again after a program failed to start in this one's place.
  void resume();

  TextEncoding encoding_;  // the locale's, read once at start
  ScreenImage image_;
  Shown shown_ = Shown::Nothing;
  KeyDecoder decoder_;
  // Keys decoded and not yet given, in order: several may come in one read, and keys typed
  // while the window was too small to show the screen wait until it is shown.
  std::deque<Key> keys_;
  ColourPlan colourPlan_;
  std::string setCursorStyle_;              // terminfo Ss, or empty when the terminal has none
  std::optional<CursorShape> cursorShown_;  // what the terminal now shows; unknown at first
};

}  // namespace vanto
