// Recording the document and page structure, the path brackets and the
// drawing state: each call's node, fields and payload.
#include <gtest/gtest.h>
#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "gdi_trace.h"
#include "node_layout.h"
#include "pen_record.h"
#include "record/doc_info_copy.h"
#include "record/recorders.h"
#include "recording_fixture.h"

namespace {

class DocumentStateRecording : public RecordingTest {};

// The calls that carry a plain value or nothing: their kind, node bytes
// and the node fields they write; none takes payload.
struct PlainCase {
  const char* name;
  std::function<int(PlotDevice*)> call;
  int code;
  long nodeBytes;
  unsigned written;
  int value;  // data (fill mode) or size (ROP2 code)
};

TEST_F(DocumentStateRecording, PlainCallsTakeTheirNodeAndNoPayload) {
  const PlainCase cases[] = {
      {"EndDoc", plot::EndDoc, 1, 36, 0, 0},
      {"StartPage", plot::StartPage, 2, 36, 0, 0},
      {"EndPage", plot::EndPage, 3, 36, 0, 0},
      {"BeginPath", plot::BeginPath, 11, 24, 0, 0},
      {"EndPath", plot::EndPath, 12, 24, 0, 0},
      {"FillPath", plot::FillPath, 13, 24, 0, 0},
      {"StrokeAndFillPath", plot::StrokeAndFillPath, 10, 24, 0, 0},
      {"SetPolyFillMode(WINDING)", [](PlotDevice* d) { return plot::SetPolyFillMode(d, WINDING); }, 9, 32, kData, 2},
      {"SetPolyFillMode(ALTERNATE)", [](PlotDevice* d) { return plot::SetPolyFillMode(d, ALTERNATE); }, 9, 32, kData,
       1},
      {"SetPolyFillMode(-5)", [](PlotDevice* d) { return plot::SetPolyFillMode(d, -5); }, 9, 32, kData, -5},
      {"SetROP2(R2_XORPEN)", [](PlotDevice* d) { return plot::SetROP2(d, R2_XORPEN); }, 19, 36, kSize, 7},
      {"SetROP2(99)", [](PlotDevice* d) { return plot::SetROP2(d, 99); }, 19, 36, kSize, 99},
  };
  for (const PlainCase& c : cases) {
    SCOPED_TRACE(c.name);
    Mark();
    PlotInstruction* before = job->tail;
    ASSERT_EQ(c.call(device()), 1);
    PlotInstruction* node = Last();
    ASSERT_NE(node, before);
    EXPECT_EQ(before->next, node);
    EXPECT_EQ(reinterpret_cast<BYTE*>(node), NodeMark());
    EXPECT_EQ(NodeBytesTaken(), c.nodeBytes);
    EXPECT_EQ(PayloadBytesTaken(), 0);
    EXPECT_EQ(KindOf(node), c.code);
    ExpectNodeLayout(node, c.code, c.nodeBytes, c.written);
    if (c.written & kData) {
      EXPECT_EQ(reinterpret_cast<intptr_t>(node->data), c.value);
    }
    if (c.written & kSize) {
      EXPECT_EQ(node->size, c.value);
    }
  }
  EXPECT_EQ(WalkList(job).size(), std::size(cases));
}

// A DOCINFOW's names as the host holds them.
struct DocCase {
  const char* name;
  const char16_t* docName;  // null: no name
  const char16_t* output;
  bool nullInfo;
  long payloadBytes;  // 24 + 2 (n + m)
};

TEST_F(DocumentStateRecording, StartDocCopiesTheNamesBehindTheDocInfo) {
  const char16_t* datatype = u"raw";  // kept by pointer, never copied
  const DocCase cases[] = {
      {"name of 4, no output", u"Plan", nullptr, false, 34},
      {"name of 2, output of 7", u"ab", u"out.png", false, 46},
      {"no names", nullptr, nullptr, false, 24},
      {"empty names", u"", u"", false, 28},
      {"no DOCINFOW", nullptr, nullptr, true, 24},
  };
  for (const DocCase& c : cases) {
    SCOPED_TRACE(c.name);
    Mark();
    std::u16string hostName = c.docName ? c.docName : u"";
    std::u16string hostOutput = c.output ? c.output : u"";
    std::vector<DOCINFOW> host = {{sizeof(DOCINFOW), c.docName ? hostName.c_str() : nullptr,
                                   c.output ? hostOutput.c_str() : nullptr, datatype, 0x5A}};
    ASSERT_EQ(plot::StartDoc(device(), c.nullInfo ? nullptr : host.data()), 1);
    Spoil(host);
    hostName.assign(hostName.size(), u'#');
    hostOutput.assign(hostOutput.size(), u'#');

    PlotInstruction* node = Last();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(KindOf(node), S_StartDoc);
    EXPECT_EQ(NodeBytesTaken(), 36);
    ExpectNodeLayout(node, 0, 36, kData);
    ASSERT_EQ(node->data, PayloadMark());
    EXPECT_EQ(PayloadBytesTaken(), c.payloadBytes);

    const BYTE* copy = PayloadMark();
    const DOCINFOW* info = static_cast<const DOCINFOW*>(node->data);
    const int n = c.docName ? static_cast<int>(std::u16string(c.docName).size()) + 1 : 0;
    EXPECT_EQ(info->cbSize, 20);
    EXPECT_EQ(reinterpret_cast<const BYTE*>(info->lpszDocName), copy + 20);
    EXPECT_EQ(reinterpret_cast<const BYTE*>(info->lpszOutput), copy + 22 + 2 * n);
    EXPECT_EQ(std::u16string(info->lpszDocName), c.docName ? c.docName : u"");
    EXPECT_EQ(std::u16string(info->lpszOutput), c.output ? c.output : u"");
    EXPECT_EQ(info->lpszDatatype, c.nullInfo ? nullptr : datatype);
    EXPECT_EQ(info->fwType, c.nullInfo ? 0u : 0x5Au);
    // The record is zero-filled: its last unit is the zero behind the
    // output name.
    EXPECT_EQ(copy[c.payloadBytes - 2] | copy[c.payloadBytes - 1], 0);
    EXPECT_EQ(copy[c.payloadBytes], kUnwritten);
  }
}

TEST_F(DocumentStateRecording, PenAndBrushAreCopiedWhole) {
  std::vector<PenRecord> pen(1);
  pen[0] = {0x00112233, 7, 3, RGB(1, 2, 3), 0x00050000, 4, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0xFFFFFFFF}};
  const PenRecord penSent = pen[0];
  ASSERT_EQ(plot::SetPen(device(), pen.data()), 1);
  Spoil(pen);
  PlotInstruction* penNode = Last();
  ASSERT_NE(penNode, nullptr);
  EXPECT_EQ(KindOf(penNode), S_SetPen);
  EXPECT_EQ(NodeBytesTaken(), 32);
  ExpectNodeLayout(penNode, 15, 32, kData);
  EXPECT_EQ(penNode->data, PayloadMark());
  EXPECT_EQ(PayloadBytesTaken(), 64);
  EXPECT_EQ(memcmp(penNode->data, &penSent, 64), 0);

