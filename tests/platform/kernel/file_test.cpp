#include <sys/stat.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "windows.h"

namespace {

// The file's name as the module writes it: '\' between folders.
std::u16string Backslashed(const std::string& path) {
  std::u16string name = Wide(path);
  for (char16_t& c : name)
    if (c == u'/') c = u'\\';
  return name;
}

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Files : public ::testing::Test {
 protected:
  TempFolder folder;
};

TEST_F(Files, CreationDispositionsAsWindows) {
  struct Case {
    const char* what;
    DWORD disposition;
    bool present;  // the file exists beforehand, holding "old"
    bool opens;
    DWORD error;        // GetLastError after the call
    const char* after;  // the file's contents afterwards (null: no file)
  };
  const Case cases[] = {
      {"CREATE_NEW, absent", CREATE_NEW, false, true, ERROR_SUCCESS, ""},
      {"CREATE_NEW, present", CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
      {"CREATE_ALWAYS, absent", CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
      {"CREATE_ALWAYS, present", CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
      {"OPEN_EXISTING, absent", OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
      {"OPEN_EXISTING, present", OPEN_EXISTING, true, true, ERROR_SUCCESS, "old"},
      {"OPEN_ALWAYS, absent", OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
      {"OPEN_ALWAYS, present", OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
      {"TRUNCATE_EXISTING, absent", TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
      {"TRUNCATE_EXISTING, present", TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, ""},
      {"disposition 0", 0, true, false, ERROR_INVALID_PARAMETER, "old"},
      {"disposition 6", 6, true, false, ERROR_INVALID_PARAMETER, "old"},
  };
  for (const Case& c : cases) {
    std::string path = folder.File("d.bin");
    remove(path.c_str());
    if (c.present) folder.Write("d.bin", "old");
    SetLastError(12345);
    HANDLE file = CreateFileW(Backslashed(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, c.disposition,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_EQ(GetLastError(), c.error) << c.what;
    EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens) << c.what;
    if (file != INVALID_HANDLE_VALUE) {
      EXPECT_TRUE(CloseHandle(file));
    }
    struct stat st;
    EXPECT_EQ(stat(path.c_str(), &st) == 0, c.after != nullptr) << c.what;
    if (c.after) {
      EXPECT_EQ(Contents(path), c.after) << c.what;
    }
  }
}

TEST_F(Files, WriteSeekAndReadBack) {
  std::u16string name = Backslashed(folder.File("data.bin"));
  HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file, "0123456789", 10, &written, nullptr));
  EXPECT_EQ(written, 10u);
  EXPECT_EQ(SetFilePointer(file, 2, nullptr, FILE_BEGIN), 2u);
  ASSERT_TRUE(WriteFile(file, "ab", 2, &written, nullptr));
  EXPECT_EQ(SetFilePointer(file, -1, nullptr, FILE_END), 9u);
  ASSERT_TRUE(WriteFile(file, "Z", 1, &written, nullptr));
  EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 10u);
  DWORD high = 99;
  EXPECT_EQ(GetFileSize(file, &high), 10u);
  EXPECT_EQ(high, 0u);
  DWORD read = 7;
  char byte;
  SetLastError(0);
  EXPECT_FALSE(ReadFile(file, &byte, 1, &read, nullptr)) << "opened for writing only";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(read, 0u);
  ASSERT_TRUE(CloseHandle(file));
  EXPECT_EQ(Contents(folder.File("data.bin")), "01ab45678Z");

  file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  char buffer[16] = {};
  ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
  EXPECT_EQ(read, 10u) << "a read past the end returns what there is";
  EXPECT_EQ(std::string(buffer, read), "01ab45678Z");
  ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr)) << "end of file is no error";
  EXPECT_EQ(read, 0u);
  EXPECT_FALSE(WriteFile(file, "x", 1, &written, nullptr)) << "opened for reading only";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  ASSERT_TRUE(CloseHandle(file));
}

TEST_F(Files, FilePointerRangeRules) {
  HANDLE file = CreateFileW(Wide(folder.File("seek.bin")).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                            CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(SetFilePointer(file, 100, nullptr, FILE_BEGIN), 100u);
  EXPECT_EQ(SetFilePointer(file, -101, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
  EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 100u) << "a failed move leaves the position";

  // With a high part the distance is 64 bits: 0x1'00000010.
  LONG high = 1;
  EXPECT_EQ(SetFilePointer(file, 0x10, &high, FILE_BEGIN), 0x10u);
  EXPECT_EQ(high, 1);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  high = 0;
  EXPECT_EQ(SetFilePointer(file, 0, &high, FILE_CURRENT), 0x10u);
  EXPECT_EQ(high, 1);
  // Without one, a position past 32 bits cannot be reported.
  EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(SetFilePointer(file, 0, nullptr, 7), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  ASSERT_TRUE(CloseHandle(file));
}

TEST_F(Files, BadHandlesAndNames) {
  HANDLE file = CreateFileW(Wide(folder.File("h.bin")).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(CloseHandle(file));
  HGLOBAL memory = GlobalAlloc(GHND, 4);
  char buffer[4];
  DWORD n;
  for (HANDLE bad : {file, HANDLE(nullptr), INVALID_HANDLE_VALUE, HANDLE(memory)}) {
    SetLastError(0);
    EXPECT_FALSE(ReadFile(bad, buffer, 4, &n, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(WriteFile(bad, buffer, 4, &n, nullptr));
    EXPECT_EQ(SetFilePointer(bad, 0, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetFileSize(bad, nullptr), INVALID_FILE_SIZE);
    EXPECT_FALSE(CloseHandle(bad));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  }
  GlobalFree(memory);

  struct {
    std::u16string name;
    DWORD error;
  } names[] = {
      {Wide(folder.File("no/such/folder/x.bin")), ERROR_PATH_NOT_FOUND},
      {Wide(folder.path()), ERROR_ACCESS_DENIED},  // a folder
      {u"", ERROR_PATH_NOT_FOUND},
      {u"C:\\Windows\\x.bin", ERROR_PATH_NOT_FOUND},  // drive prefixes are refused
  };
  for (const auto& c : names) {
    SetLastError(0);
    EXPECT_EQ(CreateFileW(c.name.c_str(), GENERIC_READ, 0, nullptr, OPEN_ALWAYS, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), c.error);
  }
  EXPECT_EQ(CreateFileW(nullptr, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  SetLastError(0);
  EXPECT_EQ(CreateFileW(Wide(folder.File("t.bin")).c_str(), GENERIC_READ, 0, nullptr, TRUNCATE_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE)
      << "truncating needs write access";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(Files, FoldersAndAttributes) {
  std::u16string dir = Backslashed(folder.File("WREN-TRANS"));
  std::u16string inside = dir + u"\\test.bmp";
  EXPECT_EQ(GetFileAttributesW(dir.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_TRUE(CreateDirectoryW(dir.c_str(), nullptr));
  EXPECT_FALSE(CreateDirectoryW(dir.c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(CreateDirectoryW((dir + u"\\a\\b").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(GetFileAttributesW(dir.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));

  HANDLE file = CreateFileW(inside.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  EXPECT_EQ(GetFileAttributesW(inside.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_FALSE(RemoveDirectoryW(dir.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
  EXPECT_FALSE(RemoveDirectoryW(inside.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
  EXPECT_FALSE(DeleteFileW(dir.c_str())) << "a folder is not deleted as a file";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));

  EXPECT_TRUE(DeleteFileW(inside.c_str()));
  EXPECT_FALSE(DeleteFileW(inside.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_TRUE(RemoveDirectoryW(dir.c_str()));
  EXPECT_EQ(GetFileAttributesW(dir.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(Files, ReadOnlyFiles) {
  std::u16string name = Wide(folder.File("ro.txt"));
  HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_READONLY, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written;
  EXPECT_TRUE(WriteFile(file, "x", 1, &written, nullptr)) << "the handle that created it may write";
  CloseHandle(file);
  EXPECT_EQ(GetFileAttributesW(name.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(DeleteFileW(name.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  chmod(folder.File("ro.txt").c_str(), 0644);
}

}  // namespace

namespace {

TEST_F(Files, ShareModesAmongOpenHandles) {
  constexpr DWORD R = GENERIC_READ, W = GENERIC_WRITE;
  constexpr DWORD SR = FILE_SHARE_READ, SW = FILE_SHARE_WRITE;
  struct Case {
    const char* what;
    DWORD firstAccess, firstShare, secondAccess, secondShare;
    bool secondOpens;
  };
  const Case cases[] = {
      {"readers sharing reading", R, SR, R, SR, true},
      {"writer after a reader that shares only reading", R, SR, W, SR | SW, false},
      {"reader not sharing writing, beside a reader", R, SR | SW, R, SR, true},
      {"reader not sharing writing, beside a writer", W, SR | SW, R, SR, false},
      {"no access asked beside an exclusive handle", R | W, 0, 0, SR | SW, true},
      {"reader beside an exclusive reader", R, 0, R, SR, false},
  };
  std::u16string name = Wide(folder.Write("shared.txt", "keep"));
  for (const Case& c : cases) {
    HANDLE first = CreateFileW(name.c_str(), c.firstAccess, c.firstShare, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(first, INVALID_HANDLE_VALUE) << c.what;
    SetLastError(0);
    HANDLE second = CreateFileW(name.c_str(), c.secondAccess, c.secondShare, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(second != INVALID_HANDLE_VALUE, c.secondOpens) << c.what;
    if (second == INVALID_HANDLE_VALUE) {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION)) << c.what;
    } else {
      CloseHandle(second);
    }
    CloseHandle(first);
  }

  // A refused CREATE_ALWAYS truncates nothing; after the close it succeeds.
  HANDLE reader = CreateFileW(name.c_str(), R, SR, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  EXPECT_EQ(CreateFileW(name.c_str(), W, SR, nullptr, CREATE_ALWAYS, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(Contents(folder.File("shared.txt")), "keep");
  EXPECT_FALSE(DeleteFileW(name.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  CloseHandle(reader);
  HANDLE writer = CreateFileW(name.c_str(), W, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  CloseHandle(writer);
  EXPECT_EQ(Contents(folder.File("shared.txt")), "");

  HANDLE deletable = CreateFileW(name.c_str(), R, SR | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(deletable, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(DeleteFileW(name.c_str())) << "the open handle shares deletion";
  CloseHandle(deletable);
}

}  // namespace
