// Closing a job: what the job holds is released and both arenas emptied.
#include <gtest/gtest.h>

#include <regex>

#include "free_watch.h"
#include "job/device_functions.h"
#include "job/plot_context.h"
#include "support/metafile_bytes.h"
#include "record/arena.h"
#include "support/temp_folder.h"
#include "support/counting_host_image.h"
#include "support/scoped_current_directory.h"
#include "systemvep/dump/dump_files.h"
#include "systemvep/dump/list_builder.h"

namespace {

int g_regionsDestroyed = 0;

class CountedRegion : public CWrenRgn {
 public:
  ~CountedRegion() override { ++g_regionsDestroyed; }
};

// Each block the job holds goes back once: every element and points block
// of the inside-clip chain (two library-made chains spliced into one, as
// the library allows) through QM_Free, the region object and the context
// through delete. The arenas are left without chunks. The figure collected
// in the context's QM_Region is released by that region's destructor,
// which runs with the context's; its blocks come from malloc inside the
// library, where this test does not see them.
TEST(Close, FreesEachBlockOfTheJobOnceAndEmptiesBothArenas) {
  PlotDevice device{};
  ASSERT_EQ(plot::Open(&device), 1);
  PlotContext* job = device.context;
  job->clipData = VEPDriver::QM_CreateRectRgnData(POINT{0, 0}, POINT{10, 10});
  ASSERT_NE(job->clipData, nullptr);
  job->clipData->next = VEPDriver::QM_CreateRectRgnData(POINT{2, 2}, POINT{4, 4});
  ASSERT_NE(job->clipData->next, nullptr);
  job->clipRgn = new CountedRegion;
  POINT figure[3] = {{0, 0}, {5, 0}, {0, 5}};
  ASSERT_EQ(job->region.AddPoints(figure, 3, 1, 6), 1);
  payloadArena.Allocate(3 * 1024 * 1024);
  payloadArena.Allocate(10);

  FreeWatch watch;
  const QM_ClipRgn* first = job->clipData;
  const QM_ClipRgn* second = first->next;
  const void* chainBlocks[] = {first, first->points, second, second->points};
  for (const void* block : chainBlocks) ASSERT_TRUE(watch.Watch(block, Release::kQmFree));
  const void* region = job->clipRgn;
  const void* context = job;
  ASSERT_TRUE(watch.Watch(region, Release::kOperatorDelete));
  ASSERT_TRUE(watch.Watch(context, Release::kOperatorDelete));

  g_regionsDestroyed = 0;
  plot::Close(&device);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(watch.Frees(chainBlocks[i]), 1) << "chain block " << i;
  EXPECT_EQ(g_regionsDestroyed, 1);
  EXPECT_EQ(watch.Frees(region), 1);
  EXPECT_EQ(watch.Frees(context), 1);
  EXPECT_EQ(device.context, nullptr);
  EXPECT_EQ(nodeArena.CurrentChunk(), nullptr);
  EXPECT_EQ(payloadArena.CurrentChunk(), nullptr);
}

TEST(Close, WithoutAnOpenJobDoesNothing) {
  PlotDevice device{};
  payloadArena.Allocate(8);
  const ArenaChunk* chunk = payloadArena.CurrentChunk();
  plot::Close(&device);
  plot::Close(nullptr);
  EXPECT_EQ(payloadArena.CurrentChunk(), chunk);
}

// A closing job with a dump option writes its dump into the current
// directory, named from the local time; with a compressible list, dump 2
// leaves the .pvlz alone, and dump 3 the text and its metafile beside it.
class CloseDumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_inFolder.entered());
    OpenJob();
  }
  void OpenJob() {
    ASSERT_EQ(plot::Open(&device), 1);
    ListBuilder list(device.context);
    for (int i = 0; i < 20; ++i) list.Points(S_Polyline, {{i, 0}, {i, 10}, {0, 0}});
    list.Metafile(MetafileParams{}, MinimalMetafile());
  }
  void TearDown() override { CloseWithoutDump(&device); }

  PlotDevice device{};
  TempFolder folder;

 private:
  ScopedCurrentDirectory m_inFolder{folder.path()};
};

