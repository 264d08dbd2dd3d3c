#include "gdi/device_context.h"

#include <new>

#include "gdi/entry_point.h"
#include "gdi/metafile_recorder.h"
#include "gdi/printer.h"
#include "gdi/stock_objects.h"

namespace gdi {

DeviceInfo DisplayDevice() {
  DeviceInfo d;
  d.technology = DT_RASDISPLAY;
  d.horzRes = 1920;
  d.vertRes = 1080;
  d.dpiX = 96;
  d.dpiY = 96;
  d.horzSizeMm = 508;  // 1920 pixels at 96 per inch
  d.vertSizeMm = 286;
  return d;
}

DeviceContext::DeviceContext(ObjectKind kind) : GdiObject(kind) {}

DeviceContext::~DeviceContext() {
  for (const DcState& s : saved) ReleaseState(s);
  ReleaseState(state);
}

Bitmap* DeviceContext::Surface() const {
  if (printJob) return printJob->page.get();
  return Lookup<Bitmap>(state.bitmap, ObjectKind::Bitmap);
}

RECT DeviceContext::Bounds() const {
  if (Bitmap* b = Surface()) return {0, 0, b->width, b->height};
  if (printJob) return {0, 0, device.physicalWidth, device.physicalHeight};
  if (recorder) return {0, 0, device.horzRes, device.vertRes};
  return {0, 0, 0, 0};
}

DeviceContext* LookupDC(HDC dc) {
  GdiObject* object = LookupObject(dc);
  if (!object) return nullptr;
  ObjectKind kind = object->kind();
  if (kind != ObjectKind::DC && kind != ObjectKind::MemDC && kind != ObjectKind::EnhMetaDC) return nullptr;
  return static_cast<DeviceContext*>(object);
}

namespace {

void Adjust(HGDIOBJ handle, int delta) {
  if (!handle) return;
  GdiObject* object = LookupObject(handle);
  if (!object) return;
  object->selectCount += delta;
  if (object->kind() == ObjectKind::Bitmap && object->selectCount <= 0)
    static_cast<Bitmap*>(object)->selectedInto = nullptr;
}

void AdjustState(const DcState& s, int delta) {
  Adjust(s.pen, delta);
  Adjust(s.brush, delta);
  Adjust(s.font, delta);
  Adjust(s.bitmap, delta);
}

}  // namespace

void RetainState(const DcState& state) { AdjustState(state, +1); }
void ReleaseState(const DcState& state) { AdjustState(state, -1); }

DeviceContext* AddDC(std::unique_ptr<DeviceContext> dc) {
  dc->state.pen = static_cast<HPEN>(StockObject(BLACK_PEN));
  dc->state.brush = static_cast<HBRUSH>(StockObject(WHITE_BRUSH));
  dc->state.font = static_cast<HFONT>(StockObject(SYSTEM_FONT));
  if (dc->IsMemory()) dc->state.bitmap = DefaultBitmap();
  RetainState(dc->state);
  DeviceContext* raw = dc.get();
  HANDLE handle = AddObject(std::move(dc));
  if (!handle) return nullptr;  // the destructor released the state
  raw->handle = static_cast<HDC>(handle);
  if (Bitmap* b = Lookup<Bitmap>(raw->state.bitmap, ObjectKind::Bitmap)) b->selectedInto = raw->handle;
  return raw;
}

}  // namespace gdi

using namespace gdi;

namespace {

HDC NewMemoryDC(const DeviceInfo& device) {
  auto context = std::unique_ptr<DeviceContext>(new (std::nothrow) DeviceContext(ObjectKind::MemDC));
  if (!context) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  context->device = device;
  DeviceContext* added = AddDC(std::move(context));
  return added ? added->handle : nullptr;
}

}  // namespace

extern "C" {

HDC WINAPI CreateCompatibleDC(HDC dc) {
  if (!dc) return NewMemoryDC(DisplayDevice());
  return DcCall(dc, "CreateCompatibleDC").Run<HDC>(nullptr, [](DeviceContext& source) {
    return NewMemoryDC(source.device);
  });
}

BOOL WINAPI DeleteDC(HDC dc) {
  return DcCall(dc, "DeleteDC").Run(FALSE, [&](DeviceContext& c) {
    if (c.printJob) EndPrintJob(c, /*keepPage=*/false);
    return RemoveObject(dc);
  });
}

int WINAPI SaveDC(HDC dc) {
  return DcCall(dc, "SaveDC")
      .Record([](const MetafileRecorder& r, const DeviceContext&) { return r.Bare(EMR_SAVEDC); })
      .Run(0, [](DeviceContext& c) {
        c.saved.push_back(c.state);
        RetainState(c.state);
        return static_cast<int>(c.saved.size());
      });
}

BOOL WINAPI RestoreDC(HDC dc, int savedDC) {
  return DcCall(dc, "RestoreDC")
      .Int("savedDC", savedDC)
      .Record([&](const MetafileRecorder& r, const DeviceContext& c) { return r.RestoreDC(c, savedDC); })
      .Run(FALSE, [&](DeviceContext& c) {
        int depth = static_cast<int>(c.saved.size());
        // A positive level names a SaveDC result; a negative one counts back from
        // the newest save (-1 is the newest).
        int target = savedDC > 0 ? savedDC : depth + 1 + savedDC;
        if (savedDC == 0 || target < 1 || target > depth) return FALSE;
        // Restoring a bitmap that went into another DC meanwhile is refused
        // rather than sharing one surface between two DCs.
        const DcState& restored = c.saved[static_cast<size_t>(target - 1)];
        if (Bitmap* b = Lookup<Bitmap>(restored.bitmap, ObjectKind::Bitmap))
          if (!b->IsStock() && b->selectedInto && b->selectedInto != c.handle) return FALSE;
        ReleaseState(c.state);
        c.state = restored;
        for (int i = target; i <= depth; ++i) ReleaseState(c.saved[static_cast<size_t>(i - 1)]);
        RetainState(c.state);
        c.saved.resize(static_cast<size_t>(target - 1));
        if (Bitmap* b = Lookup<Bitmap>(c.state.bitmap, ObjectKind::Bitmap)) b->selectedInto = c.handle;
        return TRUE;
      });
}

}  // extern "C"
