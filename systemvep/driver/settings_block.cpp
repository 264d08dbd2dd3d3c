#include "driver/settings_block.h"

#include <string.h>

namespace {

constexpr DWORD kSettingsFields = DM_ORIENTATION | DM_PAPERSIZE | DM_POSITION | DM_COPIES;
constexpr short kUnsetPaper = -1;
constexpr short kFullScale = 100;

}  // namespace

void FillDriverDevMode(DriverDevMode* block, LPCWSTR deviceName, short resolution) {
  memset(block, 0, sizeof(*block));
  DEVMODEW& dm = block->devMode;
  for (int i = 0; i < CCHDEVICENAME - 1 && deviceName[i]; ++i) dm.dmDeviceName[i] = deviceName[i];
  dm.dmSpecVersion = 1;
  dm.dmDriverVersion = 1;
  dm.dmSize = sizeof(DEVMODEW);
  dm.dmDriverExtra = kDriverPrivateBytes;
  dm.dmFields = kSettingsFields;
  dm.dmOrientation = DMORIENT_PORTRAIT;
  dm.dmPaperSize = kUnsetPaper;
  dm.dmPaperLength = kUnsetPaper;
  dm.dmPaperWidth = kUnsetPaper;
  dm.dmScale = kFullScale;
  dm.dmPrintQuality = resolution;
  dm.dmColor = DMCOLOR_COLOR;
  dm.dmDuplex = DMDUP_SIMPLEX;
  dm.dmYResolution = resolution;
  dm.dmTTOption = DMTT_BITMAP;
}
