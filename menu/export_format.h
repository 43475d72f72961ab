// The stored items written out for other programs: Markdown to read, CSV by RFC 4180, and JSON,
// an array of one object per item with its kind, problem, run, time, marks and text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/session_store.h"

namespace vanto {

enum class ExportFormat { Markdown, Csv, Json };

std::optional<ExportFormat> exportFormatNamed(std::string_view name);

// The items in the format. Texts are the bytes typed; JSON, which must be UTF-8, gives a byte
// that is no part of a UTF-8 character as the character of its value.
std::string exportText(const std::vector<StoredItem>& items, ExportFormat format);

}  // namespace vanto
