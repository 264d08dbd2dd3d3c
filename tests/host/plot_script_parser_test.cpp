// The plot script parser: lines that read as commands, and faults that give
// the one exact "FILE:LINE:COLUMN: what was expected" message of the first.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "script/plot_script_parser.h"

namespace {

// The text of a document with one page around `body`: the body starts on
// line 3.
std::string InPage(const std::string& body) { return "document \"d\"\npage\n" + body + "\nendpage\nenddocument\n"; }

// The commands of a page's body, without the four of the document and page.
std::vector<PlotScriptCommand> Body(const std::string& body) {
  // The parse result is tested as a condition and then dereferenced, and the error is printed only
  // when the parse failed.
  std::string error;
  const auto script = ParsePlotScript(InPage(body), "t.vps", &error);
  EXPECT_TRUE(script) << error;
  // EXPECT_TRUE records a failure but carries on, and ASSERT_TRUE cannot be used in a function
  // that returns a value. The early return therefore keeps a failed parse from being dereferenced;
  // the caller's check of the size then stops its test before it indexes the empty vector.
  if (!script) return {};
  std::vector<PlotScriptCommand> commands = script->commands;
  EXPECT_GE(commands.size(), 4u);
  // The two commands dropped at the front are the start of the document and of the page, the two
  // at the back their ends. An InPage body that yields no commands gives exactly four, and so an
  // empty slice.
  return std::vector<PlotScriptCommand>(commands.begin() + 2, commands.end() - 2);
}

// Px and Mm build the expected values. A length is compared with its unit, so the tests also show
// that the parser keeps millimetres as millimetres; turning them into pixels needs the resolution
// of a device and happens when the script is played.
ScriptLength Px(double v) { return {v, ScriptUnit::kPixel}; }
ScriptLength Mm(double v) { return {v, ScriptUnit::kMillimetre}; }

TEST(PlotScriptParser, DocumentAndPageCommandsInOrderWithTheirPlaces) {
  std::string error;
  // The input mixes several line forms on purpose: a comment line, an empty line, a line ended by
  // CR LF, an indented line, and a last line without a line end.
  const auto script =
      ParsePlotScript("# a plot\n\ndocument \"Plan \\\"A\\\"\"\r\n  page\nendpage\nenddocument", "a.vps", &error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->fileName, "a.vps");
  ASSERT_EQ(script->commands.size(), 4u);
  EXPECT_EQ(script->commands[0].kind, ScriptCommandKind::kStartDoc);
  EXPECT_EQ(script->commands[0].text, u"Plan \"A\"");
  EXPECT_EQ(script->commands[0].line, 3);
  EXPECT_EQ(script->commands[1].kind, ScriptCommandKind::kStartPage);
  EXPECT_EQ(script->commands[1].line, 4);
  // Columns count from 1 and point at the command word, so two spaces of indentation give column
  // 3.
  EXPECT_EQ(script->commands[1].column, 3);
  EXPECT_EQ(script->commands[2].kind, ScriptCommandKind::kEndPage);
  EXPECT_EQ(script->commands[3].kind, ScriptCommandKind::kEndDoc);
}

TEST(PlotScriptParser, UnitsApplyFromTheirLineOnAndEachValueMayNameItsOwn) {
  // Five lines give three commands, since a units line changes the parser's state and yields no
  // command. Pixels hold until the first units line. A suffix such as 3px or 5mm binds to its own
  // value: after 5mm the values 6 7 8 are pixels again.
  const auto c = Body("polyline 1 2 3 4\nunits mm\npolyline 1 2.5 3px -4\nunits px\npolyline 5mm 6 7 8");
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].lengths, (std::vector<ScriptLength>{Px(1), Px(2), Px(3), Px(4)}));
  EXPECT_EQ(c[1].lengths, (std::vector<ScriptLength>{Mm(1), Mm(2.5), Px(3), Mm(-4)}));
  EXPECT_EQ(c[2].lengths, (std::vector<ScriptLength>{Mm(5), Px(6), Px(7), Px(8)}));
}

