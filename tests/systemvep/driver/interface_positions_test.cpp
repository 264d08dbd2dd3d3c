// The positions of the host interfaces' operations in their virtual
// tables. Under the g++ (Itanium) ABI a pointer to a virtual member
// function holds 1 + the byte offset of its entry, so the position can be
// read from it and compared with the host's numbering.
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "driver/instruction_driver.h"
#include "driver_registry.h"
#include "host_image.h"
#include "qm_driver.h"

namespace {

template <typename Member>
int Position(Member member) {
  static_assert(sizeof(Member) == 8);
  uintptr_t words[2];
  memcpy(words, &member, sizeof(words));
  EXPECT_EQ(words[0] % 4, 1u) << "not a virtual member";
  return static_cast<int>((words[0] - 1) / 4);
}

TEST(InterfacePositions, DriverInterface) {
  EXPECT_EQ(Position(&QM_IF::QueryDriverInterface), 0);
  EXPECT_EQ(Position(&QM_Driver::GetDisplayName), 1);
  EXPECT_EQ(Position(&QM_Driver::GetFileName), 2);
  EXPECT_EQ(Position(&QM_Driver::GetVersion), 3);
  EXPECT_EQ(Position(&QM_Driver::Reserved4), 4);
  EXPECT_EQ(Position(&QM_Driver::Reserved5), 5);
  EXPECT_EQ(Position(&QM_Driver::LoadDevMode), 6);
  EXPECT_EQ(Position(&QM_Driver::StoreDevMode), 7);
  EXPECT_EQ(Position(&QM_Driver::Reserved8), 8);
  EXPECT_EQ(Position(&QM_Driver::Reserved9), 9);
  EXPECT_EQ(Position(&QM_Driver::AttachDevice), 10);
  EXPECT_EQ(Position(&QM_Driver::DetachDevice), 11);
  EXPECT_EQ(Position(&QM_Driver::GetDefaultDevMode), 12);
  EXPECT_EQ(Position(&QM_Driver::Reserved13), 13);
  EXPECT_EQ(Position(&QM_Driver::Reserved14), 14);
  EXPECT_EQ(Position(&QM_Driver::Reserved15), 15);
  EXPECT_EQ(Position(&QM_Driver::Reserved16), 16);
  EXPECT_EQ(Position(&QM_Driver::Reserved17), 17);
  EXPECT_EQ(Position(&QM_Driver::Reserved18), 18);
  EXPECT_EQ(Position(&QM_Driver::Reserved19), 19);
}

TEST(InterfacePositions, RegistryAndHostImage) {
  EXPECT_EQ(Position(&DriverRegistry::AddDriver), 1);
  EXPECT_EQ(Position(&DriverRegistry::RemoveDriver), 2);

  EXPECT_EQ(Position(&HostImage::AddRef), 0);
  EXPECT_EQ(Position(&HostImage::Release), 1);
  EXPECT_EQ(Position(&HostImage::IsTransparent), 2);
  EXPECT_EQ(Position(&HostImage::IsBanded), 10);
  EXPECT_EQ(Position(&HostImage::ReadRows), 11);
  EXPECT_EQ(Position(&HostImage::GetBits), 12);
  EXPECT_EQ(Position(&HostImage::GetPlacement), 14);
  EXPECT_EQ(Position(&HostImage::CreateRendition), 20);
  EXPECT_EQ(Position(&HostImage::GetBitmapInfo), 21);
}

// A host calls through the table with the object first; the answers of
// positions 1 to 3 and 12 come from the right operations, and the entry
// after position 19 destroys the object.
TEST(InterfacePositions, CallsThroughTheVirtualTableReachTheDrivers) {
  QM_Driver* driver = new CInstructionVEPDriver;
  void* const* table = *reinterpret_cast<void* const* const*>(driver);
  using Text = LPCWSTR (*)(QM_Driver*);
  EXPECT_EQ(std::u16string(reinterpret_cast<Text>(table[1])(driver)), u"NOVU InstructionVEP");
  EXPECT_EQ(std::u16string(reinterpret_cast<Text>(table[2])(driver)), u"SystemVEP.vep");
  EXPECT_EQ(std::u16string(reinterpret_cast<Text>(table[3])(driver)), u"3.01");
  using Handle = HGLOBAL (*)(QM_Driver*);
  EXPECT_EQ(reinterpret_cast<Handle>(table[12])(driver), driver->GetDefaultDevMode());
  using Many = int (*)(QM_Driver*, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD,
                       DWORD, DWORD);
  EXPECT_EQ(reinterpret_cast<Many>(table[15])(driver, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14), 0);
  // Position 20 is the complete-object destructor, 21 the deleting one.
  using Destroy = void (*)(QM_Driver*);
  reinterpret_cast<Destroy>(table[21])(driver);  // frees the object and its default block
}

}  // namespace
