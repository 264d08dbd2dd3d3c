// GetDeviceCaps: what a DC's device is. A memory DC answers for the device
// it was made compatible with (the display for CreateCompatibleDC(NULL)).
#include <math.h>

#include "gdi/entry_point.h"

using namespace gdi;

namespace {

int DeviceCapability(const DeviceInfo& d, int index) {
  bool printer = d.technology == DT_RASPRINTER;
  switch (index) {
    case DRIVERVERSION:
      return 0x4000;
    case TECHNOLOGY:
      return d.technology;
    case HORZSIZE:
      return d.horzSizeMm;
    case VERTSIZE:
      return d.vertSizeMm;
    case HORZRES:
      return d.horzRes;
    case VERTRES:
      return d.vertRes;
    case LOGPIXELSX:
      return d.dpiX;
    case LOGPIXELSY:
      return d.dpiY;
    case BITSPIXEL:
      return 32;
    case PLANES:
      return 1;
    case NUMBRUSHES:
      return -1;
    case NUMPENS:
      return -1;
    case NUMCOLORS:
      return -1;  // more than 256 colours
    case NUMMARKERS:
      return 0;
    case NUMFONTS:
      return 0;
    case PDEVICESIZE:
      return 0;
    case CURVECAPS:
      return 0x01FF;  // circles, pies, chords, ellipses, wide and styled, round rects
    case LINECAPS:
      return 0x00FE;  // polylines, markers, wide and styled lines, interiors
    case POLYGONALCAPS:
      return 0x00FF;  // every polygon kind, wide and styled borders, interiors
    case TEXTCAPS:
      return 0;
    case CLIPCAPS:
      return 1;  // clipping to rectangles
    case RASTERCAPS:
      return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case ASPECTX:
      return d.dpiY;
    case ASPECTY:
      return d.dpiX;
    case ASPECTXY:
      return static_cast<int>(lround(sqrt(double(d.dpiX) * d.dpiX + double(d.dpiY) * d.dpiY)));
    case SIZEPALETTE:
      return 0;
    case NUMRESERVED:
      return 0;
    case COLORRES:
      return 24;
    case PHYSICALWIDTH:
      return printer ? d.physicalWidth : 0;
    case PHYSICALHEIGHT:
      return printer ? d.physicalHeight : 0;
    case PHYSICALOFFSETX:
      return printer ? d.offsetX : 0;
    case PHYSICALOFFSETY:
      return printer ? d.offsetY : 0;
    case SCALINGFACTORX:
      return 0;
    case SCALINGFACTORY:
      return 0;
    default:
      return 0;
  }
}

}  // namespace

extern "C" int WINAPI GetDeviceCaps(HDC dc, int index) {
  return DcCall(dc, "GetDeviceCaps").Int("index", index).Run(0, [&](DeviceContext& c) {
    return DeviceCapability(c.device, index);
  });
}
