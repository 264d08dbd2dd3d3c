// The binary dump and the compressed dump of lists made by hand, compared
// byte for byte with the bytes the file format gives, written out here.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "dump/dump_instructions.h"
#include "dump/lz_decoder.h"
#include "job/device_functions.h"
#include "pen_record.h"
#include "support/temp_folder.h"
#include "support/counting_host_image.h"
#include "systemvep/dump/dump_files.h"
#include "systemvep/dump/expected_bytes.h"
#include "systemvep/dump/list_builder.h"

namespace {

LOGFONTW Font() {
  LOGFONTW font{};
  font.lfHeight = -12;
  font.lfWeight = 700;
  font.lfItalic = 1;
  font.lfCharSet = 0xEE;
  memcpy(font.lfFaceName, u"Arial", 12);
  return font;
}

class BinaryDumpTest : public ::testing::Test {
 protected:
  void SetUp() override { OpenJob(); }
  void TearDown() override { CloseWithoutDump(&device); }

  void OpenJob() {
    ASSERT_EQ(plot::Open(&device), 1);
    list = std::make_unique<ListBuilder>(device.context);
  }
  void ReopenJob() {
    CloseWithoutDump(&device);
    OpenJob();
  }

  // Dumps the list with `mode` to `name` in the folder; the result of
  // DumpInstructions.
  int Dump(int mode, const std::string& name) {
    device.context->dump = mode;
    return DumpInstructions(&device, Wide(folder.File(name)).c_str());
  }

