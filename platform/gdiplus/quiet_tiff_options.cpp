/*
 * Builds libtiff open options that drop messages and cap single allocations, clearing the
 * process-wide handlers once.
 */
#include "gdiplus/quiet_tiff_options.h"

#include <mutex>

namespace gdiplus {
namespace {

// Returning 1 marks the message as handled, so libtiff does not pass it on to the process-wide
// handler.
int DropMessage(TIFF*, void*, const char*, const char*, va_list) { return 1; }

}  // namespace

TIFFOpenOptions* QuietTiffOptions(tmsize_t maxBlock) {
  static std::once_flag once;
  std::call_once(once, [] {
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
  });
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  if (!options) return nullptr;
  TIFFOpenOptionsSetErrorHandlerExtR(options, DropMessage, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options, DropMessage, nullptr);
  TIFFOpenOptionsSetMaxSingleMemAlloc(options, maxBlock);
  return options;
}

}  // namespace gdiplus
