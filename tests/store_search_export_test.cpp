#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "export_format.h"
#include "store/session_store.h"
#include "temp_dir.h"
#include "text/utf8.h"

namespace vanto {
namespace {

using test_support::TempDir;

// Two problems: an ideagen run in each, a definition typed in the menu in the first; one idea
// marked, one corrected, one removed.
class SearchExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store.makeProblem("2026-12-22 08:00:00");
    Transaction first(store.database());
    RunId run = store.addRun(1, "ideagen", "2026-12-22 09:00:00.000001");
    store.addItem(1, run, ItemKind::Suggestion, 0, "2026-12-22 09:00:00.000001", "mend the roof");
    store.addItem(1, run, ItemKind::Idea, 0, "2026-12-22 09:00:00.000001", "tar, \"thick\"");
    store.addItem(1, run, ItemKind::Idea, 1, "2026-12-22 09:00:00.000001", "roof tiles\r\nnew");
    store.addItem(1, run, ItemKind::Idea, 2, "2026-12-22 09:00:00.000001", "caf\xc3\xa9 roof \xff");
    first.commit();
    store.keepDefinition(1, "fix the roof", "2026-12-22 08:30:00");
    store.makeProblem("2026-12-22 10:00:00");
    Transaction second(store.database());
    RunId later = store.addRun(2, "ideagen", "2026-12-22 11:00:00.000001");
    store.addItem(2, later, ItemKind::Choice, 0, "2026-12-22 11:00:00.000001", "  roof garden");
    store.addItem(2, later, ItemKind::Idea, 0, "2026-12-22 11:00:00.000001", "cafe");
    second.commit();

    auto order = store.reviewOrder(1, false).entries;
    ASSERT_EQ(order.size(), 3u);
    store.toggle(order[0], Mark::Practical);
    store.toggle(order[0], Mark::Effective);
    ASSERT_TRUE(store.edit(order[0], "tar, \"thick\" and hot"));
    store.setRemoved(order[1], true);
  }
  std::vector<std::string> hitsFor(std::string_view words) {
    std::vector<std::string> texts;
    for (const StoredItem& hit : store.search(words, 100)) {
      texts.push_back(std::to_string(hit.problem) + " " + std::string(nameOf(hit.kind)) + " " +
                      hit.text);
    }
    return texts;
  }

  TempDir dir;
  SessionStore store{dir.path() / "store.sqlite", true};
};

TEST_F(SearchExportTest, SearchFindsEveryKindAcrossProblemsNewestFirst) {
  struct Case {
    const char* words;
    std::vector<std::string> hits;
  };
  const Case cases[] = {
      {"roof",
       {"2 choice   roof garden", "1 idea caf\xc3\xa9 roof \xff", "1 suggestion mend the roof",
        "1 definition fix the roof"}},
      {"ROOF mend", {"1 suggestion mend the roof"}},
      // Each word finds the words it begins, not those it ends or is inside.
      {"roo gard", {"2 choice   roof garden"}},
      {"men", {"1 suggestion mend the roof"}},
      {"oof", {}},
      // The corrected text is found, the typed one no longer; a removed idea is not found.
      {"hot", {"1 idea tar, \"thick\" and hot"}},
      {"tiles", {}},
      // Accents keep texts apart; quotes and FTS syntax in the words are only words.
      {"cafe", {"2 idea cafe"}},
      {"caf\xc3\xa9", {"1 idea caf\xc3\xa9 roof \xff"}},
      {"\"thick", {"1 idea tar, \"thick\" and hot"}},
      {"roof AND NOT", {}},
      {"garden OR zebra", {}},
      {"roof -garden", {"2 choice   roof garden"}},
      {"NEAR(roof garden)", {}},
      {"gar*", {"2 choice   roof garden"}},
      {"   ", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(hitsFor(c.words), c.hits);
  }
}

// RFC 4180: CR LF between records, a field in quotes when it holds a comma, a quote or a line end.
std::vector<std::vector<std::string>> parseCsv(std::string_view text) {
  std::vector<std::vector<std::string>> rows(1);
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      rows.back().push_back(std::move(field));
      field.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      rows.back().push_back(std::move(field));
      field.clear();
      rows.emplace_back();
      ++i;
    } else {
      field += c;
    }
  }
  EXPECT_TRUE(rows.back().empty() && field.empty()) << "the last record ends in CR LF";
  rows.pop_back();
  return rows;
}

