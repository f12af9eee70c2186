/*
 * Table-driven tests of the text helpers ReplaceAll, ColorToHex, SpliceLines and EscapeHTML. Each
 * row's name goes to SCOPED_TRACE, so a failure names the case, and the values are compared
 * through Str.
 */
#include <gtest/gtest.h>

#include "generator/texthelpers.h"
#include "pagetestsupport.h"

TEST(ReplaceAll, replacesEachOccurrenceOnceFromLeftToRight) {
  struct Row {
    const char* name;
    QString text, pattern, replacement, expected;
  };
  // Scanning resumes after each replacement, so inserted text is never searched again. In "aaa"
  // the leftmost "aa" is taken, and the single "a" left over cannot match, giving "ba". An empty
  // pattern leaves the text as it is.
  const Row rows[] = {
      {"replacement is not searched again", "a[X]b", "[X]", "[X][X]", "a[X][X]b"},
      {"adjacent occurrences", "[X][X]", "[X]", "1", "11"},
      {"at both ends", "ab-ab", "ab", "c", "c-c"},
      {"overlapping candidates taken left first", "aaa", "aa", "b", "ba"},
      {"case-sensitive", "Ab ab", "ab", "x", "Ab x"},
      {"no occurrence", "text", "zz", "y", "text"},
      {"empty pattern replaces nothing", "text", "", "y", "text"},
      {"empty replacement removes", "a--b", "-", "", "ab"},
      {"empty text", "", "a", "b", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Str(ReplaceAll(row.text, row.pattern, row.replacement)), Str(row.expected));
  }
}

TEST(ColorToHex, writesRedGreenBlueInUpperCaseAndIgnoresTheHighestByte) {
  struct Row {
    const char* name;
    std::uint32_t value;
    const char* expected;
  };
  // The lowest byte is red, the next green and the third blue, so 0x80FF00 gives "#00FF80"; the
  // top byte never shows, and 0xAB345678 still gives "#785634".
  const Row rows[] = {
      {"red", 0x0000FF, "#FF0000"},
      {"blue (default link colour)", 0xFF0000, "#0000FF"},
      {"green and some blue", 0x80FF00, "#00FF80"},
      {"white", 0xFFFFFF, "#FFFFFF"},
      {"black", 0x000000, "#000000"},
      {"highest byte clear", 0x00345678, "#785634"},
      {"highest byte set", 0xAB345678, "#785634"},
      {"highest byte all ones", 0xFF345678, "#785634"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Str(ColorToHex(static_cast<TColor>(row.value))), row.expected);
  }
}

TEST(SpliceLines, replacesOneLineByTheBlockInItsOrder) {
  struct Row {
    const char* name;
    int k;
    QStringList block, expected;
  };
  const QStringList lines{"a", "b", "c"};
  // Line k is removed and the block goes in at its place in order; an empty block only removes it,
  // so three lines become two.
  const Row rows[] = {
      {"middle", 1, {"x", "y"}, {"a", "x", "y", "c"}},
      {"first", 0, {"x"}, {"x", "b", "c"}},
      {"last", 2, {"x", "y"}, {"a", "b", "x", "y"}},
      {"empty block shortens by one", 1, {}, {"a", "c"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QStringList result = lines;
    SpliceLines(result, row.k, row.block);
    EXPECT_EQ(Str(result), Str(row.expected));
  }
}

TEST(SpliceLines, keepsUpperPositionsValidWhenWorkingBottomUp) {
  QStringList lines{"top", "M1", "middle", "M2", "end"};
  SpliceLines(lines, 3, {"b1", "b2", "b3"});
  SpliceLines(lines, 1, {});
  EXPECT_EQ(Str(lines), Str(QStringList{"top", "middle", "b1", "b2", "b3", "end"}));
}

TEST(EscapeHTML, writesTheFourSpecialCharactersAsEntities) {
  struct Row {
    const char* name;
    QString text, expected;
  };
  // Only <, >, " and & change, and & is escaped even when it already starts an entity. Apostrophes
  // and non-ASCII text, including surrogate pairs, pass through unchanged.
  const Row rows[] = {
      {"all four", R"(<a href="x">&</a>)", "&lt;a href=&quot;x&quot;&gt;&amp;&lt;/a&gt;"},
      {"an entity is escaped again", "&lt;", "&amp;lt;"},
      {"apostrophe stays", "it's", "it's"},
      {"non-ASCII stays", QString::fromUtf16(u"\u00E9t\u00E9 \U0001F600"),
       QString::fromUtf16(u"\u00E9t\u00E9 \U0001F600")},
      {"empty", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Str(EscapeHTML(row.text)), Str(row.expected));
  }
}
