// The whole of `restate`: introduction, the loop of statements and restatements, and the best
// definition handed on in `def` before the menu takes over.
#pragma once

#include <string>

#include "console/text_screen.h"
#include "files/program_log.h"
#include "words/random_source.h"
#include "words/word_store.h"

namespace vanto {

class RestatementFlow {
 public:
  // The flow seeds random at its start screen; words may draw from it or from any other source.
  RestatementFlow(TextScreen& screen, WordStore& words, SeededRandom& random);

  // Runs from the start screen until `menu` replaces this program; it has no other way out.
  [[noreturn]] void run();

 private:
  enum class State {
    StatementEntry,
    Restatement,
    RowTest,
    BestDefinitionReentry,
    KeyPrompt,
    Delete,
    Keep,
    FinalDefinition,
  };

  void showFirstPage();
  void showSecondPage();
  State enterStatement();
  State restate();
  State testRow() const;
  State reenterBestDefinition();
  State promptForKey();
  State deleteStatement();
  State keepStatement();
  [[noreturn]] void saveFinalDefinition();

  // Rows of the statement area are counted from the current statement's row.
  Position belowStatement(int rows, int column) const;

  TextScreen& screen_;
  WordStore& words_;
  SeededRandom& random_;

  int statementRow_ = 0;
  std::string eraser_;
  std::string seedText_;
  std::string phrase_;
  // What a keep leaves on the screen: "how to " and the phrase, or the re-entered definition.
  std::string shownStatement_;
  std::string finalDefinition_;
  ProgramLog log_;
};

}  // namespace vanto