TEST_F(CloseDumpTest, EachDumpOptionLeavesItsFileInTheCurrentDirectory) {
  struct Case {
    int dump;
    const char* extension;
    std::string start;
  };
  const Case cases[] = {
      {1, "pv", std::string("VP\x01\x00", 4)},
      {2, "pvlz", std::string("VP\x02\x00", 4)},
      {3, "pv", "S_Polyline\r\ncount = 3\r\n0, 0 | 0, 10 | 0, 0 | \r\n\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dump);
    SYSTEMTIME before;
    GetLocalTime(&before);
    device.context->dump = c.dump;
    plot::Close(&device);
    EXPECT_EQ(device.context, nullptr);

    const std::vector<std::string> names = Entries(folder.path());
    ASSERT_EQ(names.size(), c.dump == 3 ? 2u : 1u);
    const std::string& dump = names.front();  // "NAME.pv" sorts before "NAME_<address>.emf"
    const std::string stem = dump.substr(0, dump.find('.'));
    EXPECT_TRUE(std::regex_match(dump, std::regex("[0-9]+_[0-9]+_[0-9]+\\." + std::string(c.extension)))) << dump;
    EXPECT_EQ(dump.substr(0, 4), std::to_string(before.wYear));
    const std::string text = ReadText(folder.File(dump));
    EXPECT_EQ(text.substr(0, c.start.size()), c.start);
    if (c.dump == 3) {
      EXPECT_TRUE(std::regex_match(names[1], std::regex(stem + "_[0-9a-f]+\\.emf"))) << names[1];
    }
    for (const std::string& name : names) std::filesystem::remove(folder.File(name));
    OpenJob();
  }
}

// Bridge mode wins over the dump option: nothing is written.
TEST_F(CloseDumpTest, BridgeModeWritesNoDump) {
  device.context->dump = 1;
  device.context->bridge = 1;
  plot::Close(&device);
  EXPECT_EQ(device.context, nullptr);
  EXPECT_TRUE(Entries(folder.path()).empty());
}

// The dump option wins over autodither: the dump is written.
TEST_F(CloseDumpTest, DumpWinsOverAutodither) {
  device.context->dump = 1;
  device.context->autodither = 1;
  plot::Close(&device);
  EXPECT_EQ(Entries(folder.path()).size(), 1u);
}

// What the instructions hold apart from the arenas goes back once in every
// way a job ends: the raster copies (array delete), the metafile bytes the
// player did not take, and the image reference (Release; none for a null
// image).
TEST(Close, ReleasesEachRasterCopyMetafileAndImageReferenceOnce) {
  struct Mode {
    const char* name;
    int dump;
    BYTE autodither;
    BYTE bridge;
  };
  TempFolder folder;
  ScopedCurrentDirectory inFolder(folder.path());
  ASSERT_TRUE(inFolder.entered());
  for (const Mode& mode : {Mode{"play", 0, 0, 0}, Mode{"dump", 1, 0, 0}, Mode{"offscreen", 0, 1, 0},
                           Mode{"bridge", 0, 0, 1}, Mode{"text dump", 3, 0, 0}}) {
    SCOPED_TRACE(mode.name);
    PlotDevice device{};
    ASSERT_EQ(plot::Open(&device), 1);
    device.context->dump = mode.dump;
    device.context->autodither = mode.autodither;
    device.context->bridge = mode.bridge;
    ListBuilder list(device.context);
    PlotInstruction* blt = list.Add(S_StretchBlt);
    blt->param = list.Take(32);
    blt->data = new BYTE[24 + 32]();
    PlotInstruction* dib = list.Add(S_StretchDIBits);
    dib->param = list.Take(40);
    dib->data = new BYTE[44]();
    dib->size = 44;
    PlotInstruction* drawDib = list.Add(S_DrawDIB);
    drawDib->param = list.Take(40);
    drawDib->data = new BYTE[48]();
    drawDib->size = 48;
    CountingHostImage image;
    PlotInstruction* drawImage = list.Add(S_DrawImage);
    image.AddRef();
    drawImage->data = &image;
    list.Add(S_DrawImage);  // a null image: no call
    PlotInstruction* metafile = list.Metafile(MetafileParams{}, std::vector<uint8_t>(32, 1));

    FreeWatch watch;
    const void* blocks[] = {blt->data, dib->data, drawDib->data, metafile->data};
    for (const void* block : blocks) ASSERT_TRUE(watch.Watch(block, Release::kOperatorDelete));
    plot::Close(&device);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(watch.Frees(blocks[i]), 1) << "block " << i;
    EXPECT_EQ(image.releases(), 1);
    EXPECT_EQ(image.references(), 1);
    EXPECT_EQ(device.context, nullptr);
  }
}

}  // namespace
