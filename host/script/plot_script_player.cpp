#include "script/plot_script_player.h"

#include <cmath>
#include <vector>

#include "device_function_table.h"
#include "file_host_image.h"
#include "pen_record.h"
#include "plot_device.h"
#include "vepdriver.h"

using VEPDriver::QM_CreateRectRgnData;
using VEPDriver::QM_DeleteRgn;

namespace {

constexpr double kMaxPixels = 134217728.0;         // 2^27: far inside 32-bit arithmetic of the driver and GDI
constexpr double kBezierArc = 0.5522847498307936;  // control distance of a quarter circle of radius 1

class Player {
 public:
  Player(const PlotScriptFile& script, DeviceFunctionTable* table, PlotDevice* device, const ScriptPlayOptions& options,
         std::string* error)
      : m_script(script), m_table(table), m_device(device), m_options(options), m_error(error) {}

  ~Player() { QM_DeleteRgn(m_regions); }

  bool Run() {
    if (!m_table) return Fail(nullptr, "no device function table");
    if (!m_table->getDeviceCaps) return Fail(nullptr, "the driver has no getDeviceCaps function");
    m_dpiX = m_table->getDeviceCaps(m_device, LOGPIXELSX);
    m_dpiY = m_table->getDeviceCaps(m_device, LOGPIXELSY);
    for (const PlotScriptCommand& c : m_script.commands)
      if (!Play(c)) return false;
    return true;
  }

 private:
  bool Fail(const PlotScriptCommand* c, const std::string& what) {
    *m_error =
        m_script.fileName + ":" + (c ? std::to_string(c->line) + ":" + std::to_string(c->column) + ": " : " ") + what;
    return false;
  }

  bool Missing(const PlotScriptCommand& c, const char* slot) {
    return Fail(&c, std::string("the driver has no ") + slot + " function");
  }
  bool Refused(const PlotScriptCommand& c, const char* slot) {
    return Fail(&c, std::string("the driver's ") + slot + " function failed");
  }

  // A length in device pixels along x (dpi of x) or y, unrounded.
  bool Pixels(const PlotScriptCommand& c, const ScriptLength& length, bool vertical, double* pixels) {
    if (length.unit == ScriptUnit::kMillimetre) {
      const int dpi = vertical ? m_dpiY : m_dpiX;
      if (dpi <= 0) return Fail(&c, "the device answers no resolution for millimetres");
      *pixels = length.value * dpi / 25.4;
    } else {
      *pixels = length.value;
    }
    if (!(std::fabs(*pixels) <= kMaxPixels)) return Fail(&c, "a length beyond 2^27 device pixels");
    return true;
  }

  bool Rounded(const PlotScriptCommand& c, const ScriptLength& length, bool vertical, LONG* pixels) {
    double value = 0;
    if (!Pixels(c, length, vertical, &value)) return false;
    *pixels = static_cast<LONG>(std::lround(value));
    return true;
  }

  bool Points(const PlotScriptCommand& c, std::vector<POINT>* points) {
    points->resize(c.lengths.size() / 2);
    for (size_t i = 0; i < points->size(); ++i)
      if (!Rounded(c, c.lengths[2 * i], false, &(*points)[i].x) ||
          !Rounded(c, c.lengths[2 * i + 1], true, &(*points)[i].y))
        return false;
    return true;
  }

  bool Rect(const PlotScriptCommand& c, RECT* rect) {
    return Rounded(c, c.lengths[0], false, &rect->left) && Rounded(c, c.lengths[1], true, &rect->top) &&
           Rounded(c, c.lengths[2], false, &rect->right) && Rounded(c, c.lengths[3], true, &rect->bottom);
  }

  bool Figure(const PlotScriptCommand& c, int (*slot)(PlotDevice*, const POINT*, int), const char* name,
              const std::vector<POINT>& points) {
    if (!slot) return Missing(c, name);
    if (!slot(m_device, points.data(), static_cast<int>(points.size()))) return Refused(c, name);
    return true;
  }

  bool Simple(const PlotScriptCommand& c, int (*slot)(PlotDevice*), const char* name) {
    if (!slot) return Missing(c, name);
    if (!slot(m_device)) return Refused(c, name);
    return true;
  }

  // The bounding box's ellipse as 4 Bezier arcs from its rightmost point,
  // counter-clockwise on the page.
  static std::vector<POINT> EllipseArcs(const RECT& box) {
    const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    const double rx = (box.right - box.left) / 2.0, ry = (box.bottom - box.top) / 2.0;
    const double kx = rx * kBezierArc, ky = ry * kBezierArc;
    const double at[13][2] = {{cx + rx, cy},      {cx + rx, cy - ky}, {cx + kx, cy - ry}, {cx, cy - ry},
                              {cx - kx, cy - ry}, {cx - rx, cy - ky}, {cx - rx, cy},      {cx - rx, cy + ky},
                              {cx - kx, cy + ry}, {cx, cy + ry},      {cx + kx, cy + ry}, {cx + rx, cy + ky},
                              {cx + rx, cy}};
    std::vector<POINT> points;
    for (const auto& p : at)
      points.push_back({static_cast<LONG>(std::lround(p[0])), static_cast<LONG>(std::lround(p[1]))});
    return points;
  }

