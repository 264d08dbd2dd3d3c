// POINT comparison and printing for the region tests.
#pragma once

#include <ostream>

#include "vepdriver.h"

inline bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
inline std::ostream& operator<<(std::ostream& os, const POINT& p) { return os << '(' << p.x << ',' << p.y << ')'; }