TEST_F(SearchExportTest, CsvReadsBackAsTheItems) {
  auto rows = parseCsv(exportText(store.items(0, false), ExportFormat::Csv));
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"kind", "problem", "run", "time", "practical",
                                               "effective", "removed", "text", "original"}));
  EXPECT_EQ(rows[1], (std::vector<std::string>{"definition", "1", "0", "2026-12-22 08:30:00", "0",
                                               "0", "0", "fix the roof", ""}));
  EXPECT_EQ(rows[3],
            (std::vector<std::string>{"idea", "1", "1", "2026-12-22 09:00:00.000001", "1", "1", "0",
                                      "tar, \"thick\" and hot", "tar, \"thick\""}));
  EXPECT_EQ(rows[4][7], "caf\xc3\xa9 roof \xff");
  EXPECT_EQ(rows[5][7], "  roof garden");
  auto withRemoved = parseCsv(exportText(store.items(1, true), ExportFormat::Csv));
  ASSERT_EQ(withRemoved.size(), 6u);
  EXPECT_EQ(withRemoved[4][7], "roof tiles\r\nnew");
  EXPECT_EQ(withRemoved[4][6], "1");
}

// The records come in file by file, the log line by line; an export lists them as they happened.
TEST_F(SearchExportTest, ExportListsEachRunsItemsInTheOrderTheyHappened) {
  const int problem = store.makeProblem("2026-12-23 08:00:00");
  Transaction transaction(store.database());
  const std::string time = "2026-12-23 09:00:00.000001";
  RunId restate = store.addRun(problem, "restate", time);
  store.addItem(problem, restate, ItemKind::Statement, 0, time, "s1");
  store.addItem(problem, restate, ItemKind::Kept, 1, time, "k1");
  store.addItem(problem, restate, ItemKind::Statement, 2, time, "s2");
  const std::string later = "2026-12-23 10:00:00.000001";
  RunId ideagen = store.addRun(problem, "ideagen", later);
  store.addItem(problem, ideagen, ItemKind::FullChoice, 0, later, "whole c1");
  for (int c = 0; c < 5; ++c) {
    store.addItem(problem, ideagen, ItemKind::Choice, c, later, "c" + std::to_string(c + 1));
  }
  store.addItem(problem, ideagen, ItemKind::Idea, 0, later, "i1");
  store.addItem(problem, ideagen, ItemKind::Idea, 1, later, "i2");
  for (int s = 0; s < 7; ++s) {
    store.addItem(problem, ideagen, ItemKind::Suggestion, s, later, "y" + std::to_string(s + 1));
  }
  transaction.commit();

  // Four turns and the extra suggestion make a cycle; the second cycle ends early.
  const std::vector<std::string> happened{"s1", "k1", "s2", "whole c1", "y1", "c1",
                                          "y2", "c2", "y3", "c3",       "y4", "c4",
                                          "y5", "y6", "c5", "y7",       "i1", "i2"};
  std::vector<std::string> exported;
  for (const auto& row : parseCsv(exportText(store.items(problem, false), ExportFormat::Csv))) {
    exported.push_back(row[7]);
  }
  exported.erase(exported.begin());  // the header
  EXPECT_EQ(exported, happened);
}

// Just enough JSON to read the export back: objects, arrays, strings, integers and booleans.
struct Json {
  std::variant<std::string, std::int64_t, bool, std::vector<Json>, std::map<std::string, Json>> v;
};

