// The panel of eight random words with which the user answers a suggestion.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "console/text_screen.h"
#include "words/word_store.h"

namespace vanto {

inline constexpr std::size_t kPanelWords = 8;

// Blanks the entry rows 20 to 23 and leaves the cursor at row 24, column 1, in 15 on 1.
void clearPromptArea(TextScreen& screen);

// The number an entry starts with, in single precision, and 0 when it starts with none. Leading
// blanks are skipped; then come an optional sign, decimal digits with at most one point (".5" and
// "8." are numbers) and an optional exponent of e or E, an optional sign and digits. The number
// ends at the first character that does not fit, so "3rd" is 3, "1e1" is 10 and "1e" is 1.
// Nothing else counts as a number: "inf", "nan" and "0x10" (which is 0) are words. A number too
// large for single precision is infinite, one too small is 0.
float entryValue(std::string_view entry);

class WordPanel {
 public:
  WordPanel(TextScreen& screen, WordStore& store) : screen_(screen), store_(store) {}

  // Runs the panel until the user confirms, and gives the choice text. An entry whose value
  // names no panel word (above 8, negative or not whole) is refused like one above 8.
  std::string askChoice();

  const std::array<std::string, kPanelWords>& words() const { return words_; }

 private:
  void drawPanel();
  void pickWords();
  // The choice text of one round of entries, or nothing when a check refused them.
  std::optional<std::string> readChoice();

  TextScreen& screen_;
  WordStore& store_;
  std::array<std::string, kPanelWords> words_;
};

}  // namespace vanto
