#include "scripted_terminal.h"

namespace vanto::test_support {

namespace {

std::vector<Key> keysOf(std::string_view script) {
  auto keys = parseKeys(script);
  if (!keys) throw std::invalid_argument("bad key script: " + std::string(script));
  return *keys;
}

constexpr std::string_view kLocationStart = " in line ";

}  // namespace

std::string fatalErrorShown(const ScreenImage& image) {
  for (int row = 1; row <= kScreenRows; ++row) {
    std::string text = image.rowText(row);
    if (auto end = text.find(kLocationStart); end != std::string::npos) return text.substr(0, end);
  }
  return "(no fatal message)";
}

void ScriptedTerminal::type(std::string_view script) {
  for (Key key : keysOf(script)) keys_.push_back(key);
}

void ScriptedTerminal::typeAfterPause(std::string_view script) {
  for (Key key : keysOf(script)) afterPause_.push_back(key);
}

Key ScriptedTerminal::readKey() {
  // A real terminal would wait for ever; a test must end instead.
  if (keys_.empty()) throw KeysRanOut();
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void ScriptedTerminal::pauseAndDiscardTypeahead() {
  discarded_ += static_cast<int>(keys_.size());
  keys_ = std::move(afterPause_);
  afterPause_.clear();
}

int ScriptedTerminal::replaceProcess(const std::string& path) {
  if (execError_ != 0) return execError_;
  throw ProgramStarted{path};
}

}  // namespace vanto::test_support