  std::string FilePath(const std::string& path) const {
    if (path.empty() || path[0] == '/' || m_options.folder.empty()) return path;
    return m_options.folder + "/" + path;
  }

  bool Region(const PlotScriptCommand& c) {
    QM_ClipRgn* element = nullptr;
    if (c.rectangle) {
      RECT r;
      if (!Rect(c, &r)) return false;
      element = QM_CreateRectRgnData({r.left, r.top}, {r.right, r.bottom});
    } else {
      std::vector<POINT> points;
      if (!Points(c, &points)) return false;
      element = static_cast<QM_ClipRgn*>(QM_Alloc(sizeof(QM_ClipRgn)));
      POINT* copy = static_cast<POINT*>(QM_Alloc(points.size() * sizeof(POINT)));
      if (element && copy) {
        *element = {0, nullptr, static_cast<int>(points.size()), copy};
        for (size_t i = 0; i < points.size(); ++i) copy[i] = points[i];
      } else {
        QM_Free(element);
        QM_Free(copy);
        element = nullptr;
      }
    }
    if (!element) return Fail(&c, "out of memory for the region");
    element->mode = c.value;
    if (m_regionsTail)
      m_regionsTail->next = element;
    else
      m_regions = element;
    m_regionsTail = element;
    return true;
  }

  bool Clip(const PlotScriptCommand& c, bool none) {
    if (!m_table->setClipRgn) return Missing(c, "setClipRgn");
    const int result = m_table->setClipRgn(m_device, none ? nullptr : m_regions);
    QM_DeleteRgn(m_regions);
    m_regions = m_regionsTail = nullptr;
    if (!result) return Refused(c, "setClipRgn");
    return true;
  }

  bool Text(const PlotScriptCommand& c) {
    if (!m_table->textOutW) return Missing(c, "textOutW");
    LONG x = 0, y = 0;
    if (!Rounded(c, c.lengths[0], false, &x) || !Rounded(c, c.lengths[1], true, &y)) return false;
    std::vector<double> spacing(c.spacing.size());
    for (size_t i = 0; i < spacing.size(); ++i)
      if (!Pixels(c, c.spacing[i], false, &spacing[i])) return false;
    if (!m_table->textOutW(m_device, &m_font, x, y, c.text.data(), static_cast<int>(c.text.size()),
                           c.spaced ? spacing.data() : nullptr))
      return Refused(c, "textOutW");
    return true;
  }

  bool Font(const PlotScriptCommand& c) {
    LONG height = 0;
    if (!Rounded(c, c.lengths[0], true, &height)) return false;
    m_font = {};
    m_font.lfHeight = -std::max<LONG>(height, 1);
    m_font.lfEscapement = m_font.lfOrientation = c.escapement;
    m_font.lfWeight = c.value;
    m_font.lfItalic = c.italic;
    m_font.lfCharSet = DEFAULT_CHARSET;
    for (size_t i = 0; i < c.text.size() && i + 1 < LF_FACESIZE; ++i) m_font.lfFaceName[i] = c.text[i];
    return true;
  }

  bool Image(const PlotScriptCommand& c) {
    RECT r;
    if (!Rect(c, &r)) return false;
    const bool host = c.kind == ScriptCommandKind::kImage;
    const char* name = host ? "drawImage" : c.kind == ScriptCommandKind::kDrawDib ? "drawDIB" : "stretchDIBits";
    if (host                                    ? !m_table->drawImage
        : c.kind == ScriptCommandKind::kDrawDib ? !m_table->drawDIB
                                                : !m_table->stretchDIBits)
      return Missing(c, name);
    FileHostImageOptions imageOptions;
    if (host) {
      if (r.right <= r.left || r.bottom <= r.top) return Fail(&c, "expected a rectangle of positive width and height");
      imageOptions.destination = r;
    }
    std::string why;
    FileHostImage* image = OpenFileHostImage(FilePath(c.path), imageOptions, &why);
    if (!image) return Fail(&c, c.path + ": " + why);
    int result = 0;
    if (host) {
      result = m_table->drawImage(m_device, image);
    } else if (image->IsBanded() || !image->GetBits()) {
      image->Release();
      return Fail(&c, c.path + ": too large to hand over as one DIB");
    } else {
      // The image fills a header and up to 256 colour entries.
      BITMAPINFO256 table = {};
      BITMAPINFO* info = reinterpret_cast<BITMAPINFO*>(&table);
      image->GetBitmapInfo(info);
      const int width = table.bmiHeader.biWidth, height = std::abs(table.bmiHeader.biHeight);
      const auto slot = c.kind == ScriptCommandKind::kDrawDib ? m_table->drawDIB : m_table->stretchDIBits;
      result = slot(m_device, r.left, r.top, r.right - r.left, r.bottom - r.top, 0, 0, width, height, image->GetBits(),
                    info, DIB_RGB_COLORS, SRCCOPY);
    }
    image->Release();
    if (!result) return Refused(c, name);
    return true;
  }

