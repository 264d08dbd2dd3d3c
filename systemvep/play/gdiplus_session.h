// GdiplusSession: GDI+ for the drawing paths that need it (transparent
// 32-bit host images, and DIBs with an alpha channel). The session starts
// GDI+ the first time a path asks for it and shuts it down when the session
// ends, so a plot that draws nothing through GDI+ never starts it, and a
// process that runs GDI+ itself keeps its own start (GDI+ counts starts).
//
// The player keeps one session for a playing of the list (PlaybackState's
// gdiplus); a bridge-mode drawing keeps one for its call.
#pragma once

#include "windows.h"

class GdiplusSession {
 public:
  GdiplusSession() = default;
  ~GdiplusSession();
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;

  // True when GDI+ runs for this session: started by this call or by an
  // earlier one. False when GdiplusStartup fails; the caller then draws
  // nothing through GDI+. A failed start is tried again on the next call.
  bool Start();

 private:
  ULONG_PTR m_token = 0;  // 0 until GdiplusStartup succeeds
};
