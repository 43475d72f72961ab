#include "export_format.h"

#include <array>
#include <cstdio>

#include "markdown_text.h"
#include "text/named_values.h"
#include "text/utf8.h"

namespace vanto {

namespace {

constexpr std::array<Named<ExportFormat>, 3> kFormatNames{{
    {ExportFormat::Markdown, "markdown"},
    {ExportFormat::Csv, "csv"},
    {ExportFormat::Json, "json"},
}};

constexpr std::string_view kCsvLineEnd = "\r\n";
constexpr std::string_view kCsvHeader =
    "kind,problem,run,time,practical,effective,removed,text,original";
// A CSV field in quotes when it holds one of these; its quotes doubled.
constexpr std::string_view kCsvSpecials = ",\"\r\n";

constexpr std::string_view kProblemHeading = "# Problem ";
constexpr std::string_view kRunHeading = "## Run ";
constexpr std::string_view kMenuHeading = "## Typed in the menu";

std::string csvField(std::string_view text) {
  if (text.find_first_of(kCsvSpecials) == std::string_view::npos) return std::string(text);
  std::string field = "\"";
  for (char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  return field + '"';
}

std::string jsonString(std::string_view text) {
  std::string out = "\"";
  while (!text.empty()) {
    auto c = static_cast<unsigned char>(text.front());
    std::optional<Utf8Character> decoded = c >= 0x80 ? decodeUtf8(text) : std::nullopt;
    if (decoded) {
      out += text.substr(0, decoded->length);
      text.remove_prefix(decoded->length);
      continue;
    }
    text.remove_prefix(1);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x80) {
      std::array<char, 8> escape{};
      std::snprintf(escape.data(), escape.size(), "\\u%04x", c);
      out += escape.data();
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + '"';
}

std::string marksNote(const StoredItem& item) {
  std::string note;
  if (item.flags.practical) note += "practical";
  if (item.flags.effective) note += note.empty() ? "effective" : ", effective";
  if (item.removed) note += note.empty() ? "removed" : ", removed";
  return note.empty() ? note : " (" + note + ")";
}

std::string markdownOf(const std::vector<StoredItem>& items) {
  std::string out;
  int problem = 0;
  RunId run = -1;
  for (const StoredItem& item : items) {
    if (item.problem != problem) {
      if (!out.empty()) out += '\n';
      out += std::string(kProblemHeading) + std::to_string(item.problem) + "\n";
      problem = item.problem;
      run = -1;
    }
    if (item.run != run) {
      out += '\n';
      out += item.run == 0
                 ? std::string(kMenuHeading)
                 : std::string(kRunHeading) + std::to_string(item.run) + ", " + escaped(item.time);
      out += "\n\n";
      run = item.run;
    }
    out += "- " + std::string(nameOf(item.kind)) + ": " + escaped(item.text) + marksNote(item);
    if (item.original) out += " (corrected from: " + escaped(*item.original) + ")";
    out += '\n';
  }
  return out;
}

std::string csvOf(const std::vector<StoredItem>& items) {
  std::string out(kCsvHeader);
  out += kCsvLineEnd;
  for (const StoredItem& item : items) {
    out += csvField(nameOf(item.kind)) + ',' + std::to_string(item.problem) + ',' +
           std::to_string(item.run) + ',' + csvField(item.time) + ',' +
           (item.flags.practical ? '1' : '0') + ',' + (item.flags.effective ? '1' : '0') + ',' +
           (item.removed ? '1' : '0') + ',' + csvField(item.text) + ',' +
           csvField(item.original.value_or(std::string{}));
    out += kCsvLineEnd;
  }
  return out;
}

std::string jsonOf(const std::vector<StoredItem>& items) {
  std::string out = "[";
  bool first = true;
  for (const StoredItem& item : items) {
    out += first ? "\n  {" : ",\n  {";
    first = false;
    out += "\"kind\": " + jsonString(nameOf(item.kind));
    out += ", \"problem\": " + std::to_string(item.problem);
    out += ", \"run\": " + std::to_string(item.run);
    out += ", \"time\": " + jsonString(item.time);
    out += ", \"marks\": [";
    if (item.flags.practical) out += "\"practical\"";
    if (item.flags.effective) out += item.flags.practical ? ", \"effective\"" : "\"effective\"";
    out += "], \"removed\": ";
    out += item.removed ? "true" : "false";
    out += ", \"text\": " + jsonString(item.text);
    if (item.original) out += ", \"original\": " + jsonString(*item.original);
    out += '}';
  }
  out += first ? "]\n" : "\n]\n";
  return out;
}

}  // namespace

std::optional<ExportFormat> exportFormatNamed(std::string_view name) {
  return valueOf(kFormatNames, name);
}

std::string exportText(const std::vector<StoredItem>& items, ExportFormat format) {
  switch (format) {
    case ExportFormat::Markdown:
      return markdownOf(items);
    case ExportFormat::Csv:
      return csvOf(items);
    case ExportFormat::Json:
      return jsonOf(items);
  }
  return {};
}

}  // namespace vanto
