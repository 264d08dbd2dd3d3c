// DeviceFunctionTable: the 55 device functions a driver installs into the
// host's PlotDevice. Slot positions are fixed by the host; a slot a driver
// does not serve is null and the host tests for null before calling.
// Every function takes the PlotDevice first.
#pragma once

#include "windows.h"

struct PlotDevice;
struct PenRecord;
struct QM_ClipRgn;
class HostImage;

// The type of the slots that carry no named function.
typedef int (*DeviceFunction)(PlotDevice* device);

struct DeviceFunctionTable {
  int (*open)(PlotDevice* device);                                        // 0
  void (*close)(PlotDevice* device);                                      // 1
  void (*slot2)(PlotDevice* device);                                      // 2
  DeviceFunction slot3To6[4];                                             // 3-6
  int (*slot7)(PlotDevice* device);                                       // 7
  DeviceFunction slot8To17[10];                                           // 8-17
  int (*getDeviceCaps)(PlotDevice* device, int index);                    // 18
  int (*startDoc)(PlotDevice* device, const DOCINFOW* docInfo);           // 19
  int (*endDoc)(PlotDevice* device);                                      // 20
  int (*startPage)(PlotDevice* device);                                   // 21
  int (*endPage)(PlotDevice* device);                                     // 22
  DeviceFunction slot23;                                                  // 23
  int (*polyline)(PlotDevice* device, const POINT* points, int count);    // 24
  int (*polygon)(PlotDevice* device, const POINT* points, int count);     // 25
  int (*polyBezier)(PlotDevice* device, const POINT* points, int count);  // 26
  int (*beginPath)(PlotDevice* device);                                   // 27
  int (*endPath)(PlotDevice* device);                                     // 28
  int (*fillPath)(PlotDevice* device);                                    // 29
  int (*strokeAndFillPath)(PlotDevice* device);                           // 30
  int (*setPolyFillMode)(PlotDevice* device, int mode);                   // 31
  DeviceFunction slot32;                                                  // 32
  int (*setPen)(PlotDevice* device, const PenRecord* pen);                // 33
  int (*setBrush)(PlotDevice* device, const LOGBRUSH* brush);             // 34
  DeviceFunction slot35To36[2];                                           // 35-36
  int (*setROP2)(PlotDevice* device, int rop2);                           // 37
  int (*setClipRgn)(PlotDevice* device, const QM_ClipRgn* chain);         // 38
  DeviceFunction slot39;                                                  // 39
  // transform: six doubles eM11, eM12, eM21, eM22, eDx, eDy.
  int (*playEnhMetaFile)(PlotDevice* device, HENHMETAFILE metafile, const double* transform,
                         const RECT* destination);                    // 40
  int (*escape)(PlotDevice* device, int code, int size, void* data);  // 41
  DeviceFunction slot42To43[2];                                       // 42-43
  int (*stretchBlt)(PlotDevice* device, int xDest, int yDest, int destWidth, int destHeight, HBITMAP bitmap, int xSrc,
                    int ySrc, int srcWidth, int srcHeight);  // 44
  int (*stretchDIBits)(PlotDevice* device, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                       int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage,
                       DWORD rop);  // 45
  int (*drawDIB)(PlotDevice* device, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                 int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);  // 46
  // spacing: count doubles of character spacing, or null.
  int (*textOutW)(PlotDevice* device, const LOGFONTW* font, int x, int y, const WCHAR* text, int count,
                  const double* spacing);                  // 47
  int (*slot48)(PlotDevice* device);                       // 48
  int (*slot49)(PlotDevice* device);                       // 49
  DeviceFunction slot50;                                   // 50
  int (*drawImage)(PlotDevice* device, HostImage* image);  // 51
  DeviceFunction slot52To54[3];                            // 52-54
};

constexpr int kDeviceFunctionSlots = 55;

static_assert(sizeof(DeviceFunctionTable) == kDeviceFunctionSlots * 4);
static_assert(offsetof(DeviceFunctionTable, close) == 1 * 4);
static_assert(offsetof(DeviceFunctionTable, slot7) == 7 * 4);
static_assert(offsetof(DeviceFunctionTable, getDeviceCaps) == 18 * 4);
static_assert(offsetof(DeviceFunctionTable, endPage) == 22 * 4);
static_assert(offsetof(DeviceFunctionTable, polyline) == 24 * 4);
static_assert(offsetof(DeviceFunctionTable, setPolyFillMode) == 31 * 4);
static_assert(offsetof(DeviceFunctionTable, setPen) == 33 * 4);
static_assert(offsetof(DeviceFunctionTable, setROP2) == 37 * 4);
static_assert(offsetof(DeviceFunctionTable, setClipRgn) == 38 * 4);
static_assert(offsetof(DeviceFunctionTable, playEnhMetaFile) == 40 * 4);
static_assert(offsetof(DeviceFunctionTable, escape) == 41 * 4);
static_assert(offsetof(DeviceFunctionTable, stretchBlt) == 44 * 4);
static_assert(offsetof(DeviceFunctionTable, textOutW) == 47 * 4);
static_assert(offsetof(DeviceFunctionTable, slot49) == 49 * 4);
static_assert(offsetof(DeviceFunctionTable, drawImage) == 51 * 4);
