// Reading dump files back: records written out by hand give the text of
// their kinds; damaged, cut and foreign files give a fault naming the
// offset of the first record (or header byte) that cannot be read.
#include "dump/dump_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "systemvep/dump/expected_bytes.h"
#include "windows.h"

namespace {

const char kFontLine[] =
    "lfHeight = -12,lfWidth = 0,lfEscapement = 0,lfOrientation = 0,lfWeight = 400,lfItalic = 0,"
    "lfUnderline = 0,lfStrikeOut = 0,lfCharSet = 0,lfOutPrecision = 0,lfClipPrecision = 0,lfQuality = 0,"
    "lfPitchAndFamily = 0,lfFaceName = Arial\r\n";

Bytes Font() {
  LOGFONTW font{};
  font.lfHeight = -12;
  font.lfWeight = 400;
  memcpy(font.lfFaceName, u"Arial", 10);
  return Bytes().Raw(&font, sizeof(font));
}

// The LzBlock that codes every byte of `input` as a literal: a flag byte of
// 0 before each run of eight.
Bytes LiteralBlock(const Bytes& input) {
  const size_t n = input.size();
  Bytes block;
  block.Int(static_cast<int32_t>(n)).Int(static_cast<int32_t>(8 + n + 1 + n / 8));
  for (size_t i = 0; i < n; ++i) {
    if (i % 8 == 0) block.Byte(0);
    block.Byte(input.bytes()[i]);
  }
  if (n % 8 == 0) block.Byte(0);
  return block;
}

struct Reading {
  int result;
  DumpForm form;
  DumpReadFault fault;
  std::string text;
  std::string line;  // the fault as DescribeDumpFault gives it
};

Reading Read(const Bytes& file) {
  Reading r{};
  DumpBuffer text(nullptr);
  r.result = ReadDump(file.bytes().data(), file.size(), &text, &r.form, &r.fault);
  r.text.assign(reinterpret_cast<const char*>(text.Data()), text.Size());
  char line[256];
  DescribeDumpFault(r.fault, line, sizeof(line));
  r.line = line;
  return r;
}

struct KindCase {
  const char* name;
  Bytes records;
  std::string text;
};

std::vector<KindCase> KindCases() {
  std::vector<KindCase> cases;
  cases.push_back({"head only", Bytes().Byte(20), ""});
  cases.push_back({"document start: the strings are not in the file",
                   Bytes().Byte(0).Int(20).Int(0x0804a000).Int(0x0804a010).Int(0).Int(1).Byte(1),
                   "S_StartDoc\r\nfwType = 1\r\nlpszDatatype = (not in a binary dump)\r\n"
                   "lpszDocName = (not in a binary dump)\r\nlpszOutput = (not in a binary dump)\r\n\r\n"
                   "S_EndDoc\r\n\r\n"});
  cases.push_back({"points", Bytes().Byte(5).Int(2).Int(1).Int(2).Int(3).Int(4).Byte(8).Int(0).Byte(4).Int(-1).Int(9),
                   "S_Polyline\r\ncount = 2\r\n1, 2 | 3, 4 | \r\n\r\nS_PolyBezier\r\ncount = 0\r\n\r\n\r\n"
                   "S_SetPixel\r\n-1, 9\r\n\r\n"});
  cases.push_back({"pen and brush",
                   Bytes()
                       .Byte(15)
                       .Int(0x2200)
                       .Int(3)
                       .Int(0)
                       .Int(0xFF)
                       .Int(0)
                       .Int(1)
                       .Int(0x1E)
                       .Zeros(36)
                       .Byte(16)
                       .Int(2)
                       .Int(0xFF)
                       .Int(5),
                   "S_SetPen\r\nelpBrushStyle = 0\r\nelpColor = 255\r\nelpNumEntries = 1\r\nelpPenData = 0\r\n"
                   "elpPenStyle = 8704\r\nelpStyleEntry = 1e,0,0,0,0,0,0,0,0,0\r\nelpWidth = 3\r\n\r\n"
                   "S_SetBrush\r\nlbColor = ff\r\nlbHatch = 5\r\nlbStyle = 2\r\n\r\n"});
  cases.push_back({"values, and kinds that show their name or nothing",
                   Bytes()
                       .Byte(9)
                       .Int(1)
                       .Byte(19)
                       .Int(7)
                       .Byte(26)
                       .Int(5)
                       .Byte(2)
                       .Byte(3)
                       .Byte(10)
                       .Byte(21)
                       .Byte(22)
                       .Byte(25)
                       .Byte(27)
                       .Byte(14),
                   "S_SetPolyFillMode\r\nmode = 1\r\n\r\nS_SetROP2\r\nType = 7\r\n\r\nS_SetFrameHwnd\r\n\r\n"
                   "S_StrokenAndFillPath\r\n\r\nS_FillSolidRect\r\n\r\n"});
  {
    const double transform[6] = {1.0, 0.0, 0.0, -1.0, 10.5, 20.25};
    Bytes metafile;
    metafile.Byte(17).Int(3).Raw(transform, 48).Int(0).Int(0).Int(100).Int(50).Byte(1).Byte(2).Byte(3);
    cases.push_back({"metafile: its path is not in the file", metafile,
                     "S_PlayEnhMetaFile\r\nXFORM = 1.000 0.000 \r\nXFORM = 0.000 -1.000 \r\nXFORM = 10.500 20.250 \r\n"
                     "RECT = 0 0 100 50 \r\noutput = (not in a binary dump)\r\n\r\n"});
  }
  cases.push_back(
      {"text with and without spacing values, at odd offsets",
       Bytes()
           .Byte(23)
           .Int(5)
           .Int(6)
           .Int(3)
           .Append(Font())
           .Raw(u"a\u00e9z", 6)
           .Int(1)
           .Int(10)
           .Int(-11)
           .Int(12)
           .Byte(23)
           .Int(0)
           .Int(0)
           .Int(1)
           .Append(Font())
           .Raw(u"q", 2)
           .Int(0),
       std::string("S_TextOutW\r\nbase.x = 5,base.y = 6\r\n") + kFontLine +
           "strText = a\xc3\xa9z\r\ncount = 3\r\n10,-11,12,\r\n\r\nS_TextOutW\r\nbase.x = 0,base.y = 0\r\n" +
           kFontLine + "strText = q\r\ncount = 1\r\n\r\n\r\n"});
  // A null chain is the kind byte alone; a chain runs to the element whose
  // next field is 0. Either may be followed by records or end the file.
  cases.push_back({"clip chains, null and not, followed by records",
                   Bytes()
                       .Byte(18)
                       .Byte(5)
                       .Int(1)
                       .Int(7)
                       .Int(8)
                       .Byte(18)
                       .Int(1)
                       .Int(0x0805f010)
                       .Int(1)
                       .Int(0x0805f000)
                       .Int(1)
                       .Int(2)
                       .Int(4)
                       .Int(0)
                       .Int(2)
                       .Int(0x0805f020)
                       .Int(3)
                       .Int(4)
                       .Int(5)
                       .Int(6)
                       .Byte(19)
                       .Int(13)
                       .Byte(18),
                   "S_SetClipRgn\r\n\r\nS_Polyline\r\ncount = 1\r\n7, 8 | \r\n\r\nS_SetClipRgn\r\n\r\n"
                   "S_SetROP2\r\nType = 13\r\n\r\nS_SetClipRgn\r\n\r\n"});
  return cases;
}

TEST(ReadDump, EachRecordGivesTheTextOfItsKind) {
  for (const KindCase& c : KindCases()) {
    SCOPED_TRACE(c.name);
    const Reading plain = Read(DumpHeader(1).Append(c.records));
    EXPECT_EQ(plain.result, 1) << plain.line;
    EXPECT_EQ(plain.form, kDumpFormBinary);
    EXPECT_EQ(plain.text, c.text);

    const Reading compressed = Read(DumpHeader(2).Append(LiteralBlock(c.records)));
    EXPECT_EQ(compressed.result, 1) << compressed.line;
    EXPECT_EQ(compressed.form, kDumpFormCompressed);
    EXPECT_EQ(compressed.text, c.text);
  }
}

// A text dump is already text: it is given back as it stands.
TEST(ReadDump, TextDumpIsGivenBackAsItStands) {
  const std::string dump = "S_SetROP2\r\nType = 13\r\n\r\nS_Polyline\r\ncount = 0\r\n\r\n\r\n";
  const Reading r = Read(Bytes().Raw(dump.data(), dump.size()));
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.form, kDumpFormText);
  EXPECT_EQ(r.text, dump);
}