  PlotDevice device{};
  std::unique_ptr<ListBuilder> list;
  TempFolder folder;
};

struct RecordCase {
  const char* name;
  // Appends instructions behind S_Head and the bytes of their records.
  std::function<void(ListBuilder&, Bytes&)> build;
  size_t recordBytes;  // the bytes of the records built, when the format fixes them (0: not checked)
};

const POINT kTriangle[3] = {{1, 2}, {-3, 4}, {5, -6}};

const RecordCase kRecordCases[] = {
    {"head only", [](ListBuilder&, Bytes&) {}, 0},
    {"polyline of 3 points",
     [](ListBuilder& l, Bytes& b) {
       l.Points(S_Polyline, {kTriangle[0], kTriangle[1], kTriangle[2]});
       b.Byte(5).Int(3).Int(1).Int(2).Int(-3).Int(4).Int(5).Int(-6);
     },
     29},
    {"polygon, polygon fill and curve; one without points",
     [](ListBuilder& l, Bytes& b) {
       l.Points(S_Polygon, {{7, 8}});
       l.Points(S_PolygonFill, {});
       l.Points(S_PolyBezier, {{0, 0}, {1, 1}, {2, 2}, {3, 3}});
       b.Byte(6).Int(1).Int(7).Int(8);
       b.Byte(7).Int(0);
       b.Byte(8).Int(4).Int(0).Int(0).Int(1).Int(1).Int(2).Int(2).Int(3).Int(3);
     },
     13 + 5 + 37},
    {"text of 4 characters without spacing values",
     [](ListBuilder& l, Bytes& b) {
       const LOGFONTW font = Font();
       l.Text({10, -20}, font, u"Abcd", nullptr);
       b.Byte(23).Int(10).Int(-20).Int(4).Raw(&font, 92).Raw(u"Abcd", 8).Int(0);
     },
     117},
    {"text of 4 characters with spacing values",
     [](ListBuilder& l, Bytes& b) {
       const LOGFONTW font = Font();
       const std::vector<int> spacing = {10, 11, -12, 13};
       l.Text({10, -20}, font, u"Abcd", &spacing);
       b.Byte(23).Int(10).Int(-20).Int(4).Raw(&font, 92).Raw(u"Abcd", 8).Int(1);
       b.Int(10).Int(11).Int(-12).Int(13);
     },
     133},
    {"clip chain of 4 and 5 points",
     [](ListBuilder& l, Bytes& b) {
       std::vector<POINT> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
       std::vector<POINT> pentagon = {{1, 1}, {2, 1}, {3, 2}, {2, 3}, {1, 2}};
       PlotInstruction* node = l.ClipChain({{1, square}, {3, pentagon}});
       const BYTE* first = static_cast<const BYTE*>(node->data);
       const BYTE* second = first + 16 + 32;  // the copy's elements and points lie back to back
       b.Byte(18).Int(1).Pointer(second).Int(4).Pointer(first + 16).Raw(square.data(), 32);
       b.Int(3).Int(0).Int(5).Pointer(second + 16).Raw(pentagon.data(), 40);
     },
     105},
    {"null clip chain",
     [](ListBuilder& l, Bytes& b) {
       l.ClipChain({});
       b.Byte(18);
     },
     1},
    {"metafile of 300 bytes",
     [](ListBuilder& l, Bytes& b) {
       const MetafileParams params = {{1.0, 0.5, -0.5, 2.0, 100.25, -7.0}, {1, 2, 300, 400}};
       std::vector<uint8_t> bits(300);
       for (size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<uint8_t>(i * 7);
       l.Metafile(params, bits);
       b.Byte(17).Int(300).Raw(&params, 64).Raw(bits.data(), 300);
     },
     369},
    {"raster kinds leave only their kind byte",
     [](ListBuilder& l, Bytes& b) {
       PlotInstruction* blt = l.Add(S_StretchBlt);
       blt->param = l.Take(32);
       blt->data = new BYTE[24 + 16]();
       for (InstructionKind kind : {S_StretchDIBits, S_DrawDIB}) {
         PlotInstruction* dib = l.Add(kind);
         dib->param = l.Take(40);
         dib->data = new BYTE[44]();
         dib->size = 44;
       }
       l.Add(S_DrawImage);  // a null image
       b.Byte(21).Byte(22).Byte(25).Byte(27);
     },
     4},
    {"document start: the DOCINFOW as held, strings left out",
     [](ListBuilder& l, Bytes& b) {
       static const WCHAR kDataType[] = u"RAW";
       PlotInstruction* node = l.StartDoc(20, u"Plan", u"out.prn", kDataType, 3);
       const BYTE* copy = static_cast<const BYTE*>(node->data);
       b.Byte(0).Int(20).Pointer(copy + 20).Pointer(copy + 22 + 2 * 5).Pointer(kDataType).Int(3);
     },
     21},
    {"pen, brush, pixel, fill mode, raster operation and frame value",
     [](ListBuilder& l, Bytes& b) {
       PenRecord pen{};
       pen.elpPenStyle = 0x100000 | 0x2200;
       pen.elpWidth = 5;
       pen.elpColor = 0x00FF8040;
       pen.elpNumEntries = 2;
       pen.elpStyleEntry[0] = 30;
       pen.elpStyleEntry[1] = 0xABCDEF;
       const LOGBRUSH brush = {2, 0x0000FF, 5};
       l.Record(S_SetPen, &pen, sizeof(pen));
       l.Record(S_SetBrush, &brush, sizeof(brush));
       l.SetPixel({-1, 65536});
       l.Value(S_SetPolyFillMode, 2);
       l.Value(S_SetROP2, 13);
       l.Value(S_SetFrameHwnd, 0x1234);
       b.Byte(15).Raw(&pen, 64).Byte(16).Int(2).Int(0xFF).Int(5).Byte(4).Int(-1).Int(65536);
       b.Byte(9).Int(2).Byte(19).Int(13).Byte(26).Int(0x1234);
     },
     65 + 13 + 9 + 15},
    {"kinds without a payload",
     [](ListBuilder& l, Bytes& b) {
       for (InstructionKind kind : {S_EndDoc, S_StartPage, S_EndPage, S_StrokenAndFillPath, S_BeginPath, S_EndPath,
                                    S_FillPath, S_FillSolidRect}) {
         l.Add(kind);
         b.Byte(kind);
       }
     },
     8},
    {"payloads at addresses that are not multiples of 4",
     [](ListBuilder& l, Bytes& b) {
       l.Misalign();
       const LOGBRUSH brush = {1, 2, 3};
       l.Record(S_SetBrush, &brush, sizeof(brush));
       l.Misalign();
       PlotInstruction* node = l.ClipChain({{2, {{5, 6}}}});
       const BYTE* element = static_cast<const BYTE*>(node->data);
       l.Misalign();
       const LOGFONTW font = Font();
       l.Text({1, 1}, font, u"xyz", nullptr);
       b.Byte(16).Int(1).Int(2).Int(3);
       b.Byte(18).Int(2).Int(0).Int(1).Pointer(element + 16).Int(5).Int(6);
       b.Byte(23).Int(1).Int(1).Int(3).Raw(&font, 92).Raw(u"xyz", 6).Int(0);
     },
     13 + 25 + 115},
    {"the spare bits of a kind byte are not written",
     [](ListBuilder& l, Bytes& b) {
       PlotInstruction* node = l.Value(S_SetROP2, 7);
       node->kind = static_cast<BYTE>(0xC0 | S_SetROP2);
       b.Byte(19).Int(7);
     },
     5},
};

TEST_F(BinaryDumpTest, EachRecordHasTheBytesOfItsKind) {
  for (const RecordCase& c : kRecordCases) {
    SCOPED_TRACE(c.name);
    ReopenJob();
    Bytes records;
    c.build(*list, records);
    if (c.recordBytes) {
      EXPECT_EQ(records.size(), c.recordBytes);
    }
    ASSERT_EQ(Dump(1, "dump.pv"), 1);

    Bytes expected = DumpHeader(1);
    expected.Byte(S_Head).Append(records);
    EXPECT_EQ(ReadBytes(folder.File("dump.pv")), expected.bytes());
  }
}

TEST_F(BinaryDumpTest, HeadOnlyGivesTheHeaderAndOneByte) {
  ASSERT_EQ(Dump(1, "dump.pv"), 1);
  const std::vector<uint8_t> file = ReadBytes(folder.File("dump.pv"));
  ASSERT_EQ(file.size(), 169u);
  EXPECT_EQ(file[0] | file[1] << 8 | file[2] << 16 | file[3] << 24, 86102);
  EXPECT_EQ(file[168], 20);
}

// Any dump value other than 0, 2 and 3 gives the plain form.
TEST_F(BinaryDumpTest, OtherDumpValuesGiveThePlainForm) {
  list->Value(S_SetROP2, 4);
  for (int mode : {1, -1, 4, 1000}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(Dump(mode, "dump.pv"), 1);
    EXPECT_EQ(ReadBytes(folder.File("dump.pv")), DumpHeader(1).Byte(20).Byte(19).Int(4).bytes());
  }
}

// A list that shrinks: the .pvlz alone is left, with format word 2, the
// plain header's bytes 4 to 167 and one block that decodes to the plain
// records.
TEST_F(BinaryDumpTest, CompressedDumpDecodesToThePlainRecords) {
  Bytes records;
  records.Byte(S_Head);
  for (int i = 0; i < 40; ++i) {
    list->Points(S_Polyline, {{i, 0}, {i, 100}, {i + 50, 100}});
    list->Value(S_SetROP2, 13);
    records.Byte(5).Int(3).Int(i).Int(0).Int(i).Int(100).Int(i + 50).Int(100).Byte(19).Int(13);
  }
  ASSERT_EQ(Dump(2, "dump.pv"), 1);
  EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"dump.pvlz"});