TEST(PlotScriptParser, PensTakeColourWidthAndAnyOrderOfStyleCapAndJoin) {
  const auto c = Body("pen #FF8000 0.5mm dash square bevel\npen #000000 1\npen #0a0B0c 2 miter null flat");
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].kind, ScriptCommandKind::kPen);
  // The script writes red first: #FF8000 is red FF, green 80, blue 00, which turns round to
  // 0x0080FF.
  EXPECT_EQ(c[0].color, 0x0080FFu);  // COLORREF is 0x00BBGGRR
  EXPECT_EQ(c[0].style, static_cast<DWORD>(PS_GEOMETRIC | PS_DASH | PS_ENDCAP_SQUARE | PS_JOIN_BEVEL));
  EXPECT_EQ(c[0].lengths, std::vector<ScriptLength>{Mm(0.5)});
  // A pen without style words is solid with round caps and joins. These three constants are 0 in
  // GDI, so the expected value equals PS_GEOMETRIC alone; the other two pens are the ones that
  // show that style bits are set.
  EXPECT_EQ(c[1].style, static_cast<DWORD>(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND));
  EXPECT_EQ(c[2].color, 0x0C0B0Au);
  EXPECT_EQ(c[2].style, static_cast<DWORD>(PS_GEOMETRIC | PS_NULL | PS_ENDCAP_FLAT | PS_JOIN_MITER));
}

TEST(PlotScriptParser, BrushesFillModesAndRasterOperations) {
  const auto c = Body(
      "brush solid #102030\nbrush hatch diagcross #00FF00\nbrush null\nfillmode winding\n"
      "fillmode alternate\nrop2 xorpen\nrop2 white");
  ASSERT_EQ(c.size(), 7u);
  EXPECT_EQ(c[0].style, static_cast<DWORD>(BS_SOLID));
  // #102030 has three different bytes, so this check would notice red and blue left unswapped. The
  // green of the hatch brush below reads the same in both orders.
  EXPECT_EQ(c[0].color, 0x302010u);
  EXPECT_EQ(c[1].style, static_cast<DWORD>(BS_HATCHED));
  EXPECT_EQ(c[1].hatch, static_cast<ULONG>(HS_DIAGCROSS));
  EXPECT_EQ(c[1].color, 0x00FF00u);
  EXPECT_EQ(c[2].style, static_cast<DWORD>(BS_NULL));
  // Fill modes and raster operations share the field `value`, which holds the GDI constant itself;
  // the command's kind tells which of them it is.
  EXPECT_EQ(c[3].value, WINDING);
  EXPECT_EQ(c[4].value, ALTERNATE);
  EXPECT_EQ(c[5].value, R2_XORPEN);
  EXPECT_EQ(c[6].value, R2_WHITE);
}

TEST(PlotScriptParser, FiguresPathsAndRegions) {
  // The order of these lines matters to the parser: endpath needs an open path, strokefillpath a
  // finished one, and clip the region lines before it. Here clip none follows a clip; straight
  // after region lines it would be a fault.
  const auto c = Body(
      "bezier 0 0 1 1 2 2 3 3\nrectangle 1 2 3 4\nellipse 0 0 10 5\nbeginpath\npolygon 0 0 5 0 5 5\nendpath\n"
      "strokefillpath\nregion rect 0 0 50 40\nregion diff polygon 0 0 10 0 10 10\nclip\nclip none");
  // This must be an ASSERT: the loop below runs to c.size() and indexes an array of 11 kinds, so a
  // longer result would read past its end.
  ASSERT_EQ(c.size(), 11u);
  const ScriptCommandKind kinds[] = {ScriptCommandKind::kPolyBezier,
                                     ScriptCommandKind::kRectangle,
                                     ScriptCommandKind::kEllipse,
                                     ScriptCommandKind::kBeginPath,
                                     ScriptCommandKind::kPolygon,
                                     ScriptCommandKind::kEndPath,
                                     ScriptCommandKind::kStrokeAndFillPath,
                                     ScriptCommandKind::kRegion,
                                     ScriptCommandKind::kRegion,
                                     ScriptCommandKind::kClip,
                                     ScriptCommandKind::kClipNone};
  for (size_t i = 0; i < c.size(); ++i) EXPECT_EQ(c[i].kind, kinds[i]) << i;
  // Points are stored flat as x, y pairs, so the four points of one curve make 8 lengths.
  EXPECT_EQ(c[0].lengths.size(), 8u);
  EXPECT_EQ(c[1].lengths, (std::vector<ScriptLength>{Px(1), Px(2), Px(3), Px(4)}));
  // The flag tells how to read a region's lengths: as the two corners of a rectangle, or as the
  // vertices of a polygon, three of them making the 6 lengths checked below.
  EXPECT_TRUE(c[7].rectangle);
  EXPECT_EQ(c[7].value, 5);  // intersection, the chain's default mode
  EXPECT_FALSE(c[8].rectangle);
  EXPECT_EQ(c[8].value, 2);
  EXPECT_EQ(c[8].lengths.size(), 6u);
}