  bool Play(const PlotScriptCommand& c) {
    using K = ScriptCommandKind;
    std::vector<POINT> points;
    switch (c.kind) {
      case K::kStartDoc: {
        if (!m_table->startDoc) return Missing(c, "startDoc");
        const DOCINFOW doc = {sizeof(DOCINFOW), c.text.c_str(),
                              m_options.output.empty() ? nullptr : m_options.output.c_str(), nullptr, 0};
        if (!m_table->startDoc(m_device, &doc)) return Refused(c, "startDoc");
        return true;
      }
      case K::kEndDoc:
        return Simple(c, m_table->endDoc, "endDoc");
      case K::kStartPage:
        return Simple(c, m_table->startPage, "startPage");
      case K::kEndPage:
        return Simple(c, m_table->endPage, "endPage");
      case K::kPen: {
        if (!m_table->setPen) return Missing(c, "setPen");
        LONG width = 0;
        if (!Rounded(c, c.lengths[0], false, &width)) return false;
        const PenRecord pen = {c.style, static_cast<DWORD>(width), BS_SOLID, c.color, 0, 0, {}};
        if (!m_table->setPen(m_device, &pen)) return Refused(c, "setPen");
        return true;
      }
      case K::kBrush: {
        if (!m_table->setBrush) return Missing(c, "setBrush");
        const LOGBRUSH brush = {c.style, c.color, c.hatch};
        if (!m_table->setBrush(m_device, &brush)) return Refused(c, "setBrush");
        return true;
      }
      case K::kFillMode:
        if (!m_table->setPolyFillMode) return Missing(c, "setPolyFillMode");
        if (!m_table->setPolyFillMode(m_device, c.value)) return Refused(c, "setPolyFillMode");
        return true;
      case K::kRop2:
        if (!m_table->setROP2) return Missing(c, "setROP2");
        if (!m_table->setROP2(m_device, c.value)) return Refused(c, "setROP2");
        return true;
      case K::kPolyline:
        return Points(c, &points) && Figure(c, m_table->polyline, "polyline", points);
      case K::kPolygon:
        return Points(c, &points) && Figure(c, m_table->polygon, "polygon", points);
      case K::kPolyBezier:
        return Points(c, &points) && Figure(c, m_table->polyBezier, "polyBezier", points);
      case K::kRectangle: {
        RECT r;
        if (!Rect(c, &r)) return false;
        points = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
        return Figure(c, m_table->polygon, "polygon", points);
      }
      case K::kEllipse: {
        RECT r;
        if (!Rect(c, &r)) return false;
        return Figure(c, m_table->polyBezier, "polyBezier", EllipseArcs(r));
      }
      case K::kBeginPath:
        return Simple(c, m_table->beginPath, "beginPath");
      case K::kEndPath:
        return Simple(c, m_table->endPath, "endPath");
      case K::kFillPath:
        return Simple(c, m_table->fillPath, "fillPath");
      case K::kStrokeAndFillPath:
        return Simple(c, m_table->strokeAndFillPath, "strokeAndFillPath");
      case K::kRegion:
        return Region(c);
      case K::kClip:
        return Clip(c, false);
      case K::kClipNone:
        return Clip(c, true);
      case K::kFont:
        return Font(c);
      case K::kText:
        return Text(c);
      case K::kStretchDib:
      case K::kDrawDib:
      case K::kImage:
        return Image(c);
    }
    return Fail(&c, "unknown command");
  }

  const PlotScriptFile& m_script;
  DeviceFunctionTable* m_table;
  PlotDevice* m_device;
  const ScriptPlayOptions& m_options;
  std::string* m_error;
  int m_dpiX = 0;
  int m_dpiY = 0;
  LOGFONTW m_font = {};
  QM_ClipRgn* m_regions = nullptr;
  QM_ClipRgn* m_regionsTail = nullptr;
};

}  // namespace

bool PlayPlotScript(const PlotScriptFile& script, DeviceFunctionTable* table, PlotDevice* device,
                    const ScriptPlayOptions& options, std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  error->clear();
  return Player(script, table, device, options, error).Run();
}
