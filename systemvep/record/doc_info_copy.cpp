#include "record/doc_info_copy.h"

#include <string.h>

#include "record/arena.h"

namespace {

// UTF-16 units of a name with its terminator; 0 for a null name.
int UnitsWithTerminator(LPCWSTR name) { return name ? lstrlenW(name) + 1 : 0; }

}  // namespace

DocInfoCopy* CopyDocInfo(const DOCINFOW* info) {
  DOCINFOW host = {sizeof(DOCINFOW), nullptr, nullptr, nullptr, 0};
  if (info) host = *info;
  const int n = UnitsWithTerminator(host.lpszDocName);
  const int m = UnitsWithTerminator(host.lpszOutput);
  DWORD bytes = 0;
  if (!DocInfoCopyBytes(n, m, &bytes)) return nullptr;
  DocInfoCopy* copy = static_cast<DocInfoCopy*>(payloadArena.AllocateAligned(bytes));
  if (!copy) return nullptr;
  memset(copy, 0, bytes);

  WCHAR* name = reinterpret_cast<WCHAR*>(reinterpret_cast<BYTE*>(copy) + offsetof(DocInfoCopy, text));
  WCHAR* output = name + n + 1;  // behind the name and one zero unit
  if (n) memcpy(name, host.lpszDocName, 2 * static_cast<size_t>(n));
  if (m) memcpy(output, host.lpszOutput, 2 * static_cast<size_t>(m));
  copy->info.cbSize = host.cbSize;
  copy->info.lpszDocName = name;
  copy->info.lpszOutput = output;
  copy->info.lpszDatatype = host.lpszDatatype;
  copy->info.fwType = host.fwType;
  return copy;
}
