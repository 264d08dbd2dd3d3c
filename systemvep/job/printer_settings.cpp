#include "job/printer_settings.h"

namespace {

constexpr DWORD kValueChars = 260;
constexpr WCHAR kIniName[] = u"\\Printer.ini";
constexpr WCHAR kTransparencyPort[] = u"RorevPort:";
constexpr int kPortTransparency = 2;

}  // namespace

CString PrinterSettingsPath() { return WrenGetAppFullPath() + kIniName; }

void ReadPrinterSettings(PlotContext* context, LPCWSTR iniPath, LPCWSTR portName) {
  WCHAR value[kValueChars];
  GetPrivateProfileStringW(u"CLIPMODE", u"USEINSIDECLIP", u"0", value, kValueChars, iniPath);
  context->useInsideClip = value[0] != 0 && _wtoi(value) == 1;

  GetPrivateProfileStringW(u"RASTERMODE", u"UseMonoTransparency", u"0", value, kValueChars, iniPath);
  context->monoTransparency = _wtoi(value);
  if (context->monoTransparency == kPortTransparency) return;
  if (portName && lstrcmpiW(portName, kTransparencyPort) == 0) context->monoTransparency = kPortTransparency;
}
