// The host application's folder: the folder of the running executable.
#include <vector>

#include "vepdriver.h"

namespace {

// Long enough for any path the platform reports (Windows' own limit for
// extended paths).
constexpr DWORD kLongestPath = 32768;

}  // namespace

CString WrenGetAppFullPath() {
  std::vector<WCHAR> name(MAX_PATH);
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return CString();
    if (length < name.size()) {
      CString path(name.data(), static_cast<int>(length));
      int slash = path.ReverseFind(u'\\');
      int forward = path.ReverseFind(u'/');
      if (forward > slash) slash = forward;
      return slash < 0 ? CString() : path.Left(slash);
    }
    if (name.size() >= kLongestPath) return CString();
    name.resize(name.size() * 2);
  }
}
