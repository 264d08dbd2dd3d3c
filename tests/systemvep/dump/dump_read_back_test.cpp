// Dumps written by DumpInstructions read back with the dump reader: the
// three forms of one list give the text of its kinds, the binary forms
// without the strings they do not hold.
#include <gtest/gtest.h>

#include "dump/dump_instructions.h"
#include "dump/dump_reader.h"
#include "pen_record.h"
#include "support/temp_folder.h"
#include "systemvep/dump/dump_files.h"
#include "systemvep/dump/list_builder.h"

namespace {

class DumpReadBackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(plot::Open(&device), 1);
    ListBuilder list(device.context);
    // Repeated, so that the compressed form shrinks and is made.
    for (int i = 0; i < 30; ++i) {
      list.StartDoc(20, u"Plan", nullptr, nullptr, 0);
      PenRecord pen{};
      pen.elpWidth = 2;
      list.Record(S_SetPen, &pen, sizeof(pen));
      list.ClipChain({});
      list.ClipChain({{1, {{0, 0}, {9, 0}, {9, 9}}}, {2, {}}});
      list.Points(S_Polyline, {{i, 1}, {2, 3}});
      LOGFONTW font{};
      memcpy(font.lfFaceName, u"Mono", 8);
      const std::vector<int> spacing = {7, 8};
      list.Misalign();
      list.Text({4, 5}, font, u"\u00e9t", &spacing);
      list.Add(S_StartPage);
      list.ClipChain({});
      list.Value(S_SetROP2, 9);
      list.Add(S_EndDoc);
    }
  }
  void TearDown() override { CloseWithoutDump(&device); }

  // The text of round i, with `strings` for the document name line and
  // the other string lines.
  static std::string Round(int i, const std::string& dataType, const std::string& docName, const std::string& output) {
    return "S_StartDoc\r\nfwType = 0\r\nlpszDatatype = " + dataType + "\r\nlpszDocName = " + docName +
           "\r\nlpszOutput = " + output +
           "\r\n\r\n"
           "S_SetPen\r\nelpBrushStyle = 0\r\nelpColor = 0\r\nelpNumEntries = 0\r\nelpPenData = 0\r\n"
           "elpPenStyle = 0\r\nelpStyleEntry = 0,0,0,0,0,0,0,0,0,0\r\nelpWidth = 2\r\n\r\n"
           "S_SetClipRgn\r\n\r\nS_SetClipRgn\r\n\r\n"
           "S_Polyline\r\ncount = 2\r\n" +
           std::to_string(i) +
           ", 1 | 2, 3 | \r\n\r\n"
           "S_TextOutW\r\nbase.x = 4,base.y = 5\r\nlfHeight = 0,lfWidth = 0,lfEscapement = 0,lfOrientation = 0,"
           "lfWeight = 0,lfItalic = 0,lfUnderline = 0,lfStrikeOut = 0,lfCharSet = 0,lfOutPrecision = 0,"
           "lfClipPrecision = 0,lfQuality = 0,lfPitchAndFamily = 0,lfFaceName = Mono\r\n"
           "strText = \xc3\xa9t\r\ncount = 2\r\n7,8,\r\n\r\n"
           "S_SetClipRgn\r\n\r\nS_SetROP2\r\nType = 9\r\n\r\nS_EndDoc\r\n\r\n";
  }

  std::string ReadBack(const std::string& name, DumpForm form) {
    const std::vector<uint8_t> file = ReadBytes(folder.File(name));
    DumpBuffer text(nullptr);
    DumpReadFault fault;
    DumpForm read = kDumpFormUnknown;
    EXPECT_EQ(ReadDump(file.data(), file.size(), &text, &read, &fault), 1) << fault.what;
    EXPECT_EQ(read, form);
    return std::string(reinterpret_cast<const char*>(text.Data()), text.Size());
  }

  PlotDevice device{};
  TempFolder folder;
};

TEST_F(DumpReadBackTest, EachFormReadsBackToTheTextOfTheList) {
  std::string binary, text;
  for (int i = 0; i < 30; ++i) {
    binary += Round(i, "(not in a binary dump)", "(not in a binary dump)", "(not in a binary dump)");
    text += Round(i, "(null)", "Plan", "");
  }
  const struct {
    int dump;
    const char* name;
    DumpForm form;
    const std::string& text;
  } forms[] = {
      {1, "plain.pv", kDumpFormBinary, binary},
      {2, "packed.pv", kDumpFormCompressed, binary},
      {3, "text.pv", kDumpFormText, text},
  };
  for (const auto& form : forms) {
    SCOPED_TRACE(form.name);
    device.context->dump = form.dump;
    ASSERT_EQ(DumpInstructions(&device, Wide(folder.File(form.name)).c_str()), 1);
    const std::string name = form.dump == 2 ? std::string(form.name) + "lz" : form.name;
    EXPECT_EQ(ReadBack(name, form.form), form.text);
  }
}

}  // namespace