TEST(PlotScriptParser, FontsAndTextWithEscapesUtf8AndSpacing) {
  const auto c = Body(
      "font \"DejaVu Sans\" 3mm escapement 45 weight 700 italic\n"
      "text 10 20mm \"a\\\"\\\\\\u00e9\xC3\xA9\xF0\x9F\x99\x82\" spacing 1 2 3 4 5mm 6 7\n"
      "font \"Serif\" 12\ntext 0 0 \"\"");
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0].text, u"DejaVu Sans");
  EXPECT_EQ(c[0].lengths, std::vector<ScriptLength>{Mm(3)});
  // The script gives degrees and the command holds tenths of a degree, the measure of lfEscapement
  // in a LOGFONTW: 45 becomes 450.
  EXPECT_EQ(c[0].escapement, 450);
  EXPECT_EQ(c[0].value, 700);
  EXPECT_TRUE(c[0].italic);
  EXPECT_EQ(c[1].lengths, (std::vector<ScriptLength>{Px(10), Mm(20)}));
  EXPECT_EQ(c[1].text,
            u"a\"\\\u00e9\u00e9\U0001F642");  // the last character is two UTF-16 units, each with its spacing value
  EXPECT_TRUE(c[1].spaced);
  EXPECT_EQ(c[1].spacing, (std::vector<ScriptLength>{Px(1), Px(2), Px(3), Px(4), Mm(5), Px(6), Px(7)}));
  // A font line without a weight gets FW_NORMAL, which is 400, and is upright.
  EXPECT_EQ(c[2].value, FW_NORMAL);
  EXPECT_FALSE(c[2].italic);
  // An empty string is valid text. The flag `spaced` records whether the line had the word
  // spacing.
  EXPECT_EQ(c[3].text, u"");
  EXPECT_FALSE(c[3].spaced);
}

TEST(PlotScriptParser, ImagesNameTheirFileAndRectangle) {
  const auto c =
      Body("stretchdib \"a b.bmp\" 0 0 10 10\ndrawdib \"dir\\\\c.bmp\" 1 2 3 4\nimage \"p.png\" 0 0 5mm 5mm");
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].kind, ScriptCommandKind::kStretchDib);
  EXPECT_EQ(c[0].path, "a b.bmp");
  EXPECT_EQ(c[1].kind, ScriptCommandKind::kDrawDib);
  // File names go through the same escapes as other strings, so a doubled backslash in the script
  // is one in the path.
  EXPECT_EQ(c[1].path, "dir\\c.bmp");
  EXPECT_EQ(c[2].kind, ScriptCommandKind::kImage);
  EXPECT_EQ(c[2].lengths, (std::vector<ScriptLength>{Px(0), Px(0), Mm(5), Mm(5)}));
}

TEST(PlotScriptParser, ACommentNeedsASpaceAfterItsMarkOrTheLineStart) {
  // The mark also begins colours, so its surroundings decide. In #123456 a digit follows it and it
  // is read as a colour; "# after" and the lone mark at the end of a line are comments. With
  // nothing but blanks before it, as in "#indented", no space is needed after it.
  const auto c = Body("# whole line\n  #indented\npen #123456 1 # after\npen #654321 2 #");
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0].color, 0x563412u);
  EXPECT_EQ(c[1].color, 0x214365u);
}

// One row of the table below: a whole script, not just a page's body, and the complete message it
// must give.
struct BadScript {
  std::string text;
  // A wrong word is reported at its first character, a missing one just past the end of the line:
  // "polyline 1 2 3" has 14 characters, so its missing y is at column 15.
  std::string message;
};

