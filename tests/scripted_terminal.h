// A terminal for tests: replays scripted keys and records what a real one would have shown.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminal.h"
#include "text/failure.h"

namespace vanto::test_support {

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

// Runs a program, a flow or a single operation on the scripted terminal to its end and says how
// it ended, as a test compares it: "returned", "started ./menu", "exited 1", "waiting" (for a key
// the script lacks), or "failed Disk full" (a failure that no main caught).
template <typename Run>
std::string outcomeOf(Run&& run) {
  try {
    run();
  } catch (const ProgramStarted& started) {
    return "started " + started.path;
  } catch (const ProgramExited& exited) {
    return "exited " + std::to_string(exited.status);
  } catch (const KeysRanOut&) {
    return "waiting";
  } catch (const Failure& failure) {
    return "failed " + std::string(errorText(failure.code()));
  }
  return "returned";
}

}  // namespace vanto::test_support
