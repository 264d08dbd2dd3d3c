// The finder is defined inline in its header, which says why; this file
// keeps the header compiling on its own.
#include "dump/lz_match_finder.h"
