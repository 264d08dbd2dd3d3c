// GdiplusStartup and GdiplusShutdown.
#include "gdiplus/session.h"

using namespace Gdiplus;

namespace {

// The hooks a caller that suppresses the background thread must call: the
// platform has no such thread, so they have nothing to do.
Status WINAPI HookNothing(ULONG_PTR* token) {
  if (!token) return InvalidParameter;
  *token = 0;
  return Ok;
}
VOID WINAPI UnhookNothing(ULONG_PTR) {}

}  // namespace

Status WINAPI Gdiplus::GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input,
                                      GdiplusStartupOutput* output) {
  if (!token || !input) return InvalidParameter;
  if (input->GdiplusVersion < 1 || input->GdiplusVersion > 3) return UnsupportedGdiplusVersion;
  if (input->SuppressBackgroundThread && !output) return InvalidParameter;
  gdiplus::session::Lock();
  *token = gdiplus::session::Start();
  gdiplus::session::Unlock();
  if (output) {
    output->NotificationHook = HookNothing;
    output->NotificationUnhook = UnhookNothing;
  }
  return Ok;
}

VOID WINAPI Gdiplus::GdiplusShutdown(ULONG_PTR token) {
  gdiplus::session::Lock();
  gdiplus::session::Stop(token);
  gdiplus::session::Unlock();
}
