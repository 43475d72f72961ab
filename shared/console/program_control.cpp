#include <cstdlib>

#include "console/text_screen.h"

namespace vanto {

void TextScreen::startProgram(std::string_view name, SourceLocation where) {
  // The program is looked for in the current directory only, under its own name.
  std::string path = "./" + std::string(name);
  if (int error = terminal_.checkProgram(path); error != 0) {
    fatalError(errorFromErrno(error), where);
  }
  lineEnd();
  terminal_.present(image_);
  int error = terminal_.replaceProcess(path);
  fatalError(errorFromErrno(error), where);
}

void TextScreen::leave() {
  terminal_.exitProcess(0);
  std::abort();  // as in endAfterKey
}

}  // namespace vanto