  Mark();
  std::vector<LOGBRUSH> brush = {{BS_HATCHED, RGB(9, 8, 7), HS_CROSS}};
  const LOGBRUSH brushSent = brush[0];
  ASSERT_EQ(plot::SetBrush(device(), brush.data()), 1);
  Spoil(brush);
  PlotInstruction* brushNode = Last();
  ASSERT_NE(brushNode, penNode);
  EXPECT_EQ(KindOf(brushNode), S_SetBrush);
  EXPECT_EQ(NodeBytesTaken(), 32);
  ExpectNodeLayout(brushNode, 16, 32, kData);
  EXPECT_EQ(brushNode->data, PayloadMark());
  EXPECT_EQ(PayloadBytesTaken(), 12);
  EXPECT_EQ(memcmp(brushNode->data, &brushSent, 12), 0);
  EXPECT_EQ(PayloadMark()[12], kUnwritten);
}

// Recording never looks at the device context and ignores grillwork: the
// DC handed over sees no call, and StartDoc records only S_StartDoc.
TEST_F(DocumentStateRecording, RecordingLeavesTheDeviceContextAlone) {
  HDC dc = CreateDCW(TEXT("WINSPOOL"), TEXT("Plotter"), nullptr, nullptr);
  ASSERT_NE(dc, nullptr);
  ASSERT_TRUE(gditrace::Enable(dc, true));
  job->hdc = dc;
  job->grillwork = 1;
  const DOCINFOW info = {sizeof(DOCINFOW), u"Plan", nullptr, nullptr, 0};
  const PenRecord pen = {PS_SOLID | kPenHostStyleFlag, 3, 0, RGB(255, 0, 0), 0x00040000, 0, {}};
  const LOGBRUSH brush = {BS_SOLID, RGB(0, 0, 255), 0};
  plot::StartDoc(device(), &info);
  plot::StartPage(device());
  plot::SetPen(device(), &pen);
  plot::SetBrush(device(), &brush);
  plot::SetPolyFillMode(device(), WINDING);
  plot::SetROP2(device(), R2_XORPEN);
  plot::BeginPath(device());
  plot::EndPath(device());
  plot::StrokeAndFillPath(device());
  plot::FillPath(device());
  plot::EndPage(device());
  plot::EndDoc(device());
  EXPECT_TRUE(gditrace::Calls(dc).empty());
  std::vector<int> kinds;
  for (PlotInstruction* node : WalkList(job)) kinds.push_back(KindOf(node));
  EXPECT_EQ(kinds, (std::vector<int>{0, 2, 15, 16, 9, 19, 11, 12, 10, 13, 3, 1}));
  EXPECT_EQ(job->savedPen, nullptr);
  EXPECT_EQ(job->penColor, 0u);
  DeleteDC(dc);
}

}  // namespace
