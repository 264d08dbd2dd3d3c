// The text dump of lists made by hand, compared with the text each kind's
// lines give, written out here.
#include <gtest/gtest.h>

#include <functional>

#include "dump/dump_instructions.h"
#include "job/device_functions.h"
#include "pen_record.h"
#include "support/metafile_bytes.h"
#include "support/temp_folder.h"
#include "systemvep/dump/dump_files.h"
#include "systemvep/dump/list_builder.h"

namespace {

LOGFONTW Font(const char16_t* face) {
  LOGFONTW font{};
  font.lfHeight = -12;
  font.lfWidth = 0;
  font.lfEscapement = 900;
  font.lfOrientation = -900;
  font.lfWeight = 700;
  font.lfItalic = 1;
  font.lfUnderline = 0;
  font.lfStrikeOut = 255;
  font.lfCharSet = 0xEE;
  font.lfOutPrecision = 3;
  font.lfClipPrecision = 2;
  font.lfQuality = 5;
  font.lfPitchAndFamily = 0x22;
  memcpy(font.lfFaceName, face, 2 * std::char_traits<char16_t>::length(face));
  return font;
}

const char kFontLine[] =
    "lfHeight = -12,lfWidth = 0,lfEscapement = 900,lfOrientation = -900,lfWeight = 700,lfItalic = 1,"
    "lfUnderline = 0,lfStrikeOut = 255,lfCharSet = 238,lfOutPrecision = 3,lfClipPrecision = 2,lfQuality = 5,"
    "lfPitchAndFamily = 34,lfFaceName = Arial\r\n";

class TextDumpTest : public ::testing::Test {
 protected:
  void SetUp() override { OpenJob(); }
  void TearDown() override { CloseWithoutDump(&device); }

  void OpenJob() {
    ASSERT_EQ(plot::Open(&device), 1);
    device.context->dump = 3;
    list = std::make_unique<ListBuilder>(device.context);
  }
  void ReopenJob() {
    CloseWithoutDump(&device);
    OpenJob();
  }
  // The text dump of the list, written to dump.pv in the folder.
  std::string Dump() {
    EXPECT_EQ(DumpInstructions(&device, Wide(folder.File("dump.pv")).c_str()), 1);
    return ReadText(folder.File("dump.pv"));
  }

