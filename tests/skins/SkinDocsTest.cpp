#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text/AsciiCase.h"
#include "skins/CSkinConfig.h"
#include "skins/CTooltipConfig.h"
#include "skins/SkinKeys.h"
#include "skins/SkinKinds.h"

// docs/skins.md states the skin format for authors; these tests hold its key
// tables, its kinds table and its limits to the tables the loaders read.
namespace {

std::vector<std::string> DocLines() {
  std::ifstream in(std::string(TB_SOURCE_DIR) + "/docs/skins.md");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::stringstream in(row.substr(1));
  for (std::string cell; std::getline(in, cell, '|');) {
    const std::size_t first = cell.find_first_not_of(' ');
    const std::size_t last = cell.find_last_not_of(' ');
    cells.push_back(first == std::string::npos ? std::string() : cell.substr(first, last - first + 1));
  }
  return cells;
}

std::string WithoutBackticks(std::string text) {
  std::erase(text, '`');
  return text;
}

// The names of a first cell such as "`Left`, `Top`".
std::vector<std::string> Names(const std::string& cell) {
  std::vector<std::string> names;
  std::stringstream in(WithoutBackticks(cell));
  for (std::string name; std::getline(in, name, ',');) {
    names.push_back(name.substr(name.find_first_not_of(' ')));
  }
  return names;
}

// The rows of the first table under the heading whose header starts with
// the given first column.
std::vector<std::vector<std::string>> TableUnder(const std::string& heading, const std::string& firstColumn) {
  const std::vector<std::string> lines = DocLines();
  std::size_t i = 0;
  while (i < lines.size() && lines[i] != heading) ++i;
  while (i < lines.size() && !lines[i].starts_with("| " + firstColumn + " |")) ++i;
  std::vector<std::vector<std::string>> rows;
  for (i += 2; i < lines.size() && lines[i].starts_with("|"); ++i) rows.push_back(Cells(lines[i]));
  return rows;
}

// What the docs say of one key: its type word, its default as shown.
struct DocKey {
  std::string type;
  std::string def;
};

std::map<std::string, DocKey, text::LessNoCase> DocKeys(const std::string& heading) {
  std::map<std::string, DocKey, text::LessNoCase> keys;
  for (const auto& row : TableUnder(heading, "Key")) {
    if (row.size() < 3) continue;
    const std::string type = row[1].substr(0, row[1].find(','));
    for (const std::string& name : Names(row[0])) {
      EXPECT_TRUE(keys.emplace(name, DocKey{type, WithoutBackticks(row[2])}).second) << heading << ": " << name;
    }
  }
  return keys;
}

// The default as the docs show it: "required", "empty" or "none" for no
// default, else the value as a skin writes it.
std::string ShownDefault(const tb::SkinKey& key) {
  if (key.required) return "required";
  if (!key.def.empty()) return std::string(key.def);
  return key.type == tb::SkinKeyType::kColour ? "none" : "empty";
}

struct DocumentedTable {
  std::string heading;
  tb::SkinKeyTable keys;
};

std::vector<DocumentedTable> DocumentedTables() {
  std::vector<DocumentedTable> tables{{"## Section [General]", tb::CSkinConfig::GeneralKeys()},
                                      {"## Section [TooltipConfig]", tb::CTooltipConfig::KeyTable()}};
  for (const tb::SkinKind& kind : tb::SkinKindsInDrawOrder()) {
    if (kind.keys) tables.push_back({"### " + std::string(kind.sectionName), kind.keys()});
  }
  return tables;
}

TEST(SkinDocs, EveryKeyTableIsDocumentedWithItsTypeAndDefault) {
  for (const DocumentedTable& table : DocumentedTables()) {
    auto documented = DocKeys(table.heading);
    EXPECT_FALSE(documented.empty()) << table.heading << " has no key table";
    for (const tb::SkinKey& key : table.keys) {
      const auto found = documented.find(std::string(key.name));
      if (found == documented.end()) {
        ADD_FAILURE() << table.heading << ": key " << key.name << " is not documented";
        continue;
      }
      EXPECT_EQ(found->second.type, tb::SkinKeyTypeWord(key.type)) << table.heading << ": " << key.name;
      EXPECT_EQ(found->second.def, ShownDefault(key)) << table.heading << ": " << key.name;
      documented.erase(found);
    }
    for (const auto& [name, doc] : documented) {
      ADD_FAILURE() << table.heading << ": documented key " << name << " is not read";
    }
  }
}

TEST(SkinDocs, TheKindsTableFollowsTheDrawingOrder) {
  const auto rows = TableUnder("## Section [Objects] and the object sections", "Order");
  ASSERT_EQ(rows.size(), tb::SkinKindsInDrawOrder().size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const tb::SkinKind& kind = tb::SkinKindsInDrawOrder()[i];
    EXPECT_EQ(rows[i][0], std::to_string(i + 1));
    EXPECT_EQ(WithoutBackticks(rows[i][1]), kind.countKey);
    EXPECT_EQ(WithoutBackticks(rows[i][2]), "[" + std::string(kind.sectionName) + " N]");
  }
}

// Every key with a range of its own is in the limits table with that range,
// in each table that has it, and so is the count limit of every kind.
TEST(SkinDocs, TheLimitsAreTheRangesTheReadersBringValuesInto) {
  std::map<std::string, std::string, text::LessNoCase> limits;
  std::string countLimit;
  for (const auto& row : TableUnder("## Section [Objects] and the object sections", "Keys")) {
    const std::string range = row[1].substr(0, row[1].find(" ("));
    if (row[0].starts_with("each count")) {
      countLimit = range;
      continue;
    }
    for (const std::string& name : Names(row[0].substr(0, row[0].find(" (")))) limits[name] = range;
  }
  for (const tb::SkinKind& kind : tb::SkinKindsInDrawOrder()) {
    EXPECT_EQ(countLimit, "0 to " + std::to_string(kind.maxCount)) << kind.countKey;
  }
  for (const DocumentedTable& table : DocumentedTables()) {
    for (const tb::SkinKey& key : table.keys) {
      const bool ranged = key.range.low != tb::kAnyInteger.low || key.range.high != tb::kAnyInteger.high;
      const auto found = limits.find(std::string(key.name));
      if (!ranged) {
        EXPECT_EQ(found, limits.end()) << table.heading << ": " << key.name << " has no range";
        continue;
      }
      ASSERT_NE(found, limits.end()) << table.heading << ": the range of " << key.name << " is not documented";
      EXPECT_EQ(found->second, std::to_string(key.range.low) + " to " + std::to_string(key.range.high))
          << table.heading << ": " << key.name;
    }
  }
}

}  // namespace
