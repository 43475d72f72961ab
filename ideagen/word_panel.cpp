#include "word_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "console/key.h"
#include "ideagen_colours.h"
#include "kit/screen_pieces.h"

namespace vanto {

namespace {

// 120 characters: the first 80 fill row 9, the rest ends in column 40 of row 10, where the
// highlighted phrase takes over.
constexpr std::string_view kInvitation =
    " Select upto three problem-related words (enter numbers) OR enter your own words OR leave "
    "blank (just press RETURN ) OR ";
constexpr std::string_view kOwnIdeaPhrase = "ENTER ONE IDEA OF YOUR OWN";
constexpr std::string_view kFirstPrompt = " (i)  ";
constexpr std::string_view kSecondPrompt = " (ii) ";
constexpr std::string_view kThirdPrompt = " (iii)";
constexpr std::string_view kAreYouSure = "                      are you sure ? y/n.";
constexpr std::string_view kValueTryAgain = "           Try again ";
constexpr std::string_view kZeroTryAgain = "               Try again ";
constexpr std::string_view kRejectedTryAgain = "                        Try again ";
constexpr std::string_view kNumberEnd = ". ";
constexpr std::string_view kNoChoice = "0";
constexpr Key kReject = Key::of('n');
constexpr char kOwnIdeaMark = ' ';
constexpr char kWordSeparator = ' ';

constexpr Position kInvitationAt{9, 1};
constexpr Position kOwnIdeaPhraseAt{10, 41};
constexpr int kBoxFirstRow = 11;
constexpr int kBoxColumn = 5;
constexpr std::size_t kBoxWidth = 60;
constexpr int kWordColumn = 15;
constexpr int kTryAgainRow = 19;
constexpr Position kValueTryAgainAt{kTryAgainRow, 12};
constexpr Position kZeroTryAgainAt{kTryAgainRow, 1};
constexpr Position kRejectedTryAgainAt{kTryAgainRow, 1};
constexpr Position kFirstEntryAt{20, 12};
constexpr Position kSecondEntryAt{21, 12};
constexpr Position kThirdEntryAt{22, 12};
constexpr Position kChoiceAt{20, 12};
constexpr Position kPromptAreaAt{20, 1};
// Each run of blanks fills one row and the first 70 columns of the next.
constexpr std::size_t kPromptAreaBlanks = 150;
constexpr int kPromptAreaRuns = 2;

struct PanelSource {
  std::size_t position;  // from 1
  SubList subList;
};

// In the order of drawing: it decides which random number goes to which position, and so
// reproduces a panel from a given seed.
constexpr std::array kPanelSources{
    PanelSource{6, SubList::Verbs1},      PanelSource{7, SubList::Verbs2},
    PanelSource{8, SubList::Verbs3},      PanelSource{1, SubList::Nouns1},
    PanelSource{2, SubList::Nouns2},      PanelSource{3, SubList::Nouns3},
    PanelSource{4, SubList::Adjectives1}, PanelSource{5, SubList::Adjectives2},
};

constexpr std::size_t kEntries = 3;
constexpr float kLastWordNumber = static_cast<float>(kPanelWords);

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The length of the decimal number at the start of text: digits with at most one point, then an
// exponent only when digits follow its e or E and optional sign.
std::size_t decimalLength(std::string_view text) {
  std::size_t length = 0;
  auto digits = [&text](std::size_t from) {
    while (from < text.size() && isDigit(text[from])) ++from;
    return from;
  };
  length = digits(0);
  if (length < text.size() && text[length] == '.') length = digits(length + 1);
  if (length < text.size() && (text[length] == 'e' || text[length] == 'E')) {
    std::size_t exponent = length + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    std::size_t end = digits(exponent);
    if (end > exponent) length = end;
  }
  return length;
}

enum class Verdict { Word, OwnWord, OutOfRange, Zero };

// What an entry stands for. A value that names no panel word (above 8, negative or not whole)
// is out of range; only the entry "0" itself counts as a choice of nothing.
Verdict verdictOn(std::string_view entry) {
  float value = entryValue(entry);
  if (value > kLastWordNumber || value < 0 || value != std::floor(value)) {
    return Verdict::OutOfRange;
  }
  if (value != 0) return Verdict::Word;
  return entry == kNoChoice ? Verdict::Zero : Verdict::OwnWord;
}

// Row 19 is never blanked here: a shorter message leaves the tail of a longer one in view.
void showTryAgain(TextScreen& screen, Position at, std::string_view message) {
  clearPromptArea(screen);
  screen.moveCursor(at);
  screen.writeLine(message);
}

}  // namespace

float entryValue(std::string_view entry) {
  std::size_t start = entry.find_first_not_of(' ');
  if (start == std::string_view::npos) return 0;
  std::string_view number = entry.substr(start);
  bool negative = number.front() == '-';
  if (negative || number.front() == '+') number.remove_prefix(1);
  bool startsNumber =
      !number.empty() &&
      (isDigit(number[0]) || (number[0] == '.' && number.size() > 1 && isDigit(number[1])));
  if (!startsNumber) return 0;
  // strtof rounds to single precision as the entry's value must be, gives infinity for a number
  // too large and 0 for one too small; cut to the decimal part, it reads no hex, inf or nan.
  const std::string decimal(number.substr(0, decimalLength(number)));
  float value = std::strtof(decimal.c_str(), nullptr);
  return negative ? -value : value;
}

void clearPromptArea(TextScreen& screen) {
  const std::string blanks(kPromptAreaBlanks, ' ');
  screen.setColours(kScreenColours);
  screen.moveCursor(kPromptAreaAt);
  for (int run = 0; run < kPromptAreaRuns; ++run) screen.writeLine(blanks);
}

std::string WordPanel::askChoice() {
  drawPanel();
  for (;;) {
    std::optional<std::string> choice = readChoice();
    if (!choice) continue;
    // Below the entry or the composition, wherever that text ended.
    screen_.writeLine(kAreYouSure);
    if (screen_.waitKey() == kReject) {
      showTryAgain(screen_, kRejectedTryAgainAt, kRejectedTryAgain);
      continue;
    }
    return *choice;
  }
}

void WordPanel::drawPanel() {
  screen_.setColours(kScreenColours);
  screen_.moveCursor(kInvitationAt);
  screen_.write(kInvitation);
  screen_.setColours(kOwnIdeaColours);
  screen_.moveCursor(kOwnIdeaPhraseAt);
  screen_.writeLine(kOwnIdeaPhrase);

  screen_.setColours(kWordBoxColours);
  const std::string boxRow(kBoxWidth, ' ');
  for (std::size_t k = 0; k < kPanelWords; ++k) {
    screen_.moveCursor({kBoxFirstRow + static_cast<int>(k), kBoxColumn});
    screen_.writeLine(boxRow);
  }
  pickWords();
  screen_.beep();
  for (std::size_t k = 0; k < kPanelWords; ++k) {
    screen_.moveCursor({kBoxFirstRow + static_cast<int>(k), kWordColumn});
    screen_.writeLine(std::to_string(k + 1) + std::string(kNumberEnd) + words_[k]);
  }
  screen_.setColours(kScreenColours);
}

std::optional<std::string> WordPanel::readChoice() {
  screen_.moveCursor(kFirstEntryAt);
  std::string first = screen_.readLine(kFirstPrompt);
  // One idea of the user's own is taken as typed: no number in it is looked at.
  if (first.find(kOwnIdeaMark) != std::string::npos) return first;
  screen_.moveCursor(kSecondEntryAt);
  std::string second = screen_.readLine(kSecondPrompt);
  screen_.moveCursor(kThirdEntryAt);
  std::string third = screen_.readLine(kThirdPrompt);

  const std::array<const std::string*, kEntries> entries{&first, &second, &third};
  std::array<Verdict, kEntries> verdicts;
  for (std::size_t i = 0; i < kEntries; ++i) verdicts[i] = verdictOn(*entries[i]);
  auto any = [&verdicts](Verdict wanted) {
    return std::find(verdicts.begin(), verdicts.end(), wanted) != verdicts.end();
  };
  // The value check comes first: with one entry out of range and another "0", the message is
  // that of the value check.
  if (any(Verdict::OutOfRange)) {
    showTryAgain(screen_, kValueTryAgainAt, kValueTryAgain);
    return std::nullopt;
  }
  if (any(Verdict::Zero)) {
    showTryAgain(screen_, kZeroTryAgainAt, kZeroTryAgain);
    return std::nullopt;
  }

  clearPromptArea(screen_);
  std::string choice;
  for (std::size_t i = 0; i < kEntries; ++i) {
    // Both separators stay, also around an empty word, so that every position keeps its place.
    if (i > 0) choice += kWordSeparator;
    choice += verdicts[i] == Verdict::Word
                  ? words_[static_cast<std::size_t>(entryValue(*entries[i])) - 1]
                  : *entries[i];
  }
  screen_.moveCursor(kChoiceAt);
  screen_.writeLine(choice);
  return choice;
}

void WordPanel::pickWords() {
  for (const PanelSource& source : kPanelSources) {
    words_[source.position - 1] = std::string(store_.pickAtRandom(source.subList));
  }
}

}  // namespace vanto
