// What the module holds once it is loaded: the application object and the
// two arenas, each with one untouched 2 MB chunk.
#include <gtest/gtest.h>

#include "module/system_vep_app.h"
#include "record/arena.h"

namespace {

void ExpectOneFreshChunk(const InstructionArena& arena) {
  const ArenaChunk* chunk = arena.CurrentChunk();
  ASSERT_NE(chunk, nullptr);
  EXPECT_EQ(chunk->previous, nullptr);
  EXPECT_EQ(chunk->blockEnd - chunk->blockStart, 2097152);
  EXPECT_EQ(chunk->position, chunk->blockStart);
}

TEST(ModuleStartUp, EachArenaHoldsItsFirstChunk) {
  ExpectOneFreshChunk(payloadArena);
  ExpectOneFreshChunk(nodeArena);
}

TEST(ModuleStartUp, ApplicationObjectIsTheModulesAndStartsCleanly) {
  CWinApp* app = AfxGetApp();
  ASSERT_NE(app, nullptr);
  EXPECT_NE(dynamic_cast<CSystemVEPApp*>(app), nullptr);
  EXPECT_EQ(app->m_pszAppName, nullptr);
  EXPECT_EQ(app->InitInstance(), TRUE);
}

}  // namespace
