// Logical fonts: kept as the LOGFONTW they were made from, for text
// drawing to realise.
#pragma once

#include "gdi/handle_table.h"

namespace gdi {

class Font : public GdiObject {
 public:
  Font() : GdiObject(ObjectKind::Font) {}
  LOGFONTW log = {};
};

}  // namespace gdi
