// CRect: a RECT with the MFC helpers the module and its library use.
#pragma once

#include "win32/geometry.h"

// Adds no fields to tagRECT, so a CRect can stand wherever a RECT is expected.
class CRect : public tagRECT {
 public:
  CRect() noexcept { left = top = right = bottom = 0; }
  CRect(LONG l, LONG t, LONG r, LONG b) noexcept {
    left = l;
    top = t;
    right = r;
    bottom = b;
  }
  CRect(const RECT& rc) noexcept { *static_cast<RECT*>(this) = rc; }
  CRect(POINT topLeft, POINT bottomRight) noexcept : CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y) {}

  operator LPRECT() noexcept { return this; }
  operator LPCRECT() const noexcept { return this; }

  // Negative while the edges are swapped: left 30 and right 10 give -20.
  LONG Width() const noexcept { return right - left; }
  LONG Height() const noexcept { return bottom - top; }
  // Swapped edges count as empty too. The rectangle (5, 5, 5, 9) is empty but not null.
  BOOL IsRectEmpty() const noexcept { return right <= left || bottom <= top; }
  BOOL IsRectNull() const noexcept { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  void SetRect(LONG l, LONG t, LONG r, LONG b) noexcept {
    left = l;
    top = t;
    right = r;
    bottom = b;
  }
  void SetRectEmpty() noexcept { left = top = right = bottom = 0; }
  // Refers to left and top in place, so writing through it moves the corner. It relies on the two
  // fields lying together in the order of POINT's x and y.
  POINT& TopLeft() noexcept { return *reinterpret_cast<POINT*>(&left); }
  POINT& BottomRight() noexcept { return *reinterpret_cast<POINT*>(&right); }
  const POINT& TopLeft() const noexcept { return *reinterpret_cast<const POINT*>(&left); }
  const POINT& BottomRight() const noexcept { return *reinterpret_cast<const POINT*>(&right); }
  // Orders each axis on its own: (30, 5, 10, 20) becomes (10, 5, 30, 20).
  void NormalizeRect() noexcept {
    if (left > right) {
      LONG t = left;
      left = right;
      right = t;
    }
    if (top > bottom) {
      LONG t = top;
      top = bottom;
      bottom = t;
    }
  }
  bool operator==(const RECT& rc) const noexcept {
    return left == rc.left && top == rc.top && right == rc.right && bottom == rc.bottom;
  }
  bool operator!=(const RECT& rc) const noexcept { return !(*this == rc); }
};

// Fails the build if a field or virtual method is added, which would break the match with RECT.
static_assert(sizeof(CRect) == 16);
