/*
 * Checks how ranges hand out Characters objects over a stretch of a cell's text, and the Font each
 * one carries, through the automation Variant interface. Stretch positions are 1-based, counted in
 * UTF-16 units and clamped to the text, and a number's stretch is taken from its shown text.
 * Writes split a cell's runs where a stretch begins and ends and join them again, and a run whose
 * font equals the cell font is dropped. Tests therefore check both the Variant reads and the runs
 * the sheet stores. The last test calls the run editing functions directly on a Cell.
 */
#include <gtest/gtest.h>

#include "platform/text.h"
#include "sheet_fixture.h"

namespace gw::sheet {
namespace {

// Only the vertical position differs from a default Font, so a piece made with it differs from the
// cell font in that one property alone.
Font subscript() {
  return Font{.position = VerticalPosition::Subscript};
}
Font superscript() {
  return Font{.position = VerticalPosition::Superscript};
}

class Characters : public SheetTest {
 protected:
  Variant b2() { return range("B2"); }
  // Start is 1-based, so fontOf(2, 1) is the second character of B2; each call asks B2 afresh.
  Variant fontOf(int start, int length) {
    return b2().get("Characters", {start, length}).get("Font");
  }
  // The vertical position of each character: '-' baseline, '^' superscript, '_' subscript.
  std::string positions(CellRef ref) {
    std::string out;
    for (const RichTextPiece& piece : sheet->richText(ref)) {
      char mark = piece.font.position == VerticalPosition::Superscript ? '^'
                  : piece.font.position == VerticalPosition::Subscript ? '_'
                                                                       : '-';
      // piece.text.size() counts UTF-16 units, so a surrogate pair adds two marks and each string
      // compares a whole cell at once.
      out += std::string(piece.text.size(), mark);
    }
    return out;
  }
};

TEST_F(Characters, ReadsTheFontOfSingleCharacters) {
  sheet->setRichText({2, 2}, {{u"H", {}}, {u"2", subscript()}, {u"O", {}}});
  EXPECT_FALSE(fontOf(1, 1).get("Subscript").toBool());
  EXPECT_TRUE(fontOf(2, 1).get("Subscript").toBool());
  EXPECT_FALSE(fontOf(2, 1).get("Superscript").toBool());
  EXPECT_FALSE(fontOf(3, 1).get("Subscript").toBool());
  EXPECT_TRUE(fontOf(1, 3).get("Subscript").isEmpty()) << "mixed characters read as Null";
  // The cell's own Font sees the same mix of runs, not only the cell font.
  EXPECT_TRUE(b2().get("Font").get("Subscript").isEmpty());
  EXPECT_FALSE(fontOf(1, 3).get("Superscript").toBool()) << "shared by all three";
  // Characters without arguments covers the whole text.
  EXPECT_EQ(b2().get("Characters").get("Text").toUtf8(), "H2O");
  EXPECT_EQ(b2().get("Characters").get("Count").toInt32(), 3);
}

TEST_F(Characters, WritesSplitAndRejoinRuns) {
  range("B2").put("Value", Variant("H2O"));
  // Writing subscript on character 2 cuts the text into three runs: before the stretch, the
  // stretch, and after it.
  fontOf(2, 1).put("Subscript", Variant(true));
  EXPECT_EQ(positions({2, 2}), "-_-");
  EXPECT_EQ(sheet->findCell({2, 2})->runs.size(), 3u);

  fontOf(2, 1).put("Superscript", Variant(true));  // superscript clears subscript
  EXPECT_EQ(positions({2, 2}), "-^-");
  // Only Subscript is written over all three, so the superscript on '2' survives.
  fontOf(1, 3).put("Subscript", Variant(false));  // clearing subscript leaves superscript alone
  EXPECT_EQ(positions({2, 2}), "-^-");
  fontOf(2, 1).put("Superscript", Variant(false));
  EXPECT_EQ(positions({2, 2}), "---");
  EXPECT_TRUE(sheet->findCell({2, 2})->runs.empty()) << "runs equal to the cell font go away";
}

TEST_F(Characters, SizeAndUnderlineOverAStretch) {
  range("B2").put("Value", Variant("m2 area"));
  // One Characters object is kept and reused for three writes and for the rejected writes below.
  Variant two = fontOf(2, 1);
  two.put("Superscript", Variant(true));
  two.put("Size", Variant(8.0));
  two.put("Underline", Variant(std::int32_t{xlUnderlineStyleDouble}));
  EXPECT_EQ(fontOf(2, 1).get("Size").toDouble(), 8.0);
  EXPECT_EQ(fontOf(1, 1).get("Size").toDouble(), 11.0);
  // Characters 1..2 mix size 11 and size 8, so Size has no single value.
  EXPECT_TRUE(fontOf(1, 2).get("Size").isEmpty());
  EXPECT_EQ(fontOf(2, 1).get("Underline").toInt32(), xlUnderlineStyleDouble);
  // Characters 3..7 are " area", which was never underlined.
  EXPECT_EQ(fontOf(3, 5).get("Underline").toInt32(), xlUnderlineStyleNone);
  // Writing true to Underline reads back as the single style.
  fontOf(3, 5).put("Underline", Variant(true));
  EXPECT_EQ(fontOf(3, 5).get("Underline").toInt32(), xlUnderlineStyleSingle);
  // The rejected writes throw; the checks below still find '2' at size 8.
  EXPECT_THROW(two.put("Underline", Variant(std::int32_t{3})), AutomationError);
  EXPECT_THROW(two.put("Size", Variant(0.5)), AutomationError);
  EXPECT_THROW(two.put("Size", Variant(410.0)), AutomationError);

  // Expected pieces: 'm' at the defaults, '2' with its own size, and " area" carrying the single
  // underline written above.
  auto pieces = sheet->richText({2, 2});
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].text, u"m");
  EXPECT_EQ(pieces[1].text, u"2");
  EXPECT_EQ(pieces[1].font.size, 8.0);
  EXPECT_EQ(pieces[2].text, u" area");
  EXPECT_EQ(pieces[2].font.underline, xlUnderlineStyleSingle);
}

