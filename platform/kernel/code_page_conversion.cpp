// MultiByteToWideChar and WideCharToMultiByte for CP_UTF8, on the one
// converter the platform has (kernel/utf16). Both directions share the
// argument checks and the delivery of the result; only the converter and
// the flag that refuses invalid input differ.
#include <limits.h>

#include <algorithm>
#include <string>

#include "kernel/utf16.h"
#include "windows.h"

namespace {

int Fail(DWORD error) {
  SetLastError(error);
  return 0;
}

// The checks Windows documents for both directions, before any conversion.
// The code page comes first: for another code page none of the others mean
// anything here.
DWORD CheckArguments(UINT codePage, const void* input, int inputLength, const void* output, int outputSize) {
  if (codePage != CP_UTF8) return ERROR_INVALID_PARAMETER;
  if (!input || inputLength == 0 || inputLength < -1) return ERROR_INVALID_PARAMETER;
  if (outputSize < 0 || (outputSize > 0 && !output) || input == output) return ERROR_INVALID_PARAMETER;
  return ERROR_SUCCESS;
}

// The units to convert: the given count, or up to and with the terminator.
template <typename Unit>
size_t UnitsToConvert(const Unit* input, int inputLength) {
  if (inputLength != -1) return static_cast<size_t>(inputLength);
  size_t n = 0;
  while (input[n]) ++n;
  return n + 1;
}

// Answers a size query or copies `text` when it fits; `replaced` counts the
// U+FFFD the converter put in, which `refuseInvalid` turns into a failure.
template <typename String>
int Deliver(const String& text, size_t replaced, bool refuseInvalid, typename String::value_type* output,
            int outputSize) {
  if (refuseInvalid && replaced > 0) return Fail(ERROR_NO_UNICODE_TRANSLATION);
  if (text.size() > static_cast<size_t>(INT_MAX)) return Fail(ERROR_INVALID_PARAMETER);
  const int length = static_cast<int>(text.size());
  if (outputSize == 0) return length;
  if (length > outputSize) return Fail(ERROR_INSUFFICIENT_BUFFER);
  std::copy(text.begin(), text.end(), output);
  return length;
}

}  // namespace

extern "C" int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, LPCCH multiByteStr, int multiByteLength,
                                          LPWSTR wideCharStr, int wideCharLength) {
  DWORD error = CheckArguments(codePage, multiByteStr, multiByteLength, wideCharStr, wideCharLength);
  if (error == ERROR_SUCCESS && (flags & ~DWORD(MB_ERR_INVALID_CHARS)) != 0) error = ERROR_INVALID_FLAGS;
  if (error != ERROR_SUCCESS) return Fail(error);
  size_t replaced = 0;
  const std::u16string text =
      kernel::Utf8ToUtf16(multiByteStr, UnitsToConvert(multiByteStr, multiByteLength), &replaced);
  return Deliver(text, replaced, (flags & MB_ERR_INVALID_CHARS) != 0, wideCharStr, wideCharLength);
}

extern "C" int WINAPI WideCharToMultiByte(UINT codePage, DWORD flags, LPCWCH wideCharStr, int wideCharLength,
                                          LPSTR multiByteStr, int multiByteLength, LPCCH defaultChar,
                                          LPBOOL usedDefaultChar) {
  DWORD error = CheckArguments(codePage, wideCharStr, wideCharLength, multiByteStr, multiByteLength);
  if (error == ERROR_SUCCESS && (flags & ~DWORD(WC_ERR_INVALID_CHARS)) != 0) error = ERROR_INVALID_FLAGS;
  if (error == ERROR_SUCCESS && (defaultChar || usedDefaultChar)) error = ERROR_INVALID_PARAMETER;
  if (error != ERROR_SUCCESS) return Fail(error);
  size_t replaced = 0;
  const std::string text = kernel::Utf16ToUtf8(wideCharStr, UnitsToConvert(wideCharStr, wideCharLength), &replaced);
  return Deliver(text, replaced, (flags & WC_ERR_INVALID_CHARS) != 0, multiByteStr, multiByteLength);
}
