// MetafileParams: the param payload of S_PlayEnhMetaFile (64 bytes): the
// host's transform and destination rectangle.
#pragma once

#include "windows.h"

struct MetafileParams {
  double transform[6];  // eM11, eM12, eM21, eM22, eDx, eDy
  RECT destination;
};

static_assert(sizeof(MetafileParams) == 64);
static_assert(offsetof(MetafileParams, transform) == 0);
static_assert(offsetof(MetafileParams, destination) == 48);
