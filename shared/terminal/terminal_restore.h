// Putting the terminal back as it was found, whatever way the process lets go of it: an ending
// or crash signal, another program put in its place, or the end.
#pragma once

#include <string>

namespace vanto {

// Notes the terminal's modes before curses changes them. Called once, before curses starts.
void saveShellModes();
// Works out, once curses knows the terminal, everything a signal handler must send to put it
// back, and from then on restores it on every ending or crash signal. cursorStyleReset is the
// terminal's way back to its own cursor shape, or null where it has none.
void restoreOnSignals(const char* cursorStyleReset);
// Stops restoring on signals: the signals act as they did before.
void stopRestoringOnSignals();

// The cursor shape was set by hand: put back at every release.
void noteCursorStyleChanged();
// Hands the terminal back for now (endwin, cursor shape reset); takeTerminalBack() resumes.
void releaseTerminal();
void takeTerminalBack();
// Whether the terminal is taken: between the start and a release, or after taking it back.
bool terminalTaken();

// Replaces this process by the program at path, the terminal and the signals handed back
// first. Returns only when that fails, with the errno; the signals are then restored on again,
// and the terminal is the caller's to take back.
int replaceThisProcess(const std::string& path);
// Ends the process with the terminal and the signals handed back.
[[noreturn]] void exitRestored(int status);

}  // namespace vanto
