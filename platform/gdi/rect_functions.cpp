// USER's rectangle helpers.
#include <stdint.h>

#include "windows.h"

namespace {

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

bool Fits(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

void Clear(RECT* r) { *r = RECT{0, 0, 0, 0}; }

}  // namespace

extern "C" {

BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom) {
  if (!rect) return FALSE;
  *rect = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL WINAPI SetRectEmpty(LPRECT rect) {
  if (!rect) return FALSE;
  Clear(rect);
  return TRUE;
}

BOOL WINAPI CopyRect(LPRECT destination, const RECT* source) {
  if (!destination || !source) return FALSE;
  *destination = *source;
  return TRUE;
}

BOOL WINAPI IsRectEmpty(const RECT* rect) { return !rect || IsEmpty(*rect) ? TRUE : FALSE; }

BOOL WINAPI UnionRect(LPRECT destination, const RECT* source1, const RECT* source2) {
  if (!destination || !source1 || !source2) return FALSE;
  RECT a = *source1, b = *source2;
  if (IsEmpty(a) && IsEmpty(b)) {
    Clear(destination);
    return FALSE;
  }
  if (IsEmpty(a)) {
    *destination = b;
  } else if (IsEmpty(b)) {
    *destination = a;
  } else {
    *destination = RECT{a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
                        a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom};
  }
  return TRUE;
}

BOOL WINAPI IntersectRect(LPRECT destination, const RECT* source1, const RECT* source2) {
  if (!destination || !source1 || !source2) return FALSE;
  RECT a = *source1, b = *source2;
  RECT overlap{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top, a.right < b.right ? a.right : b.right,
               a.bottom < b.bottom ? a.bottom : b.bottom};
  if (IsEmpty(a) || IsEmpty(b) || IsEmpty(overlap)) {
    Clear(destination);
    return FALSE;
  }
  *destination = overlap;
  return TRUE;
}

BOOL WINAPI SubtractRect(LPRECT destination, const RECT* source1, const RECT* source2) {
  if (!destination || !source1 || !source2) return FALSE;
  RECT a = *source1, b = *source2;
  if (IsEmpty(a)) {
    Clear(destination);
    return FALSE;
  }
  RECT overlap;
  if (IntersectRect(&overlap, &a, &b)) {
    if (overlap.left == a.left && overlap.right == a.right) {  // b spans a's width
      if (overlap.top == a.top) {
        a.top = overlap.bottom;
      } else if (overlap.bottom == a.bottom) {
        a.bottom = overlap.top;
      }
    } else if (overlap.top == a.top && overlap.bottom == a.bottom) {  // b spans a's height
      if (overlap.left == a.left) {
        a.left = overlap.right;
      } else if (overlap.right == a.right) {
        a.right = overlap.left;
      }
    }
  }
  if (IsEmpty(a)) {
    Clear(destination);
    return FALSE;
  }
  *destination = a;
  return TRUE;
}

BOOL WINAPI OffsetRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  int64_t l = int64_t{rect->left} + dx, r = int64_t{rect->right} + dx;
  int64_t t = int64_t{rect->top} + dy, b = int64_t{rect->bottom} + dy;
  if (!Fits(l) || !Fits(r) || !Fits(t) || !Fits(b)) return FALSE;
  *rect = RECT{static_cast<LONG>(l), static_cast<LONG>(t), static_cast<LONG>(r), static_cast<LONG>(b)};
  return TRUE;
}

BOOL WINAPI InflateRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  int64_t l = int64_t{rect->left} - dx, r = int64_t{rect->right} + dx;
  int64_t t = int64_t{rect->top} - dy, b = int64_t{rect->bottom} + dy;
  if (!Fits(l) || !Fits(r) || !Fits(t) || !Fits(b)) return FALSE;
  *rect = RECT{static_cast<LONG>(l), static_cast<LONG>(t), static_cast<LONG>(r), static_cast<LONG>(b)};
  return TRUE;
}

BOOL WINAPI PtInRect(const RECT* rect, POINT point) {
  if (!rect) return FALSE;
  return point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom ? TRUE
                                                                                                          : FALSE;
}

BOOL WINAPI EqualRect(const RECT* rect1, const RECT* rect2) {
  if (!rect1 || !rect2) return FALSE;
  return rect1->left == rect2->left && rect1->top == rect2->top && rect1->right == rect2->right &&
                 rect1->bottom == rect2->bottom
             ? TRUE
             : FALSE;
}

}  // extern "C"
