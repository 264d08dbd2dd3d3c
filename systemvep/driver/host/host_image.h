// HostImage: the host's reference-counted raster image. Its operations are
// called by their positions in the object's virtual table (0 to 21); the
// positions the module never calls are declared as placeholders, with
// empty bodies an implementation need not override, so that the named
// ones keep their places.
#pragma once

#include "windows.h"

class HostImage {
 public:
  // 0, 1: take and drop a reference. Release drops the one AddRef took or
  // the one CreateRendition handed out.
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  // 2: non-zero when the image has a transparent background.
  virtual int IsTransparent() = 0;
  virtual void Unused3() {}
  virtual void Unused4() {}
  virtual void Unused5() {}
  virtual void Unused6() {}
  virtual void Unused7() {}
  virtual void Unused8() {}
  virtual void Unused9() {}
  // 10: true when the pixels are fetched in bands with ReadRows instead of
  // through GetBits.
  virtual bool IsBanded() = 0;
  // 11: copies rowCount rows from firstRow of the pixel array (memory
  // order) into buffer, packed with the DIB row stride of GetBitmapInfo.
  virtual void ReadRows(void* buffer, int firstRow, int rowCount) = 0;
  // 12: the whole pixel array as GetBitmapInfo describes it; valid until
  // Release.
  virtual void* GetBits() = 0;
  virtual void Unused13() {}
  // 14: origin = device x, y of the top-left corner; scaleX[0] horizontal
  // and scaleY[1] vertical device units per image pixel. scaleX[1] and
  // scaleY[0] are not read.
  virtual void GetPlacement(double* origin, double* scaleX, double* scaleY) = 0;
  virtual void Unused15() {}
  virtual void Unused16() {}
  virtual void Unused17() {}
  virtual void Unused18() {}
  virtual void Unused19() {}
  // 20: a new image owned by the caller and ended with Release, or null.
  virtual HostImage* CreateRendition(double a, double b, double c, int d, int e) = 0;
  // 21: fills the header and the colour entries of a zeroed 1064-byte
  // BITMAPINFO (header and 256 entries).
  virtual void GetBitmapInfo(BITMAPINFO* info) = 0;

 protected:
  ~HostImage() = default;
};
