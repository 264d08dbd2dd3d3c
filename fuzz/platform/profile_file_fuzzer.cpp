// Profile file parsing and the answers of GetPrivateProfileStringW, on
// arbitrary file bytes, into buffers of exactly the size given (so any
// write past one is caught), checking the result rules on the way.
#include <stdint.h>
#include <stdlib.h>

#include <vector>

#include "kernel/profile_file.h"

namespace {

void Check(bool ok) {
  if (!ok) abort();
}

void Query(const kernel::Profile& profile, LPCWSTR section, LPCWSTR key, DWORD size) {
  std::vector<WCHAR> out(size);
  DWORD n = kernel::QueryProfile(&profile, section, key, u"default  ", size ? out.data() : nullptr, size);
  if (size == 0) {
    Check(n == 0);
    return;
  }
  Check(n < size);
  Check(out[n] == u'\0');
  // A list ends in two NULs: after its last name, or at the buffer's end
  // when it was cut.
  if ((!section || !key) && size >= 2) Check((n > 0 && out[n - 1] == u'\0') || out[n + 1] == u'\0' || n == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kernel::Profile profile = kernel::ParseProfile(data, size);
  const DWORD sizes[] = {0, 1, 2, 3, 7, 260};
  for (DWORD s : sizes) {
    Query(profile, nullptr, nullptr, s);
    Query(profile, u"missing", u"key", s);
    for (const kernel::ProfileSection& section : profile.sections) {
      Query(profile, section.name.c_str(), nullptr, s);
      for (const kernel::ProfileEntry& entry : section.entries)
        Query(profile, section.name.c_str(), entry.key.c_str(), s);
    }
  }
  return 0;
}
