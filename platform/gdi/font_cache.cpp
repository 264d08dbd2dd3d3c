#include "gdi/font_cache.h"

#include <string.h>

#include <list>
#include <utility>

#include "gdi/font.h"

namespace gdi {

namespace {

struct Key {
  LOGFONTW log;
  FontDevice device;

  bool operator==(const Key& o) const { return memcmp(&log, &o.log, sizeof log) == 0 && device == o.device; }
};

// The LOGFONTW as it matters: the face name's units after its terminator
// are left out, and GM_COMPATIBLE ignores the orientation.
Key MakeKey(const LOGFONTW& log, const FontDevice& device) {
  Key k;
  memset(&k.log, 0, sizeof k.log);
  k.log = log;
  bool ended = false;
  for (WCHAR& c : k.log.lfFaceName) {
    if (c == 0) ended = true;
    if (ended) c = 0;
  }
  if (!device.advanced) k.log.lfOrientation = 0;
  k.device = device;
  return k;
}

// Most recently used first.
std::list<std::pair<Key, std::shared_ptr<RealizedFont>>>& Fonts() {
  static auto* fonts = new std::list<std::pair<Key, std::shared_ptr<RealizedFont>>>;
  return *fonts;
}

}  // namespace

std::shared_ptr<RealizedFont> FindRealizedFont(const LOGFONTW& log, const FontDevice& device) {
  const Key key = MakeKey(log, device);
  auto& fonts = Fonts();
  for (auto it = fonts.begin(); it != fonts.end(); ++it)
    if (it->first == key) {
      if (it != fonts.begin()) fonts.splice(fonts.begin(), fonts, it);
      return fonts.front().second;
    }
  std::shared_ptr<RealizedFont> font(RealizedFont::Realize(key.log, device));
  if (!font) return nullptr;
  fonts.emplace_front(key, font);
  if (fonts.size() > kMaxFonts) fonts.pop_back();
  return font;
}

std::shared_ptr<RealizedFont> FontOfDc(const DeviceContext& dc) {
  const Font* font = Lookup<Font>(dc.state.font, ObjectKind::Font);
  if (!font) return nullptr;
  return FindRealizedFont(font->log, FontDeviceOf(dc.state, dc.device.dpiX, dc.device.dpiY));
}

}  // namespace gdi
