// Drawing a bitmap on a device context's surface: the whole image mapped
// onto a rectangle by an affine transform, sampled at each device pixel's
// centre (nearest pixel), blended source over destination by its alpha, and
// kept inside the surface and the DC's clip.
#pragma once

#include "gdi/device_context.h"
#include "gdiplus/affine.h"
#include "gdiplus/bitmap_image.h"

namespace gdiplus {

// Draws `image` so that its pixel space (0..width, 0..height) lands on the
// rectangle (x, y, width, height) of world space, `worldToDevice` taking
// world space to the pixels of `context`'s surface. The caller checks that
// the surface exists, that width and height are not 0, and that
// worldToDevice is Invertible.
void DrawImage(gdi::DeviceContext& context, const BitmapImage& image, double x, double y, double width, double height,
               const Affine& worldToDevice);

}  // namespace gdiplus
