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
  void Unused3() override {}
  void Unused4() override {}
  void Unused5() override {}
  void Unused6() override {}
  void Unused7() override {}
  void Unused8() override {}
  void Unused9() override {}
  bool IsBanded() override { return false; }
  void ReadRows(void*, int, int) override {}
  void* GetBits() override { return nullptr; }
  void Unused13() override {}
  void GetPlacement(double*, double*, double*) override {}
  void Unused15() override {}
  void Unused16() override {}
  void Unused17() override {}
  void Unused18() override {}
  void Unused19() override {}
  HostImage* CreateRendition(double, double, double, int, int) override { return nullptr; }
  void GetBitmapInfo(BITMAPINFO*) override {}

  int references() const { return m_references; }
  int releases() const { return m_releases; }

 private:
  int m_references = 1;  // the host's own
  int m_releases = 0;
};
