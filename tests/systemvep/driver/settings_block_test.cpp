// The default settings blocks of both drivers, field by field, and the
// live block each driver starts with.
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "driver/instruction_driver.h"

namespace {

// Reads a 16-bit field at a DEVMODEW byte offset.
int Short(const BYTE* block, size_t offset) {
  int16_t v;
  memcpy(&v, block + offset, 2);
  return v;
}
DWORD Dword(const BYTE* block, size_t offset) {
  DWORD v;
  memcpy(&v, block + offset, 4);
  return v;
}

// Every field of the block at the documented DEVMODEW offsets; all bytes
// not named are zero.
void ExpectSettingsBlock(const BYTE* block, const std::u16string& name, int resolution) {
  std::u16string deviceName(reinterpret_cast<const char16_t*>(block));
  EXPECT_EQ(deviceName, name);
  EXPECT_EQ(Short(block, 64), 1);           // dmSpecVersion
  EXPECT_EQ(Short(block, 66), 1);           // dmDriverVersion
  EXPECT_EQ(Short(block, 68), 220);         // dmSize
  EXPECT_EQ(Short(block, 70), 1024);        // dmDriverExtra
  EXPECT_EQ(Dword(block, 72), 0x123u);      // dmFields
  EXPECT_EQ(Short(block, 76), 1);           // dmOrientation
  EXPECT_EQ(Short(block, 78), -1);          // dmPaperSize
  EXPECT_EQ(Short(block, 80), -1);          // dmPaperLength
  EXPECT_EQ(Short(block, 82), -1);          // dmPaperWidth
  EXPECT_EQ(Short(block, 84), 100);         // dmScale
  EXPECT_EQ(Short(block, 86), 0);           // dmCopies
  EXPECT_EQ(Short(block, 88), 0);           // dmDefaultSource
  EXPECT_EQ(Short(block, 90), resolution);  // dmPrintQuality
  EXPECT_EQ(Short(block, 92), 2);           // dmColor
  EXPECT_EQ(Short(block, 94), 1);           // dmDuplex
  EXPECT_EQ(Short(block, 96), resolution);  // dmYResolution
  EXPECT_EQ(Short(block, 98), 1);           // dmTTOption
  const size_t named[][2] = {{64, 4}, {68, 4}, {72, 4}, {76, 24}};
  for (size_t i = 0; i < 1244; ++i) {
    bool isName = i < 2 * name.size();
    bool isField = false;
    for (const auto& range : named) isField = isField || (i >= range[0] && i < range[0] + range[1]);
    if (!isName && !isField) {
      ASSERT_EQ(block[i], 0) << "byte " << i;
    }
  }
}

TEST(SettingsBlock, SystemDriverDefaultBlock) {
  CSystemVEPDriver driver;
  HGLOBAL handle = driver.GetDefaultDevMode();
  ASSERT_NE(handle, nullptr);
  EXPECT_GE(GlobalSize(handle), 1244u);
  const BYTE* block = static_cast<const BYTE*>(GlobalLock(handle));
  ASSERT_NE(block, nullptr);
  ExpectSettingsBlock(block, u"SystemVEP", 300);
  GlobalUnlock(handle);
}

TEST(SettingsBlock, InstructionDriverDefaultBlock) {
  CInstructionVEPDriver driver;
  HGLOBAL handle = driver.GetDefaultDevMode();
  ASSERT_NE(handle, nullptr);
  const BYTE* block = static_cast<const BYTE*>(GlobalLock(handle));
  ASSERT_NE(block, nullptr);
  ExpectSettingsBlock(block, u"NOVU InstructionVEP", 600);
  GlobalUnlock(handle);
}

TEST(SettingsBlock, BothDriversStartWithTheSystemValuesInTheirLiveBlock) {
  CSystemVEPDriver system;
  CInstructionVEPDriver instruction;
  ExpectSettingsBlock(reinterpret_cast<const BYTE*>(&system.devMode), u"SystemVEP", 300);
  ExpectSettingsBlock(reinterpret_cast<const BYTE*>(&instruction.devMode), u"SystemVEP", 300);
}

TEST(SettingsBlock, DefaultBlockIsBuiltOnceAndKeptByTheDriver) {
  CInstructionVEPDriver driver;
  EXPECT_EQ(driver.defaultDevMode, nullptr);
  HGLOBAL first = driver.GetDefaultDevMode();
  EXPECT_EQ(driver.GetDefaultDevMode(), first);
  EXPECT_EQ(driver.defaultDevMode, first);
}

}  // namespace
