#include "menu_commands.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "export_format.h"
#include "store/session_store.h"
#include "text/failure.h"
#include "text/time_stamp.h"

namespace vanto {

namespace {

constexpr std::string_view kProgram = "menu";
constexpr int kUsageStatus = 2;
constexpr int kFailureStatus = 1;
// The command lists every hit: the most SQLite's LIMIT takes.
constexpr std::size_t kEveryHit = std::numeric_limits<std::int64_t>::max();

constexpr std::string_view kSearchUsage = "Usage: vanto search [--session FOLDER] WORDS...";
constexpr std::string_view kExportUsage =
    "Usage: vanto export [--session FOLDER] [--format markdown|csv|json]\n"
    "                    [--problem N | --all] [--removed]";
constexpr std::string_view kHelpText =
    "Usage: vanto [--help | --version] [SESSION-FOLDER]\n"
    "       vanto search [--session FOLDER] WORDS...\n"
    "       vanto export [--session FOLDER] [--format markdown|csv|json]\n"
    "                    [--problem N | --all] [--removed]\n"
    "       vanto help\n"
    "\n"
    "Without a command, vanto opens the menu of the session folder. The commands\n"
    "read the session's store, even while a menu has it open, and need no terminal:\n"
    "  search   lists the ideas, choices, suggestions, statements and definitions\n"
    "           of all problems that hold all of the words (each word also as the\n"
    "           start of a longer one), newest first, with problem and time\n"
    "  export   writes the items of the current problem (--problem N: of problem N,\n"
    "           --all: of every problem) to standard output, as Markdown (the\n"
    "           default), CSV (RFC 4180) or JSON; --removed puts in the ideas\n"
    "           removed in the review\n"
    "  help     shows this\n"
    "A session folder named like a command is given as ./search, ./export or ./help.\n"
    "The manual: man vanto once installed; in a checkout, man ./docs/vanto.1.\n";

struct Options {
  std::filesystem::path session = ".";
  std::vector<std::string> rest;
};

// Reads --session FOLDER wherever it stands; the other arguments stay in their order.
std::optional<Options> optionsOf(int argc, char** argv, std::string_view usage) {
  Options options;
  for (int i = 2; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument == "--session") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s: --session needs a folder\n%s\n", kProgram.data(), usage.data());
        return std::nullopt;
      }
      options.session = argv[++i];
    } else {
      options.rest.emplace_back(argument);
    }
  }
  return options;
}

int usageError(const std::string& problem, std::string_view usage) {
  std::fprintf(stderr, "%s: %s\n%s\n", kProgram.data(), problem.c_str(), usage.data());
  return kUsageStatus;
}

SessionStore openStore(const std::filesystem::path& session) {
  return SessionStore(session / kStoreFile, false);
}

void print(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
}

int search(const Options& options) {
  std::string words;
  for (const std::string& word : options.rest) {
    if (word.starts_with("--")) return usageError("unknown option '" + word + "'", kSearchUsage);
    if (!words.empty()) words += ' ';
    words += word;
  }
  if (words.find_first_not_of(' ') == std::string::npos) {
    return usageError("no words to search for", kSearchUsage);
  }
  SessionStore store = openStore(options.session);
  std::string out;
  for (const StoredItem& hit : store.search(words, kEveryHit)) {
    out += "problem " + std::to_string(hit.problem) + "  " + readablePart(hit.time) + "  " +
           std::string(nameOf(hit.kind)) + ": " + hit.text + '\n';
  }
  print(out);
  return 0;
}

int exportItems(const Options& options) {
  ExportFormat format = ExportFormat::Markdown;
  std::optional<int> problem;
  bool all = false;
  bool removed = false;
  for (std::size_t i = 0; i < options.rest.size(); ++i) {
    const std::string& argument = options.rest[i];
    bool hasValue = i + 1 < options.rest.size();
    if (argument == "--format" && hasValue) {
      auto named = exportFormatNamed(options.rest[++i]);
      if (!named) return usageError("unknown format '" + options.rest[i] + "'", kExportUsage);
      format = *named;
    } else if (argument == "--problem" && hasValue) {
      const std::string& number = options.rest[++i];
      if (number.empty() || number.size() > 9 ||
          number.find_first_not_of("0123456789") != std::string::npos || std::stoi(number) == 0) {
        return usageError("no problem numbered '" + number + "'", kExportUsage);
      }
      problem = std::stoi(number);
    } else if (argument == "--all") {
      all = true;
    } else if (argument == "--removed") {
      removed = true;
    } else if (argument == "--format" || argument == "--problem") {
      return usageError(argument + " needs a value", kExportUsage);
    } else {
      return usageError((argument.starts_with('-') ? "unknown option '" : "unexpected argument '") +
                            argument + "'",
                        kExportUsage);
    }
  }
  if (all && problem) return usageError("--problem and --all exclude each other", kExportUsage);
  SessionStore store = openStore(options.session);
  int which = all ? 0 : problem.value_or(store.currentProblem());
  if (!all && !store.hasProblem(which)) {
    std::fprintf(stderr, "%s: the session has no problem %d\n", kProgram.data(), which);
    return kFailureStatus;
  }
  print(exportText(store.items(which, removed), format));
  return 0;
}

}  // namespace

std::optional<int> runMenuCommand(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  std::string_view command = argv[1];
  if (command != "search" && command != "export" && command != "help") return std::nullopt;
  if (command == "help") {
    print(kHelpText);
    return 0;
  }
  std::string_view usage = command == "search" ? kSearchUsage : kExportUsage;
  std::optional<Options> options = optionsOf(argc, argv, usage);
  if (!options) return kUsageStatus;
  try {
    return command == "search" ? search(*options) : exportItems(*options);
  } catch (const Failure& failure) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram.data(), failure.what(),
                 failure.concerns().c_str());
    return kFailureStatus;
  }
}

}  // namespace vanto