class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}
  Json value() {
    skip();
    char c = text_.at(at_);
    if (c == '{') {
      std::map<std::string, Json> object;
      ++at_;
      for (skip(); text_.at(at_) != '}'; skip()) {
        std::string key = std::get<std::string>(value().v);
        skip();
        EXPECT_EQ(text_.at(at_++), ':');
        object[key] = value();
        skip();
        if (text_.at(at_) == ',') ++at_;
      }
      ++at_;
      return {object};
    }
    if (c == '[') {
      std::vector<Json> array;
      ++at_;
      for (skip(); text_.at(at_) != ']'; skip()) {
        array.push_back(value());
        skip();
        if (text_.at(at_) == ',') ++at_;
      }
      ++at_;
      return {array};
    }
    if (c == '"') return {string()};
    if (text_.substr(at_, 4) == "true") return at_ += 4, Json{true};
    if (text_.substr(at_, 5) == "false") return at_ += 5, Json{false};
    std::size_t end = text_.find_first_not_of("-0123456789", at_);
    std::int64_t number = std::stoll(std::string(text_.substr(at_, end - at_)));
    at_ = end;
    return {number};
  }
  bool atEnd() {
    skip();
    return at_ == text_.size();
  }

 private:
  void skip() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n')) ++at_;
  }
  std::string string() {
    std::string out;
    for (++at_; text_.at(at_) != '"'; ++at_) {
      char c = text_[at_];
      EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "a control character unescaped";
      if (c != '\\') {
        out += c;
        continue;
      }
      char escape = text_.at(++at_);
      if (escape == 'u') {
        appendUtf8(out, static_cast<char32_t>(
                            std::stoul(std::string(text_.substr(at_ + 1, 4)), nullptr, 16)));
        at_ += 4;
      } else {
        out += escape;
      }
    }
    ++at_;
    return out;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

TEST_F(SearchExportTest, JsonIsAnArrayOfOneObjectPerItem) {
  std::string text = exportText(store.items(1, false), ExportFormat::Json);
  JsonReader reader(text);
  auto items = std::get<std::vector<Json>>(reader.value().v);
  EXPECT_TRUE(reader.atEnd());
  ASSERT_EQ(items.size(), 4u);
  auto field = [&](std::size_t item, const std::string& name) {
    return std::get<std::map<std::string, Json>>(items[item].v).at(name).v;
  };
  EXPECT_EQ(std::get<std::string>(field(2, "kind")), "idea");
  EXPECT_EQ(std::get<std::int64_t>(field(2, "problem")), 1);
  EXPECT_EQ(std::get<std::int64_t>(field(2, "run")), 1);
  EXPECT_EQ(std::get<std::string>(field(2, "time")), "2026-12-22 09:00:00.000001");
  EXPECT_EQ(std::get<std::string>(field(2, "text")), "tar, \"thick\" and hot");
  EXPECT_EQ(std::get<std::string>(field(2, "original")), "tar, \"thick\"");
  auto marks = std::get<std::vector<Json>>(field(2, "marks"));
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(std::get<std::string>(marks[1].v), "effective");
  EXPECT_FALSE(std::get<bool>(field(2, "removed")));
  // A byte that is no part of a UTF-8 character comes out as the character of its value.
  EXPECT_EQ(std::get<std::string>(field(3, "text")), "caf\xc3\xa9 roof \xc3\xbf");
  EXPECT_EQ(exportText({}, ExportFormat::Json), "[]\n");
}

TEST_F(SearchExportTest, MarkdownListsEachProblemsRunsWithMarksAndCorrections) {
  std::string text = exportText(store.items(0, false), ExportFormat::Markdown);
  EXPECT_NE(text.find("# Problem 1\n\n## Typed in the menu\n\n- definition: fix the roof\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("- idea: tar, \"thick\" and hot (practical, effective) (corrected from: tar, "
                      "\"thick\")\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("# Problem 2\n"), std::string::npos);
  EXPECT_EQ(text.find("tiles"), std::string::npos) << "a removed idea is left out";
}

}  // namespace
}  // namespace vanto
