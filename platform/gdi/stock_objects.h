// The stock objects of GetStockObject, made on first use and never
// destroyed.
#pragma once

#include "windows.h"

namespace gdi {

// The stock object of a GetStockObject index, or null for an unknown index.
HGDIOBJ StockObject(int index);

}  // namespace gdi
