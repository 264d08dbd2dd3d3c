#include "gdi/font.h"

#include <new>

using namespace gdi;

extern "C" {

HFONT WINAPI CreateFontIndirectW(const LOGFONTW* logFont) {
  if (!logFont) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto font = std::unique_ptr<Font>(new (std::nothrow) Font);
  if (!font) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  font->log = *logFont;
  font->log.lfFaceName[LF_FACESIZE - 1] = 0;  // a name that fills the array is cut, never read past it
  return static_cast<HFONT>(AddObject(std::move(font)));
}

}  // extern "C"
