// CountingHostImage: a HostImage that only counts the references taken and
// dropped, for the tests of what Close releases.
#pragma once

#include "host_image.h"

class CountingHostImage : public HostImage {
 public:
  ULONG AddRef() override { return static_cast<ULONG>(++m_references); }
  ULONG Release() override {
    ++m_releases;
    return static_cast<ULONG>(--m_references);
  }
  int IsTransparent() override { return 0; }
  bool IsBanded() override { return false; }
  void ReadRows(void*, int, int) override {}
  void* GetBits() override { return nullptr; }
  void GetPlacement(double*, double*, double*) override {}
  HostImage* CreateRendition(double, double, double, int, int) override { return nullptr; }
  void GetBitmapInfo(BITMAPINFO*) override {}

  int references() const { return m_references; }
  int releases() const { return m_releases; }

 private:
  int m_references = 1;  // the host's own
  int m_releases = 0;
};
