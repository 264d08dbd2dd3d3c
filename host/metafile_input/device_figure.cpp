#include "host/metafile_input/device_figure.h"

namespace metafile_input {

bool DeviceFigure::HasCurves() const {
  for (const FigureSegment& s : segments)
    if (s.curve) return true;
  return false;
}

std::vector<POINT> DeviceFigure::AllPoints() const {
  std::vector<POINT> points = {start};
  for (const FigureSegment& s : segments) points.insert(points.end(), s.points.begin(), s.points.end());
  return points;
}

void DeviceFigure::LineTo(POINT to) {
  if (segments.empty() || segments.back().curve) segments.push_back({false, {}});
  segments.back().points.push_back(to);
}

void FillFigure(const DeviceFigure& figure, DeviceOutput& out) {
  if (!figure.HasCurves()) {
    out.Polygon(figure.AllPoints());
    return;
  }
  std::vector<POINT> chain = {figure.start};
  for (const FigureSegment& s : figure.segments) {
    if (s.curve) {
      chain.insert(chain.end(), s.points.begin(), s.points.end());
      continue;
    }
    for (const POINT& to : s.points) {
      const POINT from = chain.back();
      chain.push_back({from.x + (to.x - from.x) / 3, from.y + (to.y - from.y) / 3});
      chain.push_back({from.x + (to.x - from.x) * 2 / 3, from.y + (to.y - from.y) * 2 / 3});
      chain.push_back(to);
    }
  }
  out.PolyBezier(chain);
}

void StrokeFigure(const DeviceFigure& figure, DeviceOutput& out) {
  std::vector<POINT> run = {figure.start};
  auto flush = [&] {
    if (run.size() >= 2) out.Polyline(run);
    run = {run.back()};
  };
  for (const FigureSegment& s : figure.segments) {
    if (!s.curve) {
      run.insert(run.end(), s.points.begin(), s.points.end());
      continue;
    }
    flush();
    std::vector<POINT> chain = {run.back()};
    chain.insert(chain.end(), s.points.begin(), s.points.end());
    out.PolyBezier(chain);
    run = {chain.back()};
  }
  if (figure.closed && (run.back().x != figure.start.x || run.back().y != figure.start.y)) run.push_back(figure.start);
  flush();
}

}  // namespace metafile_input
