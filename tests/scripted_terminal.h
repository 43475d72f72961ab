// A terminal for tests: replays scripted keys and records what a real one would have shown.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminal.h"

namespace vanto::testing {

// How a scripted run ended; thrown out of the flow so the test can look at the result.
struct ProgramStarted {
  std::string path;
};
struct ProgramExited {
  int status;
};
struct KeysRanOut : std::runtime_error {
  KeysRanOut() : std::runtime_error("the scripted keys ran out") {}
};

class ScriptedTerminal : public Terminal {
 public:
  // Keys as parseKeys reads them: "abc{Left}{Enter}".
  void type(std::string_view script);
  void type(Key key) { keys_.push_back(key); }
  // Keys that come only after the pause of the fatal stop, which discards whatever is queued.
  void typeAfterPause(std::string_view script);
  // Every program counts as there and readable unless this says what opening it gives.
  void failCheckWith(int error) { checkError_ = error; }
  // Lets startProgram's exec fail with this errno instead of ending the run.
  void failExecWith(int error) { execError_ = error; }
  // As a terminal in a UTF-8 locale, instead of the single bytes of the C locale.
  void speakUtf8() { encoding_ = TextEncoding::Utf8; }

  void present(const ScreenImage& image) override { shown_ = image; }
  Key readKey() override;
  void bell() override { ++bells_; }
  TextEncoding textEncoding() const override { return encoding_; }
  void pauseAndDiscardTypeahead() override;
  int checkProgram(const std::string&) override { return checkError_; }
  int replaceProcess(const std::string& path) override;
  [[noreturn]] void exitProcess(int status) override { throw ProgramExited{status}; }

  const ScreenImage& shown() const { return shown_; }
  std::string row(int row) const { return shown_.rowText(row); }
  int bells() const { return bells_; }
  std::size_t keysLeft() const { return keys_.size(); }
  int discardedKeys() const { return discarded_; }

 private:
  std::deque<Key> keys_;
  std::deque<Key> afterPause_;
  ScreenImage shown_;
  int bells_ = 0;
  int discarded_ = 0;
  int checkError_ = 0;
  int execError_ = 0;
  TextEncoding encoding_ = TextEncoding::Bytes;
};

// The error text of the fatal message on the screen: its row up to " in line ", or
// "(no fatal message)" when no row holds one.
std::string fatalErrorShown(const ScreenImage& image);
inline std::string fatalErrorShown(const ScriptedTerminal& terminal) {
  return fatalErrorShown(terminal.shown());
}

}  // namespace vanto::testing