// The page's lines start on line 3 (see InPage).
const BadScript kBadScripts[] = {
    {"polyline 1 2 3 4\n", "t.vps:1:1: expected page before polyline"},
    {"document \"d\"\npage\n", "t.vps:3:1: expected endpage before the end of the file"},
    {"document \"d\"\npage\nendpage\n", "t.vps:4:1: expected enddocument before the end of the file"},
    {"document \"d\"\ndocument \"e\"", "t.vps:2:1: expected enddocument before another document"},
    {"page", "t.vps:1:1: expected document before page"},
    {"document", "t.vps:1:9: expected the document name as a quoted string"},
    {"document \"abc", "t.vps:1:10: expected the closing '\"' of this string"},
    {"document \"a\\qb\"", "t.vps:1:12: expected one of the escapes \\\\ \\\" \\n \\t \\uXXXX"},
    {"document \"a\\u12g4\"", "t.vps:1:12: expected four hexadecimal digits after '\\u'"},
    {"document \"\xFF\"", "t.vps:1:11: invalid UTF-8"},
    {"document \"\xC0\xAF\"", "t.vps:1:11: invalid UTF-8"},      // overlong '/'
    {"document \"\xED\xA0\x80\"", "t.vps:1:11: invalid UTF-8"},  // a surrogate
    {"document \"a\"b", "t.vps:1:13: expected a space after the string"},
    {"document x\"a\"", "t.vps:1:11: expected a space before '\"'"},
    {InPage("squiggle 1 2"), "t.vps:3:1: expected a command"},
    {InPage("polyline 1 2 3"), "t.vps:3:15: expected a y coordinate"},
    {InPage("polyline 1 2"), "t.vps:3:13: expected at least 2 points"},
    {InPage("polygon"), "t.vps:3:8: expected at least 3 points"},
    {InPage("polyline 1 2 3 x"), "t.vps:3:16: expected a y coordinate"},
    {InPage("polyline 10000001 0 1 1"), "t.vps:3:10: expected an x coordinate"},
    {InPage("polyline 1e3 0 1 1"), "t.vps:3:10: expected an x coordinate"},
    {InPage("polyline +1 0 1 1"), "t.vps:3:10: expected an x coordinate"},
    {InPage("polyline 1\x01 2"), "t.vps:3:11: unexpected control character"},
    {InPage("bezier 0 0 1 1 2 2 3 3 4 4"), "t.vps:3:27: expected 1 + 3n points (a start and 3 for each curve)"},
    {InPage("pen #12345 1"), "t.vps:3:5: expected a colour #RRGGBB"},
    {InPage("pen #12345G 1"), "t.vps:3:5: expected a colour #RRGGBB"},
    {InPage("pen #123456 2cm"), "t.vps:3:13: expected the pen width"},
    {InPage("pen #123456 -1"), "t.vps:3:13: expected a width of 0 or more"},
    {InPage("pen #123456 1 dash dot"),
     "t.vps:3:20: expected a line style, end cap or join (solid, dash, ..., round, square, flat, bevel, miter)"},
    {InPage("brush hatch zigzag #000000"),
     "t.vps:3:13: expected a hatch (horizontal, vertical, fdiagonal, bdiagonal, cross, diagcross)"},
    {InPage("brush pattern"), "t.vps:3:7: expected solid, hatch or null"},
    {InPage("fillmode winding x"), "t.vps:3:18: expected the end of the line"},
    {InPage("rop2 17"), "t.vps:3:6: expected a raster operation (copypen, xorpen, notxorpen, ...)"},
    {InPage("units cm"), "t.vps:3:7: expected mm or px"},
    {InPage("rectangle 1 2 3"), "t.vps:3:16: expected the bottom y of the rectangle"},
    {InPage("endpath"), "t.vps:3:1: expected beginpath before endpath"},
    {InPage("beginpath\nfillpath"), "t.vps:4:1: expected endpath before fillpath"},
    {InPage("beginpath"), "t.vps:4:1: expected endpath before endpage"},
    {InPage("clip"), "t.vps:3:1: expected region lines before clip"},
    {InPage("clip all"), "t.vps:3:6: expected none or the end of the line"},
    {InPage("region rect 0 0 1 1\nclip none"), "t.vps:4:1: expected clip without none after region lines"},
    {InPage("region xor circle 1 1"), "t.vps:3:12: expected rect or polygon"},
    {InPage("text 1 2 \"a\""), "t.vps:3:1: expected a font line before text"},
    {InPage("font \"Sans\" 10\ntext 1 2 \"ab\" spacing 3"), "t.vps:4:24: expected one spacing value a character"},
    {InPage("font \"Sans\" 10\ntext 1 2 \"a\" spacing 3 4"), "t.vps:4:24: expected one spacing value a character"},
    {InPage("font \"Sans\" 10\ntext 1 2 \"a\" 3"), "t.vps:4:14: expected spacing or the end of the line"},
    {InPage("font \"Sans\" 10 weight 1001"), "t.vps:3:23: expected a weight of 0 to 1000"},
    {InPage("font \"Sans\" 0"), "t.vps:3:13: expected a height above 0"},
    {InPage("font \"" + std::string(32, 'f') + "\" 10"), "t.vps:3:6: expected a face name of 1 to 31 characters"},
    {InPage("font Sans 10"), "t.vps:3:6: expected the font face as a quoted string"},
    {InPage("image p.png 0 0 1 1"), "t.vps:3:7: expected the file name as a quoted string"},
};

