// A plot job recorded through the recording device functions and played on
// a traced printer DC, for the tests of the player's steps: what the trace
// shows between the player's entry and its exit.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi_trace.h"
#include "pen_record.h"
#include "play/play_instructions.h"
#include "record/recorders.h"
#include "support/plot_job_fixture.h"
#include "systemvep/record/bridge_fixture.h"

// A rectangle in failure messages.
inline void PrintTo(const CRect& rect, std::ostream* out) {
  *out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}

// Objects and calls as the trace writes them.
inline const std::string kInitialPen = "pen{style=0x00000000, width=0, color=0x00000000}";
inline const std::string kInitialBrush = "brush{style=0, color=0x00000000, hatch=0}";

inline std::string Points(const std::vector<POINT>& points) {
  std::string text = "[";
  for (size_t i = 0; i < points.size(); ++i)
    text += (i ? ",(" : "(") + std::to_string(points[i].x) + "," + std::to_string(points[i].y) + ")";
  return text + "]";
}
inline std::string Call(const std::string& name, const std::vector<POINT>& points) {
  return name + "(points=" + Points(points) + ", count=" + std::to_string(points.size()) + ")";
}
inline std::string PolylineCall(const std::vector<POINT>& points) { return Call("Polyline", points); }
inline std::string PolygonCall(const std::vector<POINT>& points) { return Call("Polygon", points); }
inline std::string PolyBezierCall(const std::vector<POINT>& points) { return Call("PolyBezier", points); }
inline std::string ClipRect(int left, int top, int right, int bottom) {
  return "IntersectClipRect(left=" + std::to_string(left) + ", top=" + std::to_string(top) +
         ", right=" + std::to_string(right) + ", bottom=" + std::to_string(bottom) + ")";
}

// The calls of the player's entry on a DC in MM_TEXT, and of its exit on a
// DC whose own pen and brush were the stock ones.
inline Lines EntryCalls() {
  return {Select(kInitialPen), Select(kInitialBrush), "SetMiterLimit(limit=10)",
          "DPtoLP(points=[(0,0),(1,1)], count=2)"};
}
inline Lines ExitCalls() { return {Select(kStockPen), Select(kStockBrush)}; }

// 20 x 15 mm at 300 dpi: a page of 236 x 177 pixels.
inline DEVMODEW PlayerPaper() { return SmallPaper(200, 150, 300); }

class PlayerTest : public RecordingTest {
 protected:
  void SetUp() override {
    RecordingTest::SetUp();
    UsePrinter(PlayerPaper());
  }
  void TearDown() override {
    AbortDoc(m_dc);
    RecordingTest::TearDown();
    DeleteDC(m_dc);
  }
  void UsePrinter(const DEVMODEW& paper) {
    if (m_dc) DeleteDC(m_dc);
    m_dc = VirtualPrinter(paper);
    ASSERT_NE(m_dc, nullptr);
    ASSERT_TRUE(gditrace::Enable(m_dc, true));
    job->hdc = m_dc;
  }
  // Plays the recorded list on the printer DC with the trace cleared first.
  int Play() {
    gditrace::Clear(m_dc);
    return PlayInstructions(device(), m_dc);
  }
  // Every call the DC received since the last Calls(), which forgets them.
  Lines Calls() {
    Lines lines = gditrace::Calls(m_dc);
    gditrace::Clear(m_dc);
    return lines;
  }
  // Plays and gives the calls between the entry and the exit, checking that
  // both are there.
  Lines PlayedSteps() {
    EXPECT_EQ(Play(), 1);
    Lines calls = Calls();
    const Lines entry = EntryCalls(), exit = ExitCalls();
    if (calls.size() < entry.size() + exit.size() || !std::equal(entry.begin(), entry.end(), calls.begin()) ||
        !std::equal(exit.begin(), exit.end(), calls.end() - exit.size())) {
      ADD_FAILURE() << "no entry and exit around the steps:\n" << ::testing::PrintToString(calls);
      return calls;
    }
    return Lines(calls.begin() + entry.size(), calls.end() - exit.size());
  }
  // Records the polyline / polygon / curve.
  void RecordPolyline(const std::vector<POINT>& points) {
    ASSERT_EQ(plot::Polyline(device(), points.data(), static_cast<int>(points.size())), 1);
  }
  void RecordPolygon(const std::vector<POINT>& points) {
    ASSERT_EQ(plot::Polygon(device(), points.data(), static_cast<int>(points.size())), 1);
  }
  void RecordPolyBezier(const std::vector<POINT>& points) {
    ASSERT_EQ(plot::PolyBezier(device(), points.data(), static_cast<int>(points.size())), 1);
  }
  // Records an S_SetClipRgn of a chain of (mode, points) elements; no
  // elements records a null chain.
  void RecordClip(const std::vector<std::pair<int, std::vector<POINT>>>& elements) {
    std::vector<QM_ClipRgn> chain(elements.size());
    std::vector<std::vector<POINT>> points(elements.size());
    for (size_t i = 0; i < elements.size(); ++i) {
      points[i] = elements[i].second;
      chain[i] = {elements[i].first, i + 1 < elements.size() ? &chain[i + 1] : nullptr,
                  static_cast<int>(points[i].size()), points[i].data()};
    }
    ASSERT_EQ(plot::SetClipRgn(device(), chain.empty() ? nullptr : chain.data()), 1);
  }
  HDC dc() const { return m_dc; }

 private:
  HDC m_dc = nullptr;
};

// Under the inside clip.
class InsideClipTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    job->useInsideClip = 1;
  }
};

// The corners of a rectangle, clockwise from its top-left.
inline std::vector<POINT> Corners(int left, int top, int right, int bottom) {
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

// The points of a traced Polyline, Polygon or PolyBezier call.
inline std::vector<POINT> TracedPoints(const std::string& call) {
  std::vector<POINT> points;
  size_t at = call.find("points=[");
  if (at == std::string::npos) return points;
  at += 8;
  while (at < call.size() && call[at] == '(') {
    POINT p;
    if (sscanf(call.c_str() + at, "(%ld,%ld)", &p.x, &p.y) != 2) break;
    points.push_back(p);
    at = call.find(')', at) + 1;
    if (at < call.size() && call[at] == ',') ++at;
  }
  return points;
}

// The name of a traced call ("Polygon" of "Polygon(points=...)").
inline std::string CallName(const std::string& call) { return call.substr(0, call.find('(')); }

// The bounding rectangle of points, right and bottom inclusive.
inline CRect Bounds(const std::vector<POINT>& points) {
  CRect r(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN);
  for (const POINT& p : points) {
    r.left = std::min(r.left, p.x);
    r.top = std::min(r.top, p.y);
    r.right = std::max(r.right, p.x);
    r.bottom = std::max(r.bottom, p.y);
  }
  return r;
}
