// Converting an enhanced metafile into the driver's own device function
// calls, the way a CAD host hands over its geometry: the records are walked
// in order while the converter keeps the state a GDI device context would
// keep for them (page mapping, world transform, SaveDC levels, the object
// table, pen, brush, font, modes, current position, clip, path bracket),
// and each drawing record becomes polylines, polygons, Bézier figures,
// paths, text and DIBs in device pixels of the page, through a
// DeviceFunctionTable on a PlotDevice. Ellipses, arcs, chords, pies and
// rounded rectangles become Bézier figures; poly-polygons and the
// metafile's own paths are filled as device paths and outlined with the
// pen. Text goes out in the text colour (the driver draws text in the
// colour of the pen last set, so the converter sets a pen of that colour
// first); opaque text backgrounds are not painted.
//
// Every record's size is checked against the bytes left before it is
// read, and every count, offset and length inside it against the record's
// size: a record that fails is reported with its type and offset and
// passed over; a size that breaks the walk ends it there. Either way what
// came before has been handed to the device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "device_function_table.h"
#include "host/metafile_input/conversion_report.h"
#include "plot_device.h"
#include "windows.h"

namespace metafile_input {

struct ConversionOptions {
  // Resolution of the page, dots per inch; 0 asks the device (its
  // GetDeviceCaps slot, LOGPIXELSX).
  int dpi = 0;
  // Where on the page (device pixels) the metafile's frame goes, its
  // corners in either order; none: the frame at its own size in 0.01 mm at
  // the page's resolution, its top left corner at the page's.
  std::optional<RECT> destination;
};

// Converts the records of the metafile in `bytes` into calls on `table`
// for `device`, which must have an open page (StartDoc and StartPage are
// the caller's). `table` may have null slots.
ConversionReport ConvertMetafile(const uint8_t* bytes, size_t size, DeviceFunctionTable* table, PlotDevice* device,
                                 const ConversionOptions& options);

// The metafile as one document of one page: StartDoc with `document`,
// StartPage, the records, EndPage and EndDoc, the page closed whatever the
// records held.
ConversionReport PlotMetafileDocument(const uint8_t* bytes, size_t size, DeviceFunctionTable* table, PlotDevice* device,
                                      const DOCINFOW& document, const ConversionOptions& options);

}  // namespace metafile_input