  const std::vector<uint8_t> file = ReadBytes(folder.File("dump.pvlz"));
  ASSERT_GT(file.size(), 168u + 8u);
  const std::vector<uint8_t> header = DumpHeader(2).bytes();
  EXPECT_TRUE(std::equal(header.begin(), header.end(), file.begin()));
  EXPECT_EQ(file[2], 2);
  EXPECT_LT(file.size(), 168 + records.size());

  std::vector<uint8_t> decoded(records.size());
  uint32_t produced = 0;
  ASSERT_EQ(LzDecodeBlock(file.data() + 168, file.size() - 168, 1u << 20, decoded.data(), decoded.size(), &produced),
            LZ_DECODE_OK);
  EXPECT_EQ(produced, records.size());
  EXPECT_EQ(decoded, records.bytes());
  // The block is the whole rest of the file.
  EXPECT_EQ(file[172] | file[173] << 8 | file[174] << 16 | file[175] << 24, static_cast<int>(file.size() - 168));
}

// When the coder gives no block (a list of one byte of records, or records
// that do not shrink), the plain dump is kept under its .pv name and no
// .pvlz is made.
TEST_F(BinaryDumpTest, CompressedDumpThatDoesNotShrinkIsKeptPlain) {
  ASSERT_EQ(Dump(2, "head.pv"), 1);
  EXPECT_EQ(ReadBytes(folder.File("head.pv")), DumpHeader(1).Byte(20).bytes());

  std::mt19937 random(7);
  PlotInstruction* node = list->Points(S_Polyline, {});
  std::vector<int32_t> coordinates(2 * 500);
  for (int32_t& c : coordinates) c = static_cast<int32_t>(random());
  node->param = list->Copy(coordinates.data(), coordinates.size() * 4);
  node->size = 500;
  ASSERT_EQ(Dump(2, "random.pv"), 1);
  EXPECT_EQ(ReadBytes(folder.File("random.pv")),
            DumpHeader(1).Byte(20).Byte(5).Int(500).Raw(coordinates.data(), coordinates.size() * 4).bytes());
  EXPECT_EQ(Entries(folder.path()), (std::vector<std::string>{"head.pv", "random.pv"}));
}

// The list is only read: dumping it twice gives the same file.
TEST_F(BinaryDumpTest, DumpingLeavesTheListAsItWas) {
  const LOGFONTW font = Font();
  list->Text({1, 2}, font, u"ab", nullptr);
  list->Metafile(MetafileParams{}, std::vector<uint8_t>(20, 9));
  const PlotInstruction* metafile = device.context->tail;
  const void* bits = metafile->data;
  ASSERT_EQ(Dump(1, "a.pv"), 1);
  ASSERT_EQ(Dump(1, "b.pv"), 1);
  EXPECT_EQ(ReadBytes(folder.File("a.pv")), ReadBytes(folder.File("b.pv")));
  EXPECT_EQ(metafile->data, bits);
  EXPECT_EQ(metafile->size, 20);
}

}  // namespace