TEST_F(Characters, NamedStartAndLength) {
  range("B2").put("Value", Variant("abcdef"));
  // Start 3 with Length 2 covers "cd".
  Variant cd = b2().get("Characters", {named("Start", 3), named("Length", 2)});
  EXPECT_EQ(cd.get("Text").toUtf8(), "cd");
  // Without Length the stretch runs to the end of the text.
  Variant tail = b2().get("Characters", {named("Start", 4)});
  EXPECT_EQ(tail.get("Text").toUtf8(), "def");
  // Without Start the stretch begins at character 1.
  Variant head = b2().get("Characters", {named("Length", 2)});
  EXPECT_EQ(head.get("Text").toUtf8(), "ab");
  // The order of named arguments does not matter.
  Variant reversed = b2().get("Characters", {named("Length", 1), named("Start", 6)});
  EXPECT_EQ(reversed.get("Text").toUtf8(), "f");
  // The Font of the held "cd" edits characters 3 and 4 only.
  cd.get("Font").put("Superscript", Variant(true));
  EXPECT_EQ(positions({2, 2}), "--^^--");
}

// One range hands out its characters and their fonts again once the caller has let go of
// them: each must then cover what the new call asked for, and one still held must keep its own.
TEST_F(Characters, ObjectsAskedOfOneRangeInTurnCoverWhatEachCallAsked) {
  // Each character has a different vertical position, so a font handed out for the wrong stretch
  // would show up.
  sheet->setRichText({2, 2}, {{u"H", {}}, {u"2", subscript()}, {u"O", superscript()}});
  Variant cell = b2();
  const char* expectedText[] = {"H", "2", "O"};
  const bool expectedSubscript[] = {false, true, false};
  // The second round asks for the same stretches after the first round's objects are released, so
  // any reused object must take the new start and length.
  for (int round = 0; round < 2; ++round) {
    for (int k = 1; k <= 3; ++k) {
      auto i = static_cast<std::size_t>(k - 1);
      EXPECT_EQ(cell.get("Characters", {k, 1}).get("Font").get("Subscript").toBool(),
                expectedSubscript[i])
          << k;
      EXPECT_EQ(cell.get("Characters", {k, 1}).get("Text").toUtf8(), expectedText[i]) << k;
    }
  }
  EXPECT_EQ(cell.get("Characters").get("Text").toUtf8(), "H2O") << "to the end again";

  // These objects are held at once, so handing out later ones must not move earlier ones.
  Variant second = cell.get("Characters", {2, 1});
  Variant secondFont = second.get("Font");
  Variant third = cell.get("Characters", {3, 1});
  Variant thirdFont = third.get("Font");
  Variant whole = cell.get("Characters");
  EXPECT_EQ(second.get("Text").toUtf8(), "2");
  EXPECT_EQ(third.get("Text").toUtf8(), "O");
  EXPECT_EQ(whole.get("Count").toInt32(), 3);
  EXPECT_TRUE(secondFont.get("Subscript").toBool());
  EXPECT_TRUE(thirdFont.get("Superscript").toBool());
  EXPECT_FALSE(secondFont.get("Superscript").toBool());
  EXPECT_TRUE(second.get("Font").get("Subscript").toBool()) << "a font beside one still held";

  thirdFont.put("Superscript", Variant(false));  // a held font still edits its own characters
  // Only 'O' changed, back to the baseline, while '2' keeps its subscript.
  EXPECT_EQ(positions({2, 2}), "-_-");
}

