#include <gtest/gtest.h>

#include "pagetestsupport.h"
#include "platform/text.h"

namespace {

// A text as an album stores it and as a multi-line box shows it.
struct TLineBreakRow {
  const char* name;
  QString stored, box;
};

}  // namespace

// What the title page's description box and the main window's caption box show of a stored
// text, and what they store of a typed one.
TEST(LineBreaks, convertBetweenStoredCrLfAndTheBoxesLf) {
  const TLineBreakRow rows[] = {
      {"nothing", "", ""},
      {"one line", "Sea", "Sea"},
      {"two lines", "Sea\r\nSand", "Sea\nSand"},
      {"a line break at the end", "Sea\r\n", "Sea\n"},
      {"an empty line between", "Sea\r\n\r\nSand", "Sea\n\nSand"},
      {"only line breaks", "\r\n\r\n", "\n\n"},
      {"text beyond the Basic Latin", "Caf\u00E9\r\n\u65E5\u672C", "Caf\u00E9\n\u65E5\u672C"},
  };
  for (const TLineBreakRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Str(CrLfToLf(row.stored)), Str(row.box));
    EXPECT_EQ(Str(LfToCrLf(row.box)), Str(row.stored));
  }
}

// Stored texts from older files or other programs may break lines otherwise; the box shows them as
// they are rather than guess, and storing what the box then holds changes nothing it did not show.
TEST(LineBreaks, leaveLoneBreaksOfAStoredTextAsTheyAre) {
  const TLineBreakRow rows[] = {
      {"a lone LF", "a\nb", "a\nb"},
      {"a lone CR", "a\rb", "a\rb"},
      {"CR CR LF: only the last pair is a line break", "a\r\r\nb", "a\r\nb"},
      {"LF CR: no pair", "a\n\rb", "a\n\rb"},
  };
  for (const TLineBreakRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Str(CrLfToLf(row.stored)), Str(row.box));
  }
  // Every LF is stored as CR LF, so a box's text comes back as it was.
  for (const QString& box :
       {QStringLiteral("a\nb"), QStringLiteral("\n"), QStringLiteral("a\n\nb\n")})
    EXPECT_EQ(Str(CrLfToLf(LfToCrLf(box))), Str(box));
}
