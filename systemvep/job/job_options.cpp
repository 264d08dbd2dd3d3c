#include "job/job_options.h"

namespace {

constexpr DWORD kValueChars = 200;

int ReadOption(LPCWSTR key, LPCWSTR optionFile) {
  WCHAR value[kValueChars];
  GetPrivateProfileStringW(u"Optimize", key, u"0", value, kValueChars, optionFile);
  return _wtoi(value);
}

}  // namespace

void ReadJobOptions(PlotContext* context, LPCWSTR optionFile) {
  context->autodither = ReadOption(u"autodither", optionFile) != 0;
  context->grillwork = ReadOption(u"grillwork", optionFile) != 0;
  context->bridge = ReadOption(u"bridge", optionFile) != 0;
  context->dump = ReadOption(u"dump", optionFile);
}