TEST_F(Characters, StretchesAreClampedToTheText) {
  range("B2").put("Value", Variant("abc"));
  struct Case {
    int start, length;
    const char* text;
  } cases[] = {{1, 3, "abc"}, {2, 10, "bc"}, {3, 1, "c"}, {4, 1, ""},
               {9, 2, ""},    {0, 2, "ab"},  {1, 0, ""}};
  // Starts past the end ({4,1}, {9,2}) give empty text, start 0 with length 2 gives "ab", as start
  // 1 would, and length 0 gives empty text.
  for (const auto& c : cases) {
    Variant chars = b2().get("Characters", {c.start, c.length});
    EXPECT_EQ(chars.get("Text").toUtf8(), c.text) << c.start << "," << c.length;
    // Count is compared with the expected text's length, which is one byte per character for these
    // ASCII texts.
    EXPECT_EQ(chars.get("Count").toInt32(), static_cast<std::int32_t>(std::string(c.text).size()));
  }
  // A negative length throws rather than being clamped.
  EXPECT_THROW(b2().get("Characters", {1, -1}), AutomationError);
  fontOf(4, 1).put("Superscript", Variant(true));  // nothing there to change
  // No character changed, so all three stay at the baseline.
  EXPECT_EQ(positions({2, 2}), "---");
}

TEST_F(Characters, PositionsCountUtf16Units) {
  range("B2").put("Value", Variant(u"x\U0001D465\u4E2D2"));  // x, a surrogate pair, 中, 2
  // The pair counts as two units, so four characters give a Count of 5.
  EXPECT_EQ(b2().get("Characters").get("Count").toInt32(), 5);
  Variant last = b2().get("Characters", {5, 1});
  EXPECT_EQ(last.get("Text").toUtf8(), "2");
  last.get("Font").put("Superscript", Variant(true));
  EXPECT_EQ(positions({2, 2}), "----^");
  // Position 4 is the CJK character, just after the pair's two units.
  EXPECT_EQ(b2().get("Characters", {4, 1}).get("Text").toString(), u"\u4E2D");
}

TEST_F(Characters, RangeFontAppliesToEveryCharacterOfEveryCell) {
  sheet->setRichText({2, 2}, {{u"H", {}}, {u"2", subscript()}, {u"O", {}}});
  sheet->setValue({3, 2}, 12.5);
  // A Font over two cells reads a property only where both cells agree; size and name agree here,
  // both at their defaults.
  Variant font = range("B2:B3").get("Font");
  EXPECT_EQ(font.get("Size").toDouble(), 11.0);
  EXPECT_EQ(font.get("Name").toString(), kDefaultFontName);
  // Each write goes to the cell font of both cells and to every run in B2.
  font.put("Size", Variant(14.0));
  font.put("Bold", Variant(true));
  font.put("Name", Variant("宋体"));
  EXPECT_EQ(fontOf(2, 1).get("Size").toDouble(), 14.0);
  EXPECT_TRUE(fontOf(2, 1).get("Bold").toBool());
  EXPECT_TRUE(fontOf(2, 1).get("Subscript").toBool()) << "other properties of the runs stay";
  EXPECT_EQ(sheet->format({3, 2}).font.size, 14.0);
  EXPECT_EQ(range("B3").get("Font").get("Name").toUtf8(), "宋体");
  // Clearing subscript over the range leaves B2's '2' equal to its cell font, so its runs are
  // dropped.
  font.put("Subscript", Variant(false));
  EXPECT_FALSE(range("B2").get("Font").get("Subscript").toBool());
  EXPECT_TRUE(sheet->findCell({2, 2})->runs.empty());
  // B4 lies outside the range and keeps its default.
  EXPECT_FALSE(range("B4").get("Font").get("Italic").toBool());
  // An empty font name is refused.
  EXPECT_THROW(font.put("Name", Variant("")), AutomationError);
}

