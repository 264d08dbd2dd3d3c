// The driver interface of both drivers: identity, interface query,
// settings exchange, attaching and detaching.
#include <gtest/gtest.h>
#include <string.h>

#include <set>
#include <string>
#include <vector>

#include "driver/instruction_driver.h"
#include "job/device_functions.h"
#include "job/job_release.h"
#include "job/plot_context.h"
#include "record/arena.h"
#include "record/instruction.h"
#include "record/recorders.h"

namespace {

// The slots of a table that hold a function.
std::set<int> FilledSlots(const DeviceFunctionTable& table) {
  uintptr_t words[kDeviceFunctionSlots];
  memcpy(words, &table, sizeof(words));
  std::set<int> filled;
  for (int i = 0; i < kDeviceFunctionSlots; ++i)
    if (words[i]) filled.insert(i);
  return filled;
}

// A movable block of `bytes`, zeroed, with dmDriverExtra set to `extra`.
HGLOBAL Block(SIZE_T bytes, WORD extra) {
  HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
  BYTE* p = static_cast<BYTE*>(GlobalLock(handle));
  if (bytes >= 72) memcpy(p + 70, &extra, 2);
  GlobalUnlock(handle);
  return handle;
}

// True when the handle is not locked (unlocking it fails as Windows says).
bool IsUnlocked(HGLOBAL handle) {
  SetLastError(0);
  return !GlobalUnlock(handle) && GetLastError() == ERROR_NOT_LOCKED;
}

std::u16string Text(LPCWSTR s) { return s ? std::u16string(s) : std::u16string(u"(null)"); }

TEST(DriverIdentity, NamesFileAndVersionAreConstantStrings) {
  CSystemVEPDriver system;
  CInstructionVEPDriver instruction;
  EXPECT_EQ(Text(system.GetDisplayName()), u"NOVU SystemVEP");
  EXPECT_EQ(Text(instruction.GetDisplayName()), u"NOVU InstructionVEP");
  for (QM_Driver* d : std::vector<QM_Driver*>{&system, &instruction}) {
    EXPECT_EQ(Text(d->GetFileName()), u"SystemVEP.vep");
    EXPECT_EQ(Text(d->GetVersion()), u"3.01");
    EXPECT_EQ(d->GetDisplayName(), d->GetDisplayName());
    EXPECT_EQ(d->GetFileName(), d->GetFileName());
    EXPECT_EQ(d->GetVersion(), d->GetVersion());
  }
}

TEST(DriverIdentity, InterfaceQueryMatchesAllSixteenBytes) {
  // {5B3A4DFA-540C-4EC3-A404-5C51AD31789A} as it lies in memory.
  const BYTE id[16] = {0xFA, 0x4D, 0x3A, 0x5B, 0x0C, 0x54, 0xC3, 0x4E, 0xA4, 0x04, 0x5C, 0x51, 0xAD, 0x31, 0x78, 0x9A};
  CInstructionVEPDriver driver;
  GUID iid;
  memcpy(&iid, id, 16);
  void* out = nullptr;
  EXPECT_EQ(driver.QueryDriverInterface(&iid, &out), 1);
  EXPECT_EQ(out, static_cast<void*>(&driver));
  EXPECT_EQ(driver.QueryDriverInterface(&iid, nullptr), 1);

  for (int i = 0; i < 16; ++i) {
    BYTE changed[16];
    memcpy(changed, id, 16);
    changed[i] ^= 0x01;
    memcpy(&iid, changed, 16);
    void* untouched = &iid;
    EXPECT_EQ(driver.QueryDriverInterface(&iid, &untouched), 0) << "byte " << i;
    EXPECT_EQ(untouched, static_cast<void*>(&iid));
  }
  EXPECT_EQ(driver.QueryDriverInterface(nullptr, &out), 0);
}

TEST(DriverIdentity, PositionsWhoseUseIsTheHostsGiveFixedAnswers) {
  CSystemVEPDriver d;
  EXPECT_EQ(d.Reserved4(7), 1);
  EXPECT_EQ(d.Reserved5(7), 1);
  EXPECT_EQ(d.Reserved8(7), 1);
  EXPECT_EQ(d.Reserved9(7), 1);
  EXPECT_EQ(d.Reserved13(1, 2, 3), 0);
  EXPECT_EQ(d.Reserved14(1, 2, 3), 0);
  EXPECT_EQ(d.Reserved15(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14), 0);
  EXPECT_EQ(d.Reserved16(1, 2, 3), 0);
  EXPECT_EQ(d.Reserved17(1), 0);
  EXPECT_EQ(d.Reserved18(), 0);
  EXPECT_EQ(d.Reserved19(1, 2), 0);
}

TEST(DriverSettings, LoadTakesABlockOfTheSameDriverExtra) {
  CInstructionVEPDriver driver;
  HGLOBAL own = driver.GetDefaultDevMode();
  ASSERT_EQ(driver.LoadDevMode(own), 1);
  EXPECT_TRUE(IsUnlocked(own));
  EXPECT_EQ(std::u16string(driver.devMode.devMode.dmDeviceName), u"NOVU InstructionVEP");
  EXPECT_EQ(driver.devMode.devMode.dmPrintQuality, 600);
}

TEST(DriverSettings, StoreWritesTheWholeLiveBlock) {
  CSystemVEPDriver driver;
  driver.devMode.driverPrivate[1023] = 0x5A;
  HGLOBAL handle = Block(1244, 1024);
  ASSERT_EQ(driver.StoreDevMode(handle), 1);
  EXPECT_TRUE(IsUnlocked(handle));
  const BYTE* p = static_cast<const BYTE*>(GlobalLock(handle));
  EXPECT_EQ(memcmp(p, &driver.devMode, 1244), 0);
  EXPECT_EQ(p[1243], 0x5A);
  GlobalUnlock(handle);
  GlobalFree(handle);
}

TEST(DriverSettings, RefusedBlocksLeaveBothSidesUnchangedAndUnlocked) {
  struct Case {
    const char* what;
    SIZE_T bytes;
    WORD extra;
  };
  const Case cases[] = {
      {"driver extra 0", 1244, 0},       {"driver extra 1023", 1244, 1023}, {"block of 1243 bytes", 1243, 1024},
      {"block of 220 bytes", 220, 1024}, {"block of 8 bytes", 8, 1024},
  };
  for (const Case& c : cases) {
    CSystemVEPDriver driver;
    DriverDevMode before = driver.devMode;
    HGLOBAL handle = Block(c.bytes, c.extra);
    std::vector<BYTE> blockBefore(static_cast<const BYTE*>(GlobalLock(handle)),
                                  static_cast<const BYTE*>(GlobalLock(handle)) + c.bytes);
    GlobalUnlock(handle);
    GlobalUnlock(handle);

    EXPECT_EQ(driver.LoadDevMode(handle), 0) << c.what;
    EXPECT_TRUE(IsUnlocked(handle)) << c.what;
    EXPECT_EQ(driver.StoreDevMode(handle), 0) << c.what;
    EXPECT_TRUE(IsUnlocked(handle)) << c.what;

    EXPECT_EQ(memcmp(&driver.devMode, &before, sizeof(before)), 0) << c.what;
    const BYTE* p = static_cast<const BYTE*>(GlobalLock(handle));
    EXPECT_EQ(std::vector<BYTE>(p, p + c.bytes), blockBefore) << c.what;
    GlobalUnlock(handle);
    GlobalFree(handle);
  }
  CSystemVEPDriver driver;
  EXPECT_EQ(driver.LoadDevMode(nullptr), 0);
  EXPECT_EQ(driver.StoreDevMode(nullptr), 0);
}

class AttachTest : public ::testing::Test {
 protected:
  void TearDown() override { ReleasePlotJob(&device); }
  PlotDevice device{};
};

// The slots each driver fills: the system driver every named device
// function, the instruction driver the same without StartPage, EndPage
// and DrawImage.
const std::set<int> kSystemSlots = {0,  1,  2,  7,  18, 19, 20, 21, 22, 24, 25, 26, 27, 28, 29,
                                    30, 31, 33, 34, 37, 38, 40, 41, 44, 45, 46, 47, 48, 49, 51};
const std::set<int> kInstructionSlots = {0,  1,  2,  7,  18, 19, 20, 24, 25, 26, 27, 28, 29, 30,
                                         31, 33, 34, 37, 38, 40, 41, 44, 45, 46, 47, 48, 49};

// The word in slot `slot` of a table.
uintptr_t Slot(const DeviceFunctionTable& table, int slot) {
  uintptr_t words[kDeviceFunctionSlots];
  memcpy(words, &table, sizeof(words));
  return words[slot];
}

template <typename Function>
uintptr_t Address(Function* function) {
  return reinterpret_cast<uintptr_t>(function);
}

// The device function each recording slot holds, by slot number.
struct SlotCase {
  int slot;
  uintptr_t function;
};
const SlotCase kRecordingSlots[] = {
    {19, Address(&plot::StartDoc)},
    {20, Address(&plot::EndDoc)},
    {21, Address(&plot::StartPage)},
    {22, Address(&plot::EndPage)},
    {24, Address(&plot::Polyline)},
    {25, Address(&plot::Polygon)},
    {26, Address(&plot::PolyBezier)},
    {27, Address(&plot::BeginPath)},
    {28, Address(&plot::EndPath)},
    {29, Address(&plot::FillPath)},
    {30, Address(&plot::StrokeAndFillPath)},
    {31, Address(&plot::SetPolyFillMode)},
    {33, Address(&plot::SetPen)},
    {34, Address(&plot::SetBrush)},
    {37, Address(&plot::SetROP2)},
    {38, Address(&plot::SetClipRgn)},
    {40, Address(&plot::PlayEnhMetaFile)},
    {44, Address(&plot::StretchBlt)},
    {45, Address(&plot::StretchDIBits)},
    {46, Address(&plot::DrawDIB)},
    {47, Address(&plot::TextOutW)},
    {51, Address(&plot::DrawImage)},
};

TEST_F(AttachTest, EachRecordingSlotHoldsItsDeviceFunction) {
  CSystemVEPDriver system;
  CInstructionVEPDriver instruction;
  ASSERT_EQ(system.AttachDevice(&device), 1);
  PlotDevice second{};
  ASSERT_EQ(instruction.AttachDevice(&second), 1);
  for (const SlotCase& c : kRecordingSlots) {
    EXPECT_EQ(Slot(system.functionTable, c.slot), c.function) << "slot " << c.slot;
    const bool instructionHasIt = kInstructionSlots.count(c.slot) != 0;
    EXPECT_EQ(Slot(instruction.functionTable, c.slot), instructionHasIt ? c.function : 0u) << "slot " << c.slot;
  }
  ReleasePlotJob(&second);
}

TEST_F(AttachTest, SystemDriverTableBeforeDuringAndAfterAJob) {
  CSystemVEPDriver driver;
  EXPECT_TRUE(FilledSlots(driver.functionTable).empty());

  ASSERT_EQ(driver.AttachDevice(&device), 1);
  EXPECT_EQ(device.functions, &driver.functionTable);
  EXPECT_EQ(FilledSlots(driver.functionTable), kSystemSlots);
  ASSERT_NE(device.context, nullptr);  // Open ran

  DeviceFunctionTable& t = driver.functionTable;
  EXPECT_EQ(t.open, &plot::Open);
  EXPECT_EQ(t.close, &plot::Close);
  EXPECT_EQ(t.getDeviceCaps, &plot::GetDeviceCaps);
  EXPECT_EQ(t.escape, &plot::Escape);
  t.slot2(&device);
  EXPECT_EQ(t.slot7(&device), 0);
  EXPECT_EQ(t.slot48(&device), 1);
  EXPECT_EQ(t.slot49(&device), 1);

  ASSERT_EQ(driver.DetachDevice(&device), 1);
  EXPECT_TRUE(FilledSlots(driver.functionTable).empty());
  EXPECT_EQ(device.functions, &driver.functionTable);
  EXPECT_EQ(device.context, nullptr);  // Close ended the job
  EXPECT_EQ(nodeArena.CurrentChunk(), nullptr);
  EXPECT_EQ(payloadArena.CurrentChunk(), nullptr);
}

TEST_F(AttachTest, InstructionDriverKeepsItsListWhenDetached) {
  CInstructionVEPDriver driver;
  ASSERT_EQ(driver.AttachDevice(&device), 1);
  std::set<int> filled = FilledSlots(driver.functionTable);
  EXPECT_EQ(filled, kInstructionSlots);
  for (int pageOrImage : {21, 22, 51}) EXPECT_EQ(filled.count(pageOrImage), 0u);
  EXPECT_EQ(driver.functionTable.open, &plot::Open);
  EXPECT_NE(driver.functionTable.close, &plot::Close);

  PlotContext* job = device.context;
  ASSERT_NE(job, nullptr);
  driver.functionTable.close(&device);  // does nothing
  EXPECT_EQ(device.context, job);

  ASSERT_EQ(driver.DetachDevice(&device), 1);
  EXPECT_TRUE(FilledSlots(driver.functionTable).empty());
  EXPECT_EQ(device.context, job);
  EXPECT_EQ(job->head, job->tail);
  EXPECT_EQ(KindOf(job->head), S_Head);
}

TEST_F(AttachTest, AttachingAgainRefillsTheTableAndNullDevicesAreRefused) {
  CSystemVEPDriver driver;
  driver.AttachDevice(&device);
  driver.functionTable.escape = nullptr;
  ReleasePlotJob(&device);
  driver.AttachDevice(&device);
  EXPECT_EQ(FilledSlots(driver.functionTable), kSystemSlots);

  EXPECT_EQ(driver.AttachDevice(nullptr), 0);
  EXPECT_EQ(driver.DetachDevice(nullptr), 0);
  EXPECT_EQ(FilledSlots(driver.functionTable), kSystemSlots);
}

TEST_F(AttachTest, DetachingADriverThatWasNeverAttachedDoesNotCallAnEmptySlot) {
  CSystemVEPDriver driver;
  EXPECT_EQ(driver.DetachDevice(&device), 1);
  EXPECT_TRUE(FilledSlots(driver.functionTable).empty());
}

TEST(DriverRecord, FieldsFollowTheVirtualTableInOrder) {
  CSystemVEPDriver d;
  const BYTE* base = reinterpret_cast<const BYTE*>(&d);
  EXPECT_EQ(reinterpret_cast<const BYTE*>(&d.devMode) - base, 4);
  EXPECT_EQ(reinterpret_cast<const BYTE*>(&d.defaultDevMode) - base, 4 + 1244);
  EXPECT_EQ(reinterpret_cast<const BYTE*>(&d.functionTable) - base, 4 + 1244 + 4);
  EXPECT_EQ(sizeof(CInstructionVEPDriver), sizeof(CSystemVEPDriver));
}

}  // namespace
