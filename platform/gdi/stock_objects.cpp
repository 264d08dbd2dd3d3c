#include "gdi/stock_objects.h"

#include <mutex>

#include "gdi/bitmap.h"
#include "gdi/brush.h"
#include "gdi/font.h"
#include "gdi/pen.h"

namespace gdi {
namespace {

class Palette : public GdiObject {
 public:
  Palette() : GdiObject(ObjectKind::Palette) {}
};

HGDIOBJ Keep(std::unique_ptr<GdiObject> object) {
  object->MarkStock();
  return AddObject(std::move(object));
}

HGDIOBJ StockBrush(UINT style, COLORREF color, bool dcBrush = false) {
  auto brush = std::make_unique<Brush>();
  brush->log = {style, color, 0};
  brush->isDcBrush = dcBrush;
  return Keep(std::move(brush));
}

HGDIOBJ StockPen(DWORD style, COLORREF color) {
  auto pen = std::make_unique<Pen>(ObjectKind::Pen);
  pen->style = style;
  pen->width = 0;
  pen->color = color;
  pen->brush = {BS_SOLID, color, 0};
  return Keep(std::move(pen));
}

HGDIOBJ StockFont(LONG height, LONG weight, BYTE pitchAndFamily, const char16_t* face) {
  auto font = std::make_unique<Font>();
  font->log.lfHeight = height;
  font->log.lfWeight = weight;
  font->log.lfPitchAndFamily = pitchAndFamily;
  for (int i = 0; face[i] && i < LF_FACESIZE - 1; ++i) font->log.lfFaceName[i] = face[i];
  return Keep(std::move(font));
}

struct StockTable {
  HGDIOBJ objects[DC_PEN + 1] = {};
  HBITMAP defaultBitmap = nullptr;
};

const StockTable& Table() {
  static StockTable table;
  static std::once_flag once;
  std::call_once(once, [] {
    HGDIOBJ* o = table.objects;
    o[WHITE_BRUSH] = StockBrush(BS_SOLID, RGB(255, 255, 255));
    o[LTGRAY_BRUSH] = StockBrush(BS_SOLID, RGB(192, 192, 192));
    o[GRAY_BRUSH] = StockBrush(BS_SOLID, RGB(128, 128, 128));
    o[DKGRAY_BRUSH] = StockBrush(BS_SOLID, RGB(64, 64, 64));
    o[BLACK_BRUSH] = StockBrush(BS_SOLID, RGB(0, 0, 0));
    o[NULL_BRUSH] = StockBrush(BS_NULL, 0);
    o[WHITE_PEN] = StockPen(PS_SOLID, RGB(255, 255, 255));
    o[BLACK_PEN] = StockPen(PS_SOLID, RGB(0, 0, 0));
    o[NULL_PEN] = StockPen(PS_NULL, 0);
    o[OEM_FIXED_FONT] = StockFont(12, FW_NORMAL, 0x31, u"Terminal");
    o[ANSI_FIXED_FONT] = StockFont(12, FW_NORMAL, 0x31, u"Courier");
    o[ANSI_VAR_FONT] = StockFont(12, FW_NORMAL, 0x22, u"MS Sans Serif");
    o[SYSTEM_FONT] = StockFont(16, FW_BOLD, 0x22, u"System");
    o[DEVICE_DEFAULT_FONT] = StockFont(16, FW_BOLD, 0x22, u"System");
    o[DEFAULT_PALETTE] = Keep(std::make_unique<Palette>());
    o[SYSTEM_FIXED_FONT] = StockFont(16, FW_NORMAL, 0x31, u"Fixedsys");
    o[DEFAULT_GUI_FONT] = StockFont(-11, FW_NORMAL, 0x22, u"MS Shell Dlg");
    o[DC_BRUSH] = StockBrush(BS_SOLID, RGB(255, 255, 255), true);
    auto dcPen = std::make_unique<Pen>(ObjectKind::Pen);
    dcPen->isDcPen = true;
    o[DC_PEN] = Keep(std::move(dcPen));
    auto bitmap = MakeBitmap(1, 1, 1, 2);
    table.defaultBitmap = static_cast<HBITMAP>(Keep(std::move(bitmap)));
  });
  return table;
}

}  // namespace

HGDIOBJ StockObject(int index) {
  if (index < 0 || index > DC_PEN) return nullptr;
  return Table().objects[index];
}

HBITMAP DefaultBitmap() { return Table().defaultBitmap; }

}  // namespace gdi

extern "C" HGDIOBJ WINAPI GetStockObject(int index) { return gdi::StockObject(index); }
