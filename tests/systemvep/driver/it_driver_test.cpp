// IT_Driver against a registry whose virtual table is built by hand, so
// that the positions the module calls (1 add, 2 remove) are checked
// against the g++ i386 ABI and not against our own class declaration.
#include "driver/it_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "driver_protocol.h"
#include "driver_registry.h"
#include "qm_driver.h"

namespace {

struct Call {
  char op;  // '0', '+' or '-'
  QM_Driver* driver;
};

// An object laid out as a polymorphic C++ object: its first word points
// at a table of functions, each called with the object first. As the ABI
// has it, the table is preceded by the offset to the object's top and its
// type information (which the sanitizer build checks).
struct ScriptedRegistry {
  void* const* table;
  std::vector<Call> calls;
};

int Position0(ScriptedRegistry* self) {
  self->calls.push_back({'0', nullptr});
  return 0;
}
int Add(ScriptedRegistry* self, QM_Driver* driver) {
  self->calls.push_back({'+', driver});
  return 1;
}
int Remove(ScriptedRegistry* self, QM_Driver* driver) {
  self->calls.push_back({'-', driver});
  return 1;
}
void* const kRegistryLayout[] = {nullptr, const_cast<std::type_info*>(&typeid(DriverRegistry)),
                                 reinterpret_cast<void*>(Position0), reinterpret_cast<void*>(Add),
                                 reinterpret_cast<void*>(Remove)};
void* const* const kRegistryTable = kRegistryLayout + 2;

std::u16string Name(QM_Driver* d) { return d->GetDisplayName(); }

TEST(ITDriver, RegisterOffersTheSystemDriverThenTheInstructionDriver) {
  ScriptedRegistry registry{kRegistryTable, {}};
  ASSERT_EQ(IT_Driver(kRegisterDrivers, &registry), 1);
  ASSERT_EQ(registry.calls.size(), 2u);
  EXPECT_EQ(registry.calls[0].op, '+');
  EXPECT_EQ(registry.calls[1].op, '+');
  EXPECT_EQ(Name(registry.calls[0].driver), kSystemDriverDisplayName);
  EXPECT_EQ(Name(registry.calls[1].driver), kInstructionDriverDisplayName);

  for (const Call& added : std::vector<Call>(registry.calls)) {
    DriverRemoval removal = {reinterpret_cast<DriverRegistry*>(&registry), added.driver};
    EXPECT_EQ(IT_Driver(kUnregisterDriver, &removal), 1);
    EXPECT_EQ(registry.calls.back().op, '-');
    EXPECT_EQ(registry.calls.back().driver, added.driver);  // the address, after destruction
  }
  EXPECT_EQ(registry.calls.size(), 4u);
}

TEST(ITDriver, UnregisterWithANullDriverStillCallsRemove) {
  ScriptedRegistry registry{kRegistryTable, {}};
  DriverRemoval removal = {reinterpret_cast<DriverRegistry*>(&registry), nullptr};
  EXPECT_EQ(IT_Driver(kUnregisterDriver, &removal), 1);
  ASSERT_EQ(registry.calls.size(), 1u);
  EXPECT_EQ(registry.calls[0].op, '-');
  EXPECT_EQ(registry.calls[0].driver, nullptr);
}

TEST(ITDriver, NullPointersAndOtherTypes) {
  EXPECT_EQ(IT_Driver(kRegisterDrivers, nullptr), 0);
  EXPECT_EQ(IT_Driver(kUnregisterDriver, nullptr), 0);
  for (int type : {7, 0, 1, 4, -1}) EXPECT_EQ(IT_Driver(type, nullptr), 1) << type;

  ScriptedRegistry registry{kRegistryTable, {}};
  EXPECT_EQ(IT_Driver(7, &registry), 1);
  EXPECT_TRUE(registry.calls.empty());

  // A removal record without a registry destroys the driver and calls no one.
  ScriptedRegistry holder{kRegistryTable, {}};
  ASSERT_EQ(IT_Driver(kRegisterDrivers, &holder), 1);
  for (const Call& added : holder.calls) {
    DriverRemoval removal = {nullptr, added.driver};
    EXPECT_EQ(IT_Driver(kUnregisterDriver, &removal), 1);
  }
}

}  // namespace
