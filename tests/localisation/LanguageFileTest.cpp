// The language file format and the language codes a stored choice may name.
#include <gtest/gtest.h>

#include "localisation/LanguageFile.h"

namespace {

TEST(LanguageFile, ReadsEveryLineKindAsTheFormatSays) {
  struct Case {
    const char* name;
    const char* content;
    LanguageTable table;
    // Left out, it expects no error. Only the duplicate key sets it: of a=1, b=2, a=3, c=4 the
    // table keeps the first two entries, so a stays 1 and c is not reached.
    bool stopped = false;
  } cases[] = {
      {"a second = belongs to the text", "a=b=c", {{"a", "b=c"}}},
      {"spaces are kept", "  key  =  text  ", {{"  key  ", "  text  "}}},
      {"a leading = is the empty key", "=rest of it", {{"", "rest of it"}}},
      {"comments, lines without = and empty lines add nothing", "# a=b\nno equals\n\nk=v", {{"k", "v"}}},
      {"\\n in a text is a line break", "two=one\\ntwo", {{"two", "one\ntwo"}}},
      {"a backslash before another letter stays", "path=a\\tb\\", {{"path", "a\\tb\\"}}},
      {"CRLF gives the same table as LF", "a=1\r\nb=2\r\n\r\nc=3", {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
      {"a lone CR inside a line stays", "a=1\r2", {{"a", "1\r2"}}},
      {"the last line needs no line end", "a=1\nb=2", {{"a", "1"}, {"b", "2"}}},
      {"an empty text", "empty=", {{"empty", ""}}},
      {"a duplicate key stops the reading there", "a=1\nb=2\na=3\nc=4", {{"a", "1"}, {"b", "2"}}, true},
      {"an empty file", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LanguageFile file = ParseLanguageFile(c.content);
    EXPECT_EQ(file.table, c.table);
    EXPECT_EQ(file.error.has_value(), c.stopped);
  }
}

TEST(LanguageFile, TheStopNamesTheLineAndTheKey) {
  const LanguageFile file = ParseLanguageFile("# head\nClose=Close\r\nOpen=Open\r\nClose=Shut");
  // Ends the test on an empty error, since the next line dereferences it.
  ASSERT_TRUE(file.error);
  EXPECT_EQ(*file.error, "line 4: the key \"Close\" is there twice");
}

TEST(LanguageFile, OnlyPlainCodesNameAFile) {
  for (const char* good : {"en", "ru", "pt-BR", "zh-Hant", "fil", "es-419"}) EXPECT_TRUE(IsLanguageCode(good)) << good;
  // Path pieces are refused because a code names a file. A part after the hyphen may be BR, 419 or
  // Hant, as above, but not one letter, and a space or line end beside a good code spoils it.
  for (const char* bad :
       {"", "e", "english", "../x", "en/", "/etc/passwd", "en-", "en-B", "en_GB", "e1", "en-BR-x", "..", "en\n", " en"})
    EXPECT_FALSE(IsLanguageCode(bad)) << bad;
}

}  // namespace
