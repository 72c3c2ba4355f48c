/*
 * Checks the in-memory key tree and its text form. Hives built with Create are written with
 * Serialize and read back with Parse, and damaged texts must come back as a ParseError with the
 * right line. Parse returns a variant, so a test asserts which alternative it holds before it
 * takes the value out. The damaged texts are rows of one table that drives a parameterised test.
 */
#include "platform/registry/Hive.h"

#include <gtest/gtest.h>

namespace {

using registry::Hive;
using registry::kMaxKeyDepth;
using registry::kMaxKeyPathLength;
using registry::kMaxLineLength;
using registry::kStoreSignature;

TEST(Hive, SerializeThenParseGivesTheSameHive) {
  Hive hive;
  auto& key = hive.Create("HKEY_LOCAL_MACHINE\\Software\\Odd \"Name\"\\Deep");
  key.values.push_back({"", std::string("default")});
  // A raw line break, quote or backslash would upset a format that keeps one value per line, so
  // name and data carry all of these to prove the escaping works both ways.
  key.values.push_back({"Quote\"Back\\slash", std::string("line\nbreak\ttab \"q\" \\")});
  key.values.push_back({"Count", registry::DWORD{0xDEADBEEF}});
  hive.Create("HKEY_CURRENT_USER\\Locked").readOnly = true;

  const auto parsed = Hive::Parse(hive.Serialize());
  // The message is evaluated only when the assertion fails, which is when the variant holds a
  // ParseError.
  ASSERT_TRUE(std::holds_alternative<Hive>(parsed)) << std::get<Hive::ParseError>(parsed).reason;
  EXPECT_EQ(std::get<Hive>(parsed), hive);
}

TEST(Hive, CreateAddsAncestorsAndKeepsTheirCase) {
  Hive hive;
  hive.Create("HKEY_LOCAL_MACHINE\\Software\\Classes");
  // Only CLSID is new here and takes the spelling given; the existing ancestors keep the spelling
  // of the first call.
  const auto& key = hive.Create("hkey_local_machine\\SOFTWARE\\classes\\CLSID");
  EXPECT_EQ(key.path, "HKEY_LOCAL_MACHINE\\Software\\Classes\\CLSID");
  EXPECT_TRUE(hive.Exists("HKEY_LOCAL_MACHINE\\software"));
  EXPECT_EQ(hive.Children("HKEY_LOCAL_MACHINE\\Software"),
            std::vector<std::string>{"HKEY_LOCAL_MACHINE\\Software\\Classes"});
}

TEST(Hive, ChildrenAreOnlyTheDirectOnesAndSkipLookalikeSiblings) {
  Hive hive;
  hive.Create("HKEY_CURRENT_USER\\A\\B\\C");
  hive.Create("HKEY_CURRENT_USER\\A\\b d");
  // This path starts with the same text as A but is a sibling. Matching on the prefix without the
  // separator would list it as a child and erase it with the tree.
  hive.Create("HKEY_CURRENT_USER\\A B");
  EXPECT_EQ(hive.Children("HKEY_CURRENT_USER\\A"),
            (std::vector<std::string>{"HKEY_CURRENT_USER\\A\\B", "HKEY_CURRENT_USER\\A\\b d"}));
  hive.EraseTree("HKEY_CURRENT_USER\\A");
  EXPECT_FALSE(hive.Exists("HKEY_CURRENT_USER\\A\\B\\C"));
  EXPECT_TRUE(hive.Exists("HKEY_CURRENT_USER\\A B"));
}

TEST(Hive, AcceptsCommentsBlankLinesCrLfAByteOrderMarkAndMissingAncestors) {
  // The text opens with the three bytes of the UTF-8 byte order mark. Key X has no header of its
  // own, so Parse has to add it as the ancestor of Y.
  const auto parsed = Hive::Parse(
      "\xEF\xBB\xBFTUNEBEACON-REGISTRY 1\r\n; a note\r\n\r\n[HKEY_CURRENT_USER\\X\\Y]\r\n\"V\"=dword:0000000a\r\n");
  ASSERT_TRUE(std::holds_alternative<Hive>(parsed));
  const auto& hive = std::get<Hive>(parsed);
  EXPECT_TRUE(hive.Exists("HKEY_CURRENT_USER\\X"));
  ASSERT_NE(hive.Find("HKEY_CURRENT_USER\\X\\Y"), nullptr);
  // Dword digits are hexadecimal: 0000000a is 10.
  EXPECT_EQ(hive.Find("HKEY_CURRENT_USER\\X\\Y")->values.at(0).data, (std::variant<std::string, registry::DWORD>(10u)));
}

// One damaged text and the line, counted from 1, that Parse must blame. The name becomes part of
// the test's name, so it must be unique and made of letters, digits or underscores.
struct Corrupt {
  const char* name;
  const char* text;
  int line;
};

// A key header n levels below HKEY_CURRENT_USER.
std::string DeepKey(size_t n) {
  std::string path = "[HKEY_CURRENT_USER";
  for (size_t i = 0; i < n; ++i) path += "\\k";
  return path + "]\n";
}

const std::string kTooDeep = std::string(kStoreSignature) + "\n" + DeepKey(kMaxKeyDepth) + DeepKey(kMaxKeyDepth + 1);
// As deep as a damaged store that once overflowed the stack.
const std::string kVeryDeep = std::string(kStoreSignature) + "\n" + DeepKey(60000);
// The last component alone uses up the whole length limit, so the root and the separator push the
// path over it.
const std::string kPathTooLong = std::string(kStoreSignature) + "\n[HKEY_CURRENT_USER\\" +
                                 std::string(kMaxKeyPathLength, 'n') + "]\n";
const std::string kLineTooLong = std::string(kStoreSignature) + "\n[HKEY_CURRENT_USER\\X]\n\"A\"=\"" +
                                 std::string(kMaxLineLength, 'v') + "\"\n";

// The deepest key a store may hold is created in one pass, ancestors and all.
TEST(Hive, TheDeepestKeyAllowedIsCreatedWithEveryAncestor) {
  Hive hive;
  std::string path = "HKEY_CURRENT_USER";
  // The root does not count towards the depth: kMaxKeyDepth levels fit below it.
  for (size_t i = 0; i < kMaxKeyDepth; ++i) path += "\\Level";
  ASSERT_TRUE(Hive::WithinBounds(path));
  EXPECT_FALSE(Hive::WithinBounds(path + "\\Level"));
  EXPECT_EQ(hive.Create(path).path, path);
  // Tree counts the starting key too: the first Level plus its kMaxKeyDepth - 1 descendants.
  EXPECT_EQ(hive.Tree("HKEY_CURRENT_USER\\Level").size(), kMaxKeyDepth);
  const auto parsed = Hive::Parse(hive.Serialize());
  ASSERT_TRUE(std::holds_alternative<Hive>(parsed));
  EXPECT_EQ(std::get<Hive>(parsed), hive);
}

class HiveCorrupt : public ::testing::TestWithParam<Corrupt> {};

TEST_P(HiveCorrupt, IsReportedWithItsLine) {
  const auto parsed = Hive::Parse(GetParam().text);
  ASSERT_TRUE(std::holds_alternative<Hive::ParseError>(parsed));
  EXPECT_EQ(std::get<Hive::ParseError>(parsed).line, GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Registry, HiveCorrupt,
    ::testing::Values(Corrupt{"noSignature", "[HKEY_CURRENT_USER\\X]\n", 1},
                      Corrupt{"binaryGarbage", "\x7f" "ELF\x01\x02", 1},
                      Corrupt{"valueBeforeKey", "TUNEBEACON-REGISTRY 1\n\"A\"=\"b\"\n", 2},
                      Corrupt{"unknownRoot", "TUNEBEACON-REGISTRY 1\n[HKEY_USERS\\X]\n", 2},
                      Corrupt{"emptyComponent", "TUNEBEACON-REGISTRY 1\n[HKEY_CURRENT_USER\\\\X]\n", 2},
                      Corrupt{"unclosedHeader", "TUNEBEACON-REGISTRY 1\n[HKEY_CURRENT_USER\\X\n", 2},
                      Corrupt{"shortDword", "TUNEBEACON-REGISTRY 1\n[HKEY_CURRENT_USER\\X]\n\"A\"=dword:1\n", 3},
                      Corrupt{"badEscape", "TUNEBEACON-REGISTRY 1\n[HKEY_CURRENT_USER\\X]\n\"A\"=\"\\q\"\n", 3},
                      Corrupt{"truncatedString", "TUNEBEACON-REGISTRY 1\n[HKEY_CURRENT_USER\\X]\n\"A\"=\"abc\n", 3},
                      Corrupt{"trailingText", "TUNEBEACON-REGISTRY 1\n[HKEY_CURRENT_USER\\X]\n\"A\"=\"a\" x\n", 3},
                      Corrupt{"duplicateValue",
                              "TUNEBEACON-REGISTRY 1\n[HKEY_CURRENT_USER\\X]\n\"A\"=\"1\"\n\"a\"=\"2\"\n", 4},
                      Corrupt{"tooDeep", kTooDeep.c_str(), 3},
                      Corrupt{"veryDeep", kVeryDeep.c_str(), 2},
                      Corrupt{"pathTooLong", kPathTooLong.c_str(), 2},
                      Corrupt{"lineTooLong", kLineTooLong.c_str(), 3}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
