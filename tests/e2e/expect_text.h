// Waiting for a text on a pane as a check: a test goes on with what the screen shows either way.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "tmux_session.h"

namespace vanto::e2e {

// The screen that showed the text; at the timeout the check fails, naming the text and showing
// the screen, and the screen then is given.
inline PaneScreen expectText(const TmuxSession& session, std::string_view text) {
  auto screen = session.waitForText(text);
  EXPECT_TRUE(screen) << "\"" << text << "\" did not come; " << session.failureScreen();
  return screen ? *screen : session.capture();
}

}  // namespace vanto::e2e
