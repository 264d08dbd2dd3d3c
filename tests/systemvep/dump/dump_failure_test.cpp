// Dumps that cannot be written leave nothing behind and answer 0: a folder
// that does not exist, and writes that fail part way (a writer standing in
// for a disk that fills up: it writes what still fits, then fails).
#include <gtest/gtest.h>

#include "dump/dump_buffer.h"
#include "dump/dump_instructions.h"
#include "job/device_functions.h"
#include "support/metafile_bytes.h"
#include "support/temp_folder.h"
#include "systemvep/dump/dump_files.h"
#include "systemvep/dump/list_builder.h"

namespace {

class FillingDiskWriter : public DumpFileWriter {
 public:
  explicit FillingDiskWriter(size_t room) : m_room(room) {}
  bool Write(HANDLE file, const uint8_t* bytes, DWORD count) override {
    ++m_calls;
    const DWORD part = count <= m_room ? count : static_cast<DWORD>(m_room);
    if (part && !DumpFileWriter::Write(file, bytes, part)) return false;
    m_room -= part;
    m_written += part;
    return part == count;
  }
  int calls() const { return m_calls; }
  size_t written() const { return m_written; }

 private:
  size_t m_room;
  size_t m_written = 0;
  int m_calls = 0;
};

class DumpFailureTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ASSERT_EQ(plot::Open(&device), 1);
    device.context->dump = GetParam();
  }
  void TearDown() override { CloseWithoutDump(&device); }

  // Some 2.4 MB of records (the text form is larger): the dump takes
  // several pieces of the buffer. The text dump saves its two metafiles
  // first, so a failing text dump has them to remove as well.
  void BuildLargeList() {
    ListBuilder list(device.context);
    list.Metafile(MetafileParams{}, MinimalMetafile());
    list.Metafile(MetafileParams{}, MinimalMetafile());
    for (int i = 0; i < 30000; ++i) {
      list.Points(S_Polyline, {{i, 0}, {i, 7}, {i * 3, 9}, {1, i}, {i, i}, {0, 0}, {5, 5}, {i, 1}, {2, 2}, {i, 3}});
      if (i % 100 == 0) list.Value(S_SetROP2, i % 16);
    }
  }

  PlotDevice device{};
  TempFolder folder;
};

TEST_P(DumpFailureTest, FolderThatDoesNotExistGivesNothing) {
  ListBuilder(device.context).Points(S_Polyline, {{1, 2}, {3, 4}});
  const std::string path = folder.File("missing/dump.pv");
  EXPECT_EQ(DumpInstructions(&device, Wide(path).c_str()), 0);
  EXPECT_TRUE(Entries(folder.path()).empty());
}

// Failing after 0, 1, 167, 168 bytes, half way and one byte short of the
// end: 0, and no file left. With room for every byte the same dump is
// written, in a few large writes.
TEST_P(DumpFailureTest, WriteThatFailsPartWayLeavesNoFile) {
  BuildLargeList();
  const std::u16string path = Wide(folder.File("dump.pv"));
  FillingDiskWriter roomy(SIZE_MAX);
  ASSERT_EQ(DumpInstructionsThrough(&device, path.c_str(), &roomy), 1);
  const size_t total = roomy.written();
  ASSERT_GT(total, 100000u);
  EXPECT_LE(roomy.calls(), static_cast<int>(total / DumpBuffer::kPieceBytes) + 2);
  const std::vector<std::string> written = Entries(folder.path());
  ASSERT_EQ(written.size(), GetParam() == 3 ? 3u : 1u);
  for (const std::string& name : written) std::filesystem::remove(folder.File(name));

  for (size_t room : {size_t(0), size_t(1), size_t(167), size_t(168), total / 2, total - 1}) {
    SCOPED_TRACE(room);
    FillingDiskWriter full(room);
    EXPECT_EQ(DumpInstructionsThrough(&device, path.c_str(), &full), 0);
    EXPECT_TRUE(Entries(folder.path()).empty());
  }
}

// Text, compressed, plain.
INSTANTIATE_TEST_SUITE_P(Forms, DumpFailureTest, ::testing::Values(3, 2, 1));

}  // namespace