TEST_F(Characters, ANumberHasNoSeparatelyFormattedCharacters) {
  sheet->setValue({2, 2}, 1234.5);
  // Characters of a number take its shown text "1234.5", so 2..3 is "23".
  EXPECT_EQ(b2().get("Characters", {2, 2}).get("Text").toUtf8(), "23");
  // A number holds no runs, so the edit goes to the whole cell font.
  fontOf(2, 1).put("Superscript", Variant(true));
  EXPECT_TRUE(range("B2").get("Font").get("Superscript").toBool());
  EXPECT_TRUE(sheet->findCell({2, 2})->runs.empty());
}

// The shown text of a number is kept between reads; whatever it is made from may change in
// between, also through the file readers' path that tells no observer.
TEST_F(Characters, ANumbersShownTextFollowsEveryChange) {
  // Reads the whole shown text anew each time, so any kept text must be checked against the cell
  // on every read.
  auto shown = [&](const char* address) {
    return range(address).get("Characters").get("Text").toUtf8();
  };
  sheet->setValue({2, 2}, 0.5);
  sheet->setValue({2, 3}, 0.5);
  sheet->setNumberFormat({2, 3}, u"0.00");
  EXPECT_EQ(shown("B2"), "0.5");
  EXPECT_EQ(shown("C2"), "0.50") << "same number, other format";
  EXPECT_EQ(shown("B2"), "0.5");

  // Writes the value field directly, bypassing setValue.
  sheet->cell({2, 2}).value = 0.25;
  EXPECT_EQ(shown("B2"), "0.25") << "value changed without telling anyone";
  sheet->cell({2, 2}).format.numberFormat = u"0%";
  EXPECT_EQ(shown("B2"), "25%") << "format changed without telling anyone";

  // Serial 0 under this date code shows as day 0 of January 1900 in the 1900 system and as the
  // first day of 1904 in the 1904 system.
  sheet->setValue({2, 2}, 0.0);
  sheet->setNumberFormat({2, 2}, u"m/d/yyyy");
  EXPECT_EQ(shown("B2"), "1/0/1900");
  sheet->setDateSystem(DateSystem::From1904);
  EXPECT_EQ(shown("B2"), "1/1/1904") << "date system changed";

  // A text that looks like a number is not converted; its stretch 3..4 is "25".
  sheet->setValue({2, 2}, u"0.25");
  sheet->setNumberFormat({2, 2}, u"General");
  EXPECT_EQ(shown("B2"), "0.25") << "a text under General reads as stored";
  EXPECT_EQ(b2().get("Characters", {3, 2}).get("Text").toUtf8(), "25");
}

TEST(RichText, EditsKeepRunsCoveringTheText) {
  Cell cell;
  // The text is "abcd"; the empty superscript piece covers no characters and the other two equal
  // the cell font.
  setRichText(cell, {{u"ab", {}}, {u"", superscript()}, {u"cd", {}}});
  EXPECT_TRUE(cell.runs.empty()) << "empty and equal pieces join into the cell font";
  // editCharacters counts from 0, so start 1 and length 2 bold "bc" and split the text into a, bc
  // and d.
  editCharacters(cell, 1, 2, [](Font& f) { f.bold = true; });
  ASSERT_EQ(cell.runs.size(), 3u);
  EXPECT_EQ(cell.runs[0].length + cell.runs[1].length + cell.runs[2].length, 4u);
  // Bolding 'a' joins it with "bc" into one bold run of 3, followed by 'd'.
  editCharacters(cell, 0, 1, [](Font& f) { f.bold = true; });
  ASSERT_EQ(cell.runs.size(), 2u);
  EXPECT_EQ(cell.runs[0].length, 3u);
  // Once every character is bold, the runs equal the bolded cell font and are dropped.
  editAllCharacters(cell, [](Font& f) { f.bold = true; });
  EXPECT_TRUE(cell.runs.empty());
  EXPECT_TRUE(cell.format.font.bold);
}

}  // namespace
}  // namespace gw::sheet
