// Host data that cannot be read is never read: nulls, negative counts,
// counts whose byte size does not fit in 32 bits, handles that are not
// what they should be and DIB headers the companion library cannot size
// record nothing, in both behaviours, and a bridge-mode call makes no GDI
// call with them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gdi_trace.h"
#include "pen_record.h"
#include "record/recorders.h"
#include "recording_fixture.h"
#include "support/scoped_gdi_object.h"

namespace {

using Call = std::function<int(PlotDevice*)>;

struct BadCase {
  const char* name;
  Call call;
  int recordResult;  // 1: nothing to record; 0: a size that does not fit
  int bridgeResult;
  std::vector<std::string> bridgeCalls;  // what the printer DC sees in bridge mode
};

const POINT kTwo[2] = {{1, 1}, {2, 2}};
const LOGFONTW kFont = {};
const WCHAR kText[2] = {u'a', u'b'};
const POINT kSquare[4] = {{0, 0}, {9, 0}, {9, 9}, {0, 9}};

// A chain of a square and one bad element behind it.
struct BadChain {
  explicit BadChain(QM_ClipRgn second) : tail(second) { head.next = &tail; }
  QM_ClipRgn head = {1, nullptr, 4, const_cast<POINT*>(kSquare)};
  QM_ClipRgn tail;
};

BITMAPINFO DibHeader(DWORD size, LONG width, WORD bitCount, DWORD compression = BI_RGB) {
  BITMAPINFO info = {};
  info.bmiHeader = {size, width, 2, 1, bitCount, compression, 0, 0, 0, 0, 0};
  return info;
}

std::vector<BadCase> BadCases(HBITMAP pen, HBITMAP stale, HBITMAP deviceBitmap) {
  static BadChain missing(QM_ClipRgn{3, nullptr, 3, nullptr});
  static BadChain negative(QM_ClipRgn{3, nullptr, -2, const_cast<POINT*>(kTwo)});
  static BadChain wraps(QM_ClipRgn{3, nullptr, 0x20000001, const_cast<POINT*>(kTwo)});
  static BadChain endless(QM_ClipRgn{3, nullptr, 2, const_cast<POINT*>(kTwo)});
  endless.tail.next = &endless.head;
  static BYTE pixels[64] = {};
  static BITMAPINFO shortHeader = DibHeader(12, 2, 8);
  static BITMAPINFO noBitCount = DibHeader(40, 2, 0);
  static BITMAPINFO noWidth = DibHeader(40, 0, 32);
  static BITMAPINFO rleWithoutSize = DibHeader(40, 4, 8, BI_RLE8);
  static BITMAPINFO hugeHeader = DibHeader(0xFFFFFF00u, 2, 8);
  static BITMAPINFO good = DibHeader(40, 2, 32);
  const std::vector<std::string> none;
  auto dib = [](const void* bits, const BITMAPINFO* info) {
    return [=](PlotDevice* d) { return plot::StretchDIBits(d, 0, 0, 2, 2, 0, 0, 2, 2, bits, info, 0, SRCCOPY); };
  };
  auto drawDib = [](const void* bits, const BITMAPINFO* info) {
    return [=](PlotDevice* d) { return plot::DrawDIB(d, 0, 0, 2, 2, 0, 0, 2, 2, bits, info, 0, SRCCOPY); };
  };
  auto blt = [](HBITMAP bitmap) {
    return [=](PlotDevice* d) { return plot::StretchBlt(d, 0, 0, 2, 2, bitmap, 0, 0, 2, 2); };
  };
  return {
      {"Polyline, null points", [](PlotDevice* d) { return plot::Polyline(d, nullptr, 3); }, 1, 1, none},
      {"Polygon, null points", [](PlotDevice* d) { return plot::Polygon(d, nullptr, 5); }, 1, 1, none},
      {"PolyBezier, null points", [](PlotDevice* d) { return plot::PolyBezier(d, nullptr, 4); }, 1, 1, none},
      {"PolyBezier, count -1", [](PlotDevice* d) { return plot::PolyBezier(d, kTwo, -1); }, 1, 1, none},
      {"Polyline, 8 x count wraps to 8",
       [](PlotDevice* d) { return plot::Polyline(d, kTwo, 0x20000001); },
       0,
       1,
       {"Polyline(points=invalid, count=536870913)"}},
      {"Polygon, 8 x count beyond 32 bits",
       [](PlotDevice* d) { return plot::Polygon(d, kTwo, 0x40000000); },
       0,
       1,
       {"Polygon(points=invalid, count=1073741824)"}},
      {"PolyBezier, 8 x count wraps to 0",
       [](PlotDevice* d) { return plot::PolyBezier(d, kTwo, 0x20000000); },
       0,
       1,
       {"PolyBezier(points=invalid, count=536870912)"}},
      {"TextOutW, null font", [](PlotDevice* d) { return plot::TextOutW(d, nullptr, 0, 0, kText, 2, nullptr); }, 1, 1,
       none},
      {"TextOutW, null characters", [](PlotDevice* d) { return plot::TextOutW(d, &kFont, 0, 0, nullptr, 2, nullptr); },
       1, 1, none},
      {"TextOutW, count -1", [](PlotDevice* d) { return plot::TextOutW(d, &kFont, 0, 0, kText, -1, nullptr); }, 1, 1,
       none},
      {"TextOutW, 96 + 6 x count wraps",
       [](PlotDevice* d) { return plot::TextOutW(d, &kFont, 0, 0, kText, 0x2AAAAAAB, nullptr); }, 0, 0, none},
      {"TextOutW, count 2^31 - 1",
       [](PlotDevice* d) { return plot::TextOutW(d, &kFont, 0, 0, kText, 0x7FFFFFFF, nullptr); }, 0, 0, none},
      {"SetPen, null pen", [](PlotDevice* d) { return plot::SetPen(d, nullptr); }, 1, 1, none},
      {"SetBrush, null brush", [](PlotDevice* d) { return plot::SetBrush(d, nullptr); }, 1, 1, none},
      {"SetClipRgn, element without points", [](PlotDevice* d) { return plot::SetClipRgn(d, &missing.head); }, 1, 1,
       none},
      {"SetClipRgn, element of -2 points", [](PlotDevice* d) { return plot::SetClipRgn(d, &negative.head); }, 1, 1,
       none},
      {"SetClipRgn, 8 x count wraps", [](PlotDevice* d) { return plot::SetClipRgn(d, &wraps.head); }, 0, 0, none},
      {"SetClipRgn, chain linking back", [](PlotDevice* d) { return plot::SetClipRgn(d, &endless.head); }, 1, 1, none},
      {"StretchBlt, null bitmap", blt(nullptr), 1, 1, none},
      {"StretchBlt, a pen", blt(pen), 1, 1, none},
      {"StretchBlt, a deleted bitmap", blt(stale), 1, 1, none},
      {"StretchBlt, a bitmap without a pixel pointer", blt(deviceBitmap), 1, 1, none},
      {"StretchDIBits, null bits", dib(nullptr, &good), 1, 1, none},
      {"StretchDIBits, null header", dib(pixels, nullptr), 1, 1, none},
      {"StretchDIBits, biSize 12", dib(pixels, &shortHeader), 1, 1, none},
      {"DrawDIB, biBitCount 0", drawDib(pixels, &noBitCount), 1, 1, none},
      {"StretchDIBits, width 0", dib(pixels, &noWidth), 1, 1, none},
      {"DrawDIB, RLE without biSizeImage", drawDib(pixels, &rleWithoutSize), 1, 1, none},
      {"DrawDIB, biSize + colour table beyond 32 bits", drawDib(pixels, &hugeHeader), 0, 0, none},
      {"DrawImage, null image", [](PlotDevice* d) { return plot::DrawImage(d, nullptr); }, 1, 1, none},
  };
}

class BadInput : public RecordingTest {
 protected:
  void SetUp() override {
    RecordingTest::SetUp();
    m_dc = CreateDCW(TEXT("WINSPOOL"), TEXT("Plotter"), nullptr, nullptr);
    ASSERT_NE(m_dc, nullptr);
    ASSERT_TRUE(gditrace::Enable(m_dc, true));
    job->hdc = m_dc;
  }
  void TearDown() override {
    RecordingTest::TearDown();
    DeleteDC(m_dc);
  }
  HDC m_dc = nullptr;
};

TEST_F(BadInput, RecordsNothingAndMakesNoGdiCallWithWhatCannotBeRead) {
  ScopedGdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, 0));
  HBITMAP stale = CreateBitmap(2, 2, 1, 32, nullptr);
  DeleteObject(stale);
  ScopedGdiObject<HBITMAP> deviceBitmap(CreateBitmap(4, 4, 1, 32, nullptr));
  for (const BadCase& c : BadCases(reinterpret_cast<HBITMAP>(pen.get()), stale, deviceBitmap)) {
    for (bool bridge : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (bridge ? ", bridge" : ", recording"));
      job->bridge = bridge;
      gditrace::Clear(m_dc);
      Mark();
      PlotInstruction* tail = job->tail;
      EXPECT_EQ(c.call(device()), bridge ? c.bridgeResult : c.recordResult);
      EXPECT_EQ(job->tail, tail);
      EXPECT_EQ(tail->next, nullptr);
      EXPECT_EQ(NodeBytesTaken(), 0);
      EXPECT_EQ(PayloadBytesTaken(), 0);
      EXPECT_EQ(gditrace::Calls(m_dc), bridge ? c.bridgeCalls : std::vector<std::string>{});
    }
  }
  EXPECT_TRUE(WalkList(job).empty());
}

// A device without an open job, or none at all, is left alone.
TEST(BadDevice, NoDeviceOrNoJobDoesNothing) {
  PlotDevice noJob{};
  const DOCINFOW info = {sizeof(DOCINFOW), u"x", nullptr, nullptr, 0};
  for (PlotDevice* d : {static_cast<PlotDevice*>(nullptr), &noJob}) {
    EXPECT_EQ(plot::StartDoc(d, &info), 1);
    EXPECT_EQ(plot::EndDoc(d), 1);
    EXPECT_EQ(plot::Polyline(d, kTwo, 2), 1);
    EXPECT_EQ(plot::SetROP2(d, R2_COPYPEN), 1);
    EXPECT_EQ(plot::SetClipRgn(d, nullptr), 1);
    EXPECT_EQ(plot::TextOutW(d, &kFont, 0, 0, kText, 2, nullptr), 1);
    EXPECT_EQ(plot::DrawImage(d, nullptr), 1);
  }
  EXPECT_EQ(noJob.context, nullptr);
}

}  // namespace