struct FaultCase {
  const char* name;
  Bytes file;
  const char* line;    // the fault line, offset and what
  std::string before;  // the text of the records before the fault
};

std::vector<FaultCase> FaultCases() {
  const Bytes head = DumpHeader(1).Byte(20);  // the records start at 168
  std::vector<FaultCase> cases;
  cases.push_back({"empty file", Bytes(), "offset 0: empty file, not a dump", ""});
  cases.push_back({"foreign file (a PNG signature)", Bytes().Byte(0x89).Byte('P').Byte('N').Byte('G').Int(0x0a1a0a0d),
                   "offset 0: not a dump: no \"VP\" signature and no text dump's first line", ""});
  cases.push_back({"text that is no dump", Bytes().Raw("S_Nothing\r\n", 11),
                   "offset 0: not a dump: no \"VP\" signature and no text dump's first line", ""});
  cases.push_back({"header cut short", Bytes().Byte('V').Byte('P').Byte(1).Byte(0).Zeros(96),
                   "offset 100: header truncated: 100 of 168 bytes", ""});
  {
    Bytes file = DumpHeader(3);
    cases.push_back({"unknown format word", file, "offset 2: unknown format word 3 (1 plain, 2 compressed)", ""});
  }
  {
    std::vector<uint8_t> bytes = head.bytes();
    bytes[140] = 2;  // the fifth kind code, 6 in a dump
    cases.push_back({"kind table changed", Bytes().Raw(bytes.data(), bytes.size()),
                     "offset 140: header byte is 2, expected 6 (kind table)", ""});
    bytes = head.bytes();
    bytes[50] = 1;
    cases.push_back({"header byte that should be 0", Bytes().Raw(bytes.data(), bytes.size()),
                     "offset 50: header byte is 1, expected 0", ""});
  }
  cases.push_back({"unknown kind 24", Bytes().Append(head).Byte(19).Int(4).Byte(24).Byte(1),
                   "offset 174: unknown instruction kind 24", "S_SetROP2\r\nType = 4\r\n\r\n"});
  cases.push_back({"kind byte with its spare bits set", Bytes().Append(head).Byte(0x40 | 19).Int(4),
                   "offset 169: unknown instruction kind 83", ""});
  cases.push_back({"point count that runs past the end", Bytes().Append(head).Byte(1).Byte(5).Int(3).Int(1).Int(2),
                   "offset 170: S_Polyline: point count 3 runs past the end (24 bytes needed at offset 175, 8 left)",
                   "S_EndDoc\r\n\r\n"});
  cases.push_back({"point count so large its bytes pass 32 bits", Bytes().Append(head).Byte(6).Int(0x20000001),
                   "offset 169: S_Polygon: point count 536870913 runs past the end (4294967304 bytes needed at offset "
                   "174, 0 left)",
                   ""});
  cases.push_back({"negative count", Bytes().Append(head).Byte(23).Int(0).Int(0).Int(-2),
                   "offset 169: S_TextOutW: negative character count -2", ""});
  cases.push_back({"pen record cut", Bytes().Append(head).Byte(15).Zeros(63),
                   "offset 169: S_SetPen: record truncated (64 bytes of payload needed at offset 170, 63 left)", ""});
  cases.push_back({"file ending inside a count", Bytes().Append(head).Byte(12).Byte(19).Byte(1).Byte(0),
                   "offset 170: S_SetROP2: record truncated (4 bytes of payload needed at offset 171, 2 left)",
                   "S_EndPath\r\n\r\n"});
  cases.push_back({"spacing values cut",
                   Bytes().Append(head).Byte(23).Int(0).Int(0).Int(2).Append(Font()).Raw(u"ab", 4).Int(1).Int(5),
                   "offset 169: S_TextOutW: spacing value count 2 runs past the end (8 bytes needed at offset 282, 4 "
                   "left)",
                   ""});
  cases.push_back({"metafile bytes cut", Bytes().Append(head).Byte(17).Int(100).Zeros(64).Zeros(99),
                   "offset 169: S_PlayEnhMetaFile: metafile byte count 100 runs past the end (100 bytes needed at "
                   "offset 238, 99 left)",
                   ""});
  return cases;
}