  PlotDevice device{};
  std::unique_ptr<ListBuilder> list;
  TempFolder folder;
};

struct TextCase {
  const char* name;
  std::function<void(ListBuilder&)> build;
  std::string text;
};

const TextCase kTextCases[] = {
    {"head only", [](ListBuilder&) {}, ""},
    {"polyline of two points",
     [](ListBuilder& l) {
       l.Points(S_Polyline, {{1, 2}, {3, 4}});
     },
     "S_Polyline\r\ncount = 2\r\n1, 2 | 3, 4 | \r\n\r\n"},
    {"polyline without points", [](ListBuilder& l) { l.Points(S_Polyline, {}); },
     "S_Polyline\r\ncount = 0\r\n\r\n\r\n"},
    {"polygon, polygon fill and curve",
     [](ListBuilder& l) {
       l.Points(S_Polygon, {{-1, -2}});
       l.Points(S_PolygonFill, {{5, 6}, {7, 8}});
       l.Points(S_PolyBezier, {{0, 0}, {1, 1}, {2, 2}, {3, 3}});
     },
     "S_Polygon\r\ncount = 1\r\n-1, -2 | \r\n\r\n"
     "S_PolygonFill\r\ncount = 2\r\n5, 6 | 7, 8 | \r\n\r\n"
     "S_PolyBezier\r\ncount = 4\r\n0, 0 | 1, 1 | 2, 2 | 3, 3 | \r\n\r\n"},
    {"brush of style 2, colour ff and hatch 5",
     [](ListBuilder& l) {
       const LOGBRUSH brush = {2, 0x0000FF, 5};
       l.Record(S_SetBrush, &brush, sizeof(brush));
     },
     "S_SetBrush\r\nlbColor = ff\r\nlbHatch = 5\r\nlbStyle = 2\r\n\r\n"},
    {"pen",
     [](ListBuilder& l) {
       PenRecord pen{};
       pen.elpPenStyle = 0x100000 | 0x2200;
       pen.elpWidth = 5;
       pen.elpBrushStyle = 3;
       pen.elpColor = 0x00FF8040;
       pen.elpPenData = 0x00010000;
       pen.elpNumEntries = 2;
       pen.elpStyleEntry[0] = 30;
       pen.elpStyleEntry[1] = 0xABCDEF;
       pen.elpStyleEntry[9] = 0xFFFFFFFF;
       l.Record(S_SetPen, &pen, sizeof(pen));
     },
     "S_SetPen\r\nelpBrushStyle = 3\r\nelpColor = 16744512\r\nelpNumEntries = 2\r\nelpPenData = 65536\r\n"
     "elpPenStyle = 1057280\r\nelpStyleEntry = 1e,abcdef,0,0,0,0,0,0,0,ffffffff\r\nelpWidth = 5\r\n\r\n"},
    {"text without spacing values",
     [](ListBuilder& l) {
       l.Text({10, -20}, Font(u"Arial"), u"Abcd", nullptr);
     },
     std::string("S_TextOutW\r\nbase.x = 10,base.y = -20\r\n") + kFontLine + "strText = Abcd\r\ncount = 4\r\n\r\n\r\n"},
    {"text with spacing values 10, 11 and 12",
     [](ListBuilder& l) {
       const std::vector<int> spacing = {10, 11, 12};
       l.Text({0, 0}, Font(u"Arial"), u"xyz", &spacing);
     },
     std::string("S_TextOutW\r\nbase.x = 0,base.y = 0\r\n") + kFontLine +
         "strText = xyz\r\ncount = 3\r\n10,11,12,\r\n\r\n"},
    {"document start and end",
     [](ListBuilder& l) {
       static const WCHAR kDataType[] = u"RAW";
       l.StartDoc(20, u"Plan", nullptr, kDataType, 1);
       l.StartDoc(20, nullptr, u"out.prn", nullptr, 0);
       l.Add(S_EndDoc);
     },
     "S_StartDoc\r\nfwType = 1\r\nlpszDatatype = RAW\r\nlpszDocName = Plan\r\nlpszOutput = \r\n\r\n"
     "S_StartDoc\r\nfwType = 0\r\nlpszDatatype = (null)\r\nlpszDocName = \r\nlpszOutput = out.prn\r\n\r\n"
     "S_EndDoc\r\n\r\n"},
    {"pixel, fill mode, raster operation and the kinds that show their name only",
     [](ListBuilder& l) {
       l.SetPixel({-5, 70000});
       l.Value(S_SetPolyFillMode, 2);
       l.Value(S_SetROP2, 13);
       l.ClipChain({{1, {{0, 0}, {4, 0}, {4, 4}, {0, 4}}}});
       l.ClipChain({});
       for (InstructionKind kind : {S_StrokenAndFillPath, S_BeginPath, S_EndPath, S_FillPath, S_FillSolidRect})
         l.Add(kind);
       l.Value(S_SetFrameHwnd, 77);
     },
     "S_SetPixel\r\n-5, 70000\r\n\r\nS_SetPolyFillMode\r\nmode = 2\r\n\r\nS_SetROP2\r\nType = 13\r\n\r\n"
     "S_SetClipRgn\r\n\r\nS_SetClipRgn\r\n\r\nS_StrokenAndFillPath\r\n\r\nS_BeginPath\r\n\r\nS_EndPath\r\n\r\n"
     "S_FillPath\r\n\r\nS_FillSolidRect\r\n\r\nS_SetFrameHwnd\r\n\r\n"},
    {"page and raster kinds leave nothing",
     [](ListBuilder& l) {
       l.Add(S_StartPage);
       PlotInstruction* dib = l.Add(S_StretchDIBits);
       dib->param = l.Take(40);
       dib->data = new BYTE[44]();
       dib->size = 44;
       PlotInstruction* blt = l.Add(S_StretchBlt);
       blt->param = l.Take(32);
       blt->data = new BYTE[24]();
       l.Add(S_DrawImage);
       l.Add(S_EndPage);
       l.Value(S_SetROP2, 1);
     },
     "S_SetROP2\r\nType = 1\r\n\r\n"},
};

TEST_F(TextDumpTest, EachKindWritesItsLines) {
  for (const TextCase& c : kTextCases) {
    SCOPED_TRACE(c.name);
    ReopenJob();
    c.build(*list);
    EXPECT_EQ(Dump(), c.text);
  }
}

// Characters outside ASCII are written as UTF-8: two-, three- and
// four-byte forms, and U+FFFD for a surrogate without its pair.
TEST_F(TextDumpTest, CharactersOutsideAsciiAreWrittenAsUtf8) {
  list->StartDoc(20, u"Plan \u00e9 \u65e5\u672c", u"\U0001F600", nullptr, 0);
  const char16_t text[] = {u'a', 0xD800, u'b', 0xDFFF, 0xD83D, 0xDE00};
  list->Text({0, 0}, Font(u"\u00c4rial"), std::u16string(text, 6), nullptr);
  const std::string dump = Dump();
  EXPECT_NE(dump.find("lpszDocName = Plan \xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac\r\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("lpszOutput = \xf0\x9f\x98\x80\r\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("lfFaceName = \xc3\x84rial\r\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("strText = a\xef\xbf\xbd"
                      "b\xef\xbf\xbd\xf0\x9f\x98\x80\r\ncount = 6\r\n"),
            std::string::npos)
      << dump;
}

// Lines far longer than any line buffer are written in full: a document
// name of 5000 characters, a text of 3001 characters whose pairs straddle
// the converter's pieces, and a polyline of 400 points.
TEST_F(TextDumpTest, LongLinesAreWrittenInFull) {
  std::u16string name(5000, u'n');
  name[4999] = u'Z';
  list->StartDoc(20, name.c_str(), nullptr, nullptr, 0);
  std::u16string text = u"x";
  std::string utf8 = "x";
  for (int i = 0; i < 1500; ++i) {
    text += u"\U0001F600";
    utf8 += "\xf0\x9f\x98\x80";
  }
  list->Text({0, 0}, Font(u"Arial"), text, nullptr);
  PlotInstruction* polyline = list->Points(S_Polyline, {});
  std::vector<POINT> points(400);
  std::string line;
  for (int i = 0; i < 400; ++i) {
    points[i] = {i * 1000, -i};
    line += std::to_string(i * 1000) + ", " + std::to_string(-i) + " | ";
  }
  polyline->param = list->Copy(points.data(), points.size() * sizeof(POINT));
  polyline->size = 400;

  const std::string dump = Dump();
  EXPECT_NE(dump.find("lpszDocName = " + std::string(4999, 'n') + "Z\r\n"), std::string::npos);
  EXPECT_NE(dump.find("strText = " + utf8 + "\r\ncount = 3001\r\n"), std::string::npos);
  EXPECT_NE(dump.find("S_Polyline\r\ncount = 400\r\n" + line + "\r\n\r\n"), std::string::npos);
}

// Six lines and an empty line per metafile; each value of the transform is
// rounded to single precision before it is written with three decimals
// (2.0005 is 2.000499963... as a float, 2.000500000000000167 as a double).
// Each metafile is saved beside the dump under a name of its own, which
// its output line gives, and opens as the metafile it holds; the bytes stay
// in the instruction.
TEST_F(TextDumpTest, MetafilesAreSavedBesideTheDumpAndNamedInTheirLines) {
  const std::vector<uint8_t> bits = MinimalMetafile();
  const MetafileParams params = {{1.0, 0.5, -0.25, 2.0005, 100.0, -7.125}, {1, -2, 300, 400}};
  PlotInstruction* first = list->Metafile(params, bits);
  PlotInstruction* second = list->Metafile(MetafileParams{}, bits);
  const std::string dump = Dump();

  char firstName[64], secondName[64];
  snprintf(firstName, sizeof(firstName), "dump_%x.emf", static_cast<unsigned>(reinterpret_cast<uintptr_t>(first)));
  snprintf(secondName, sizeof(secondName), "dump_%x.emf", static_cast<unsigned>(reinterpret_cast<uintptr_t>(second)));
  EXPECT_EQ(dump,
            "S_PlayEnhMetaFile\r\nXFORM = 1.000 0.500 \r\nXFORM = -0.250 2.000 \r\nXFORM = 100.000 -7.125 \r\n"
            "RECT = 1 -2 300 400 \r\noutput = " +
                folder.File("dump") + "_" + std::string(firstName + 5) +
                "\r\n\r\n"
                "S_PlayEnhMetaFile\r\nXFORM = 0.000 0.000 \r\nXFORM = 0.000 0.000 \r\nXFORM = 0.000 0.000 \r\n"
                "RECT = 0 0 0 0 \r\noutput = " +
                folder.File("dump") + "_" + std::string(secondName + 5) + "\r\n\r\n");
  EXPECT_EQ(Entries(folder.path()), (std::vector<std::string>{"dump.pv", firstName, secondName}));
  for (const char* name : {firstName, secondName}) {
    SCOPED_TRACE(name);
    HENHMETAFILE saved = GetEnhMetaFileW(Wide(folder.File(name)).c_str());
    ASSERT_NE(saved, nullptr);
    std::vector<uint8_t> read(GetEnhMetaFileBits(saved, 0, nullptr));
    EXPECT_EQ(GetEnhMetaFileBits(saved, static_cast<UINT>(read.size()), read.data()), bits.size());
    EXPECT_EQ(read, bits);
    EXPECT_TRUE(DeleteEnhMetaFile(saved));
  }
  EXPECT_EQ(first->size, static_cast<int>(bits.size()));
  EXPECT_EQ(memcmp(first->data, bits.data(), bits.size()), 0);
}

// Bytes that are no metafile are not saved: the line says so and no file
// is left.
TEST_F(TextDumpTest, MetafileThatCannotBeSavedIsNamedNotSaved) {
  std::vector<uint8_t> bits = MinimalMetafile();
  bits[40] ^= 1;  // the signature
  list->Metafile(MetafileParams{}, bits);
  const std::string dump = Dump();
  EXPECT_NE(dump.find("RECT = 0 0 0 0 \r\noutput = (not saved)\r\n\r\n"), std::string::npos) << dump;
  EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"dump.pv"});
}

}  // namespace
