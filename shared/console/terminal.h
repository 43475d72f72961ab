// The one thing the programs need of a real terminal: show a screen, give keys, end or hand over.
#pragma once

#include <string>

#include "console/key.h"
#include "console/screen_image.h"
#include "text/text_encoding.h"

namespace vanto {

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Brings the terminal up to date with the image; only what changed need be sent.
  virtual void present(const ScreenImage& image) = 0;
  // The next key typed; blocks until one comes, using no CPU meanwhile.
  virtual Key readKey() = 0;
  virtual void bell() = 0;
  // How the terminal encodes the characters it shows and sends, fixed for the process's life.
  // A terminal that says nothing handles single bytes only.
  virtual TextEncoding textEncoding() const { return TextEncoding::Bytes; }
  // The short pause of the fatal stop, after which keys typed ahead are thrown away.
  virtual void pauseAndDiscardTypeahead() = 0;
  // Whether the program at path can be opened for reading: 0, or the errno opening it gives.
  // Asked before the terminal is handed over, so a missing program is reported on this screen.
  virtual int checkProgram(const std::string& path) = 0;
  // Puts the terminal back as it was and replaces this process by the program at path.
  // Returns only when that fails, with the errno; the terminal is then taken up again.
  virtual int replaceProcess(const std::string& path) = 0;
  // Puts the terminal back as it was and ends the process.
  [[noreturn]] virtual void exitProcess(int status) = 0;
};

}  // namespace vanto
