#include <dlfcn.h>

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "afxwin.h"
#include "platform/mfc/startup_events.h"

namespace {
std::vector<std::string> g_events;
}

extern "C" __attribute__((visibility("default"))) void RecordStartupEvent(const char* event) {
  g_events.emplace_back(event);
}

namespace {

using ::testing::ElementsAre;

class ModuleStartup : public ::testing::Test {
 protected:
  void SetUp() override { g_events.clear(); }

  static void* Load(const char* path) {
    void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(module, nullptr) << dlerror();
    return module;
  }
};

TEST_F(ModuleStartup, RunsInTheOrderOfAWindowsDll) {
  ASSERT_EQ(AfxGetApp(), nullptr);
  void* module = Load(ORDER_MODULE_PATH);
  ASSERT_NE(module, nullptr);
  EXPECT_THAT(g_events,
              ElementsAre("app constructed", "global constructed, app visible", "InitInstance, AfxGetApp is the app"));
  ASSERT_NE(AfxGetApp(), nullptr);
  EXPECT_EQ(std::u16string(AfxGetApp()->m_pszAppName), u"OrderApp");

  g_events.clear();
  ASSERT_EQ(dlclose(module), 0);
  EXPECT_THAT(g_events, ElementsAre("ExitInstance", "global destroyed", "app destroyed"));
  EXPECT_EQ(AfxGetApp(), nullptr);
}

TEST_F(ModuleStartup, ModuleWithoutAppStartsNoOtherModulesApp) {
  void* withApp = Load(ORDER_MODULE_PATH);
  void* withoutApp = Load(NO_APP_MODULE_PATH);
  ASSERT_NE(withApp, nullptr);
  ASSERT_NE(withoutApp, nullptr);
  ASSERT_EQ(dlclose(withoutApp), 0);
  ASSERT_EQ(dlclose(withApp), 0);
  EXPECT_THAT(g_events, ElementsAre("app constructed", "global constructed, app visible",
                                    "InitInstance, AfxGetApp is the app", "plain global constructed",
                                    "plain global destroyed", "ExitInstance", "global destroyed", "app destroyed"));
}

TEST(WinApp, DefaultsAndName) {
  CWinApp unnamed;
  EXPECT_EQ(unnamed.m_pszAppName, nullptr);
  EXPECT_EQ(AfxGetApp(), &unnamed);
  EXPECT_TRUE(unnamed.InitInstance());
  EXPECT_EQ(unnamed.ExitInstance(), 0);
  {
    WCHAR name[] = u"Temporary";
    CWinApp named(name);
    name[0] = u'X';  // the name is a copy
    EXPECT_EQ(std::u16string(named.m_pszAppName), u"Temporary");
    EXPECT_EQ(AfxGetApp(), &named);
  }
  EXPECT_EQ(AfxGetApp(), &unnamed);
}

}  // namespace
