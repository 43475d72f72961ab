// A typed text as Markdown shows it as it stands: the characters Markdown would take for
// formatting, and those that would start a list item, escaped.
#pragma once

#include <string>
#include <string_view>

namespace vanto {

std::string escaped(std::string_view text);

}  // namespace vanto
