// MetafileParams: the param payload of S_PlayEnhMetaFile (64 bytes): the
// host's transform and destination rectangle, and the XFORM both bridge
// mode and the player place the metafile by.
#pragma once

#include <float.h>
#include <math.h>

#include "windows.h"

struct MetafileParams {
  double transform[6];  // eM11, eM12, eM21, eM22, eDx, eDy
  RECT destination;
};

static_assert(sizeof(MetafileParams) == 64);
static_assert(offsetof(MetafileParams, transform) == 0);
static_assert(offsetof(MetafileParams, destination) == 48);

// The six doubles eM11, eM12, eM21, eM22, eDx, eDy narrowed to the XFORM's
// single precision, in that order. A value beyond the float range becomes
// the largest float of its sign (an infinity stays infinite), as the
// conversion itself is not defined there; a NaN stays a NaN.
inline XFORM PlacementXform(const double transform[6]) {
  float narrowed[6];
  for (int i = 0; i < 6; ++i) {
    const double value = transform[i];
    if (value > FLT_MAX && !isinf(value)) {
      narrowed[i] = FLT_MAX;
    } else if (value < -FLT_MAX && !isinf(value)) {
      narrowed[i] = -FLT_MAX;
    } else {
      narrowed[i] = static_cast<float>(value);
    }
  }
  return {narrowed[0], narrowed[1], narrowed[2], narrowed[3], narrowed[4], narrowed[5]};
}