TEST(ReadDump, DamagedFilesNameTheOffsetOfTheFirstRecordThatCannotBeRead) {
  for (const FaultCase& c : FaultCases()) {
    SCOPED_TRACE(c.name);
    const Reading r = Read(c.file);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.line, c.line);
    EXPECT_FALSE(r.fault.inDecodedForm);
    EXPECT_EQ(r.text, c.before);
  }
}

// A compressed dump's faults: in the block, named at its offset in the
// file; in the records, named at their offset in the decoded plain form.
TEST(ReadDump, CompressedDumpFaultsNameTheBlockOrTheDecodedOffset) {
  const Bytes records = Bytes().Byte(20).Byte(19).Int(4).Byte(24).Zeros(20);
  const Bytes block = LiteralBlock(records);

  Reading r = Read(DumpHeader(2).Append(block));
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.line, "decoded offset 174: unknown instruction kind 24");
  EXPECT_TRUE(r.fault.inDecodedForm);
  EXPECT_EQ(r.text, "S_SetROP2\r\nType = 4\r\n\r\n");

  r = Read(DumpHeader(2).Append(block).Byte(0));
  EXPECT_EQ(r.line, "offset " + std::to_string(168 + block.size()) + ": 1 bytes after the compressed block");

  std::vector<uint8_t> cut = DumpHeader(2).Append(block).bytes();
  cut.pop_back();
  r = Read(Bytes().Raw(cut.data(), cut.size()));
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.line.substr(0, 29), "offset 168: compressed block:");

  // An uncompressed size that no block of this length can give is refused
  // before anything is allocated for it.
  r = Read(DumpHeader(2).Int(0x3FFFFFFF).Int(9).Byte(0));
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.line, "offset 168: compressed block: uncompressed size 1073741823 cannot come from a block of 9 bytes");

  r = Read(DumpHeader(2).Int(3).Int(12).Byte(0).Byte(20).Byte(1));  // the block claims 3 bytes, codes 2
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.line.substr(0, 29), "offset 168: compressed block:");
}

}  // namespace
