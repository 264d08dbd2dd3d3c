// The host's driver interface. QM_IF is the root, QM_Driver refines it;
// a driver module implements QM_Driver. The host calls the operations by
// their positions in the object's virtual table, so the declaration order
// below is the interface (g++ i386 ABI: positions 0 to 19 in order, then
// the virtual destructor, whose complete and deleting entries follow at
// positions 20 and 21).
//
// The constant strings of positions 1 to 3 stay valid for the life of the
// module; the caller must not free them.
#pragma once

#include "windows.h"

struct PlotDevice;

class QM_IF {
 public:
  // Position 0. Returns 1 when the 16 bytes at `iid` are this interface's
  // identifier, after storing the object's address through `object` when
  // it is not null; else 0 and nothing is stored.
  virtual int QueryDriverInterface(const GUID* iid, void** object) = 0;

 protected:
  ~QM_IF() = default;
};

class QM_Driver : public QM_IF {
 public:
  virtual LPCWSTR GetDisplayName() = 0;       // 1
  virtual LPCWSTR GetFileName() = 0;          // 2
  virtual LPCWSTR GetVersion() = 0;           // 3
  virtual int Reserved4(DWORD argument) = 0;  // 4
  virtual int Reserved5(DWORD argument) = 0;  // 5
  // Copies the settings block of the movable handle into the driver (6)
  // or the driver's block into the handle (7); 1, or 0 when refused.
  virtual int LoadDevMode(HGLOBAL block) = 0;   // 6
  virtual int StoreDevMode(HGLOBAL block) = 0;  // 7
  virtual int Reserved8(DWORD argument) = 0;    // 8
  virtual int Reserved9(DWORD argument) = 0;    // 9
  // Installs the driver's device functions into the device and opens a
  // plot job on it (10); closes the job through the table and empties the
  // table (11).
  virtual int AttachDevice(PlotDevice* device) = 0;  // 10
  virtual int DetachDevice(PlotDevice* device) = 0;  // 11
  // The driver's default settings block, owned by the driver; null when
  // it cannot be made.
  virtual HGLOBAL GetDefaultDevMode() = 0;                // 12
  virtual int Reserved13(DWORD a, DWORD b, DWORD c) = 0;  // 13
  virtual int Reserved14(DWORD a, DWORD b, DWORD c) = 0;  // 14
  virtual int Reserved15(DWORD w0, DWORD w1, DWORD w2, DWORD w3, DWORD w4, DWORD w5, DWORD w6, DWORD w7, DWORD w8,
                         DWORD w9, DWORD w10, DWORD w11, DWORD w12,
                         DWORD w13) = 0;                  // 15
  virtual int Reserved16(DWORD a, DWORD b, DWORD c) = 0;  // 16
  virtual int Reserved17(DWORD argument) = 0;             // 17
  virtual int Reserved18() = 0;                           // 18
  virtual int Reserved19(DWORD a, DWORD b) = 0;           // 19
  virtual ~QM_Driver() = default;                         // 20
};