TEST(PlotScriptParser, TheFirstFaultGivesItsFileLineColumnAndWhatWasExpected) {
  // The checks are EXPECTs, so one wrong row does not hide the rows after it; the script's text is
  // printed to tell which row failed.
  for (const BadScript& bad : kBadScripts) {
    std::string error;
    EXPECT_FALSE(ParsePlotScript(bad.text, "t.vps", &error)) << bad.text;
    EXPECT_EQ(error, bad.message) << bad.text;
  }
}

TEST(PlotScriptParser, LimitsAreErrorsNotTruncations) {
  std::string line = "polyline";
  // The <= makes one point more than the limit, and each point adds 4 characters.
  for (size_t i = 0; i <= kMaxCommandPoints; ++i) line += " 1 1";
  std::string error;
  EXPECT_FALSE(ParsePlotScript(InPage(line), "t.vps", &error));
  // "polyline " takes 9 columns, so the point with index k starts at column 10 + 4k. The first one
  // too many has k = kMaxCommandPoints, which for 100000 is column 400010.
  EXPECT_EQ(error, "t.vps:3:" + std::to_string(10 + 4 * kMaxCommandPoints) + ": more than 100000 points");

  // One unit over the limit; the fault is placed at the opening quote, column 10, and not where
  // the limit is passed.
  const std::string longText = "document \"" + std::string(kMaxScriptStringUnits + 1, 'x') + "\"";
  EXPECT_FALSE(ParsePlotScript(longText, "t.vps", &error));
  EXPECT_EQ(error, "t.vps:1:10: string longer than 4096 characters");

  // A line of spaces is otherwise ignored, so this message can come only from the check of the
  // line's length.
  EXPECT_FALSE(ParsePlotScript(std::string(kMaxLineBytes + 1, ' '), "t.vps", &error));
  EXPECT_EQ(error, "t.vps:1:1: line longer than 1048576 bytes");
}

TEST(PlotScriptParser, AFileThatCannotBeOpenedIsNamed) {
  std::string error;
  EXPECT_FALSE(ReadPlotScript("/nonexistent/folder/x.vps", &error));
  // With no text read there is no place to name, so the message has the path without a line and
  // column.
  EXPECT_EQ(error, "/nonexistent/folder/x.vps: cannot be opened");
}

// The example at the end of docs/plot-script.md, its indented lines, reads
// as the commands it shows.
TEST(PlotScriptParser, TheFormatDocumentsExampleParses) {
  // The document is read from the source tree when the test runs, so that tree must be present
  // then.
  std::ifstream file(std::string(VEP_SOURCE_DIR) + "/docs/plot-script.md");
  ASSERT_TRUE(file);
  std::stringstream whole;
  whole << file.rdbuf();
  const std::string text = whole.str();
  // The heading must keep this wording: if find does not meet it, substr is given npos and throws
  // std::out_of_range, which fails the test.
  std::istringstream lines(text.substr(text.find("## Example")));
  std::string line, example;
  // rfind from position 0 can match only at the start, so this is a test for a prefix. All lines
  // indented by four spaces from the heading to the end of the document are joined into one
  // script; a second indented block there would become part of it.
  while (std::getline(lines, line))
    if (line.rfind("    ", 0) == 0) example += line.substr(4) + "\n";
  std::string error;
  const auto script = ParsePlotScript(example, "example.vps", &error);
  ASSERT_TRUE(script) << error;
  const ScriptCommandKind kinds[] = {
      ScriptCommandKind::kStartDoc, ScriptCommandKind::kStartPage, ScriptCommandKind::kPen,
      ScriptCommandKind::kBrush,    ScriptCommandKind::kRectangle, ScriptCommandKind::kPen,
      ScriptCommandKind::kPolyline, ScriptCommandKind::kFont,      ScriptCommandKind::kText,
      ScriptCommandKind::kEndPage,  ScriptCommandKind::kEndDoc};
  // As the example and this list are compared one to one, a command added to the document's
  // example needs its kind added here.
  ASSERT_EQ(script->commands.size(), std::size(kinds));
  for (size_t i = 0; i < std::size(kinds); ++i) EXPECT_EQ(script->commands[i].kind, kinds[i]) << i;
  // Index 2 is the right edge of the rectangle; comparing it with Mm also checks that the
  // example's unit reaches the value.
  EXPECT_EQ(script->commands[4].lengths[2], Mm(120));
}

}  // namespace
