// The transfer folder and its files: the folder's name from the temporary
// path, files made under names of their own and removed with their
// objects, also when many are made at once.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "play/transfer_file.h"
#include "support/scoped_temp_path.h"
#include "support/temp_folder.h"

namespace {

std::string Narrow(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out += c == u'\\' ? '/' : static_cast<char>(c);
  return out;
}

TEST(TransferFolder, FollowsTheTemporaryPathWithOrWithoutItsSeparator) {
  struct Case {
    std::u16string tempPath, folder;
  };
  const Case cases[] = {
      {u"C:\\Temp\\", u"C:\\Temp\\WREN-TRANS\\"},
      {u"C:\\Temp", u"C:\\Temp\\WREN-TRANS\\"},
      {u"/tmp/", u"/tmp/WREN-TRANS\\"},
      {u"/tmp", u"/tmp\\WREN-TRANS\\"},
      {u"", u"\\WREN-TRANS\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(TransferFolderIn(c.tempPath), c.folder) << Narrow(c.tempPath);
}

TEST(TransferFolder, IsMadeInTheTemporaryFolderAndServesAgainOnceThere) {
  TempFolder temp;
  ScopedTempPath tmpdir(temp.path());
  const std::u16string folder = MakeTransferFolder();
  EXPECT_EQ(Narrow(folder), temp.path() + "/WREN-TRANS/");
  EXPECT_TRUE(std::filesystem::is_directory(temp.File("WREN-TRANS")));
  EXPECT_EQ(MakeTransferFolder(), folder);
}

TEST(TransferFile, MakesAnEmptyFileOfItsOwnAndRemovesItWithTheObject) {
  TempFolder temp;
  const std::u16string folder = Wide(temp.path() + "/");
  std::string first, second;
  {
    TransferFile bitmap, image;
    ASSERT_TRUE(bitmap.Create(folder, u"test", u".bmp"));
    ASSERT_TRUE(image.Create(folder, u"test", u".bmp"));
    first = Narrow(bitmap.path());
    second = Narrow(image.path());
    EXPECT_NE(first, second);
    for (const std::string& path : {first, second}) {
      EXPECT_EQ(path.rfind(temp.path() + "/test", 0), 0u) << path;
      EXPECT_EQ(path.substr(path.size() - 4), ".bmp");
      EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
      EXPECT_EQ(std::filesystem::file_size(path), 0u);
    }
    EXPECT_FALSE(bitmap.Create(folder, u"test", u".bmp")) << "an object holds one file";
  }
  EXPECT_EQ(temp.Entries(), 0u);
}

TEST(TransferFile, FailsWithoutAFolderAndLeavesNothing) {
  TempFolder temp;
  TransferFile file;
  EXPECT_FALSE(file.Create(Wide(temp.path() + "/missing/"), u"test", u".tif"));
  EXPECT_TRUE(file.path().empty());
  EXPECT_EQ(temp.Entries(), 0u);
}

// Two threads making files in one folder at the same moment never share a
// name: every file is there while its object lives, and all go with them.
TEST(TransferFile, ThreadsMakingFilesAtOnceNeverShareOne) {
  TempFolder temp;
  const std::u16string folder = Wide(temp.path() + "/");
  constexpr int kEach = 200;
  std::vector<std::unique_ptr<TransferFile>> files[2];
  bool made[2] = {true, true};
  {
    auto make = [&](int thread) {
      for (int i = 0; i < kEach; ++i) {
        files[thread].push_back(std::make_unique<TransferFile>());
        made[thread] = files[thread].back()->Create(folder, u"TempTifFile", u".tif") && made[thread];
      }
    };
    std::thread a(make, 0), b(make, 1);
    a.join();
    b.join();
  }
  EXPECT_TRUE(made[0]);
  EXPECT_TRUE(made[1]);
  std::set<std::u16string> names;
  for (const auto& list : files)
    for (const auto& file : list) names.insert(file->path());
  EXPECT_EQ(names.size(), 2u * kEach);
  EXPECT_EQ(temp.Entries(), 2u * kEach);
  files[0].clear();
  files[1].clear();
  EXPECT_EQ(temp.Entries(), 0u);
}

}  // namespace
