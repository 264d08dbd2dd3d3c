// Metafile handles: which bytes SetEnhMetaFileBits takes and which it
// refuses, and the round trips of a metafile's bytes through handles,
// memory copies and files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/metafile_bytes.h"
#include "support/temp_folder.h"
#include "windows.h"

namespace {

void SetDword(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) { memcpy(&bytes[offset], &value, 4); }

// The minimal metafile with `record` put before its EMR_EOF, nBytes and
// nRecords counting it.
std::vector<uint8_t> WithRecordBeforeEof(const std::vector<uint8_t>& record) {
  std::vector<uint8_t> bytes = MinimalMetafile();
  bytes.insert(bytes.begin() + 108, record.begin(), record.end());
  SetDword(bytes, 48, static_cast<uint32_t>(bytes.size()));
  SetDword(bytes, 52, 3);
  return bytes;
}

std::vector<uint8_t> SaveDcRecord() { return MetafileBytes().Dword(33).Dword(8).bytes(); }  // EMR_SAVEDC

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// SetEnhMetaFileBits on a heap copy of exactly `bytes.size()` bytes, so
// that the sanitizer build catches a read past them.
HENHMETAFILE FromBytes(const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> exact(bytes);
  return SetEnhMetaFileBits(static_cast<UINT>(exact.size()),
                            exact.empty() ? reinterpret_cast<const BYTE*>("") : exact.data());
}

struct Accepted {
  const char* name;
  std::vector<uint8_t> bytes;
};

TEST(SetEnhMetaFileBits, TakesWholeMetafilesAndKeepsTheirBytes) {
  std::vector<Accepted> cases;
  cases.push_back({"minimal", MinimalMetafile()});
  cases.push_back({"a record before EMR_EOF", WithRecordBeforeEof(SaveDcRecord())});
  {
    // "ab\0c\0\0": nDescription counts up to the second NUL (5 units); the
    // header pads the 10 bytes to 12.
    MetafileBytes b;
    b.Dword(1).Dword(120).Rect(0, 0, -1, -1).Rect(0, 0, -1, -1).Dword(0x464D4520).Dword(0x00010000);
    HeaderTail(b, 140, 2);
    std::vector<uint8_t> bytes = b.bytes();
    SetDword(bytes, 60, 5);    // nDescription
    SetDword(bytes, 64, 108);  // offDescription
    MetafileBytes all;
    all.Append(bytes).Text(u"ab\0c\0\0", 6);
    EofRecord(all);
    cases.push_back({"a description", all.bytes()});
  }
  {
    // The first form of the header: 88 bytes, up to szlMillimeters.
    MetafileBytes b;
    b.Dword(1).Dword(88).Rect(0, 0, -1, -1).Rect(0, 0, -1, -1).Dword(0x464D4520).Dword(0x00010000);
    b.Dword(108).Dword(2).Word(1).Word(0).Dword(0).Dword(0).Dword(0).Pair(1920, 1080).Pair(508, 286);
    EofRecord(b);
    cases.push_back({"an 88-byte header", b.bytes()});
  }
  {
    // EMR_EOF with one palette entry at offset 16, then SizeLast.
    std::vector<uint8_t> bytes = MinimalMetafile();
    bytes.resize(108);
    SetDword(bytes, 48, 132);
    MetafileBytes all;
    all.Append(bytes).Dword(14).Dword(24).Dword(1).Dword(16).Dword(0x00112233).Dword(24);
    cases.push_back({"a palette in EMR_EOF", all.bytes()});
  }
  for (const Accepted& c : cases) {
    SetLastError(0);
    HENHMETAFILE metafile = FromBytes(c.bytes);
    ASSERT_NE(metafile, nullptr) << c.name << ", error " << GetLastError();
    EXPECT_EQ(GetObjectType(metafile), DWORD(OBJ_ENHMETAFILE)) << c.name;
    EXPECT_EQ(BitsOf(metafile), c.bytes) << c.name;
    EXPECT_TRUE(DeleteEnhMetaFile(metafile)) << c.name;
  }
}

struct Refused {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> damage;
};

TEST(SetEnhMetaFileBits, RefusesDamagedBytesWithInvalidData) {
  const std::vector<Refused> cases = {
      {"no bytes", [](std::vector<uint8_t>& b) { b.clear(); }},
      {"cut inside the header", [](std::vector<uint8_t>& b) { b.resize(60); }},
      {"cut inside EMR_EOF", [](std::vector<uint8_t>& b) { b.resize(124); }},
      {"cut inside EMR_EOF, nBytes agreeing",
       [](std::vector<uint8_t>& b) {
         b.resize(124);
         SetDword(b, 48, 124);
       }},
      {"nBytes larger than the bytes", [](std::vector<uint8_t>& b) { SetDword(b, 48, 132); }},
      {"nBytes smaller than the bytes", [](std::vector<uint8_t>& b) { SetDword(b, 48, 124); }},
      {"trailing bytes",
       [](std::vector<uint8_t>& b) {
         b.insert(b.end(), 4, 0);
         SetDword(b, 48, 132);
       }},
      {"trailing bytes nBytes does not count", [](std::vector<uint8_t>& b) { b.insert(b.end(), 8, 0); }},
      {"a record after EMR_EOF",
       [](std::vector<uint8_t>& b) {
         std::vector<uint8_t> save = SaveDcRecord();
         b.insert(b.end(), save.begin(), save.end());
         SetDword(b, 48, 136);
       }},
      {"no EMR_EOF",
       [](std::vector<uint8_t>& b) {
         b.resize(108);
         SetDword(b, 48, 108);
       }},
      {"EMR_EOF replaced by another record of its size", [](std::vector<uint8_t>& b) { SetDword(b, 108, 33); }},
      {"first record not EMR_HEADER", [](std::vector<uint8_t>& b) { SetDword(b, 0, 2); }},
      {"wrong signature", [](std::vector<uint8_t>& b) { SetDword(b, 40, 0x464D4521); }},
      {"header of 84 bytes", [](std::vector<uint8_t>& b) { SetDword(b, 4, 84); }},
      {"header size not a multiple of 4", [](std::vector<uint8_t>& b) { SetDword(b, 4, 106); }},
      {"header size past the bytes", [](std::vector<uint8_t>& b) { SetDword(b, 4, 132); }},
      {"description past the header",
       [](std::vector<uint8_t>& b) {
         SetDword(b, 60, 1);
         SetDword(b, 64, 108);
       }},
      {"description over the header's fields",
       [](std::vector<uint8_t>& b) {
         SetDword(b, 60, 2);
         SetDword(b, 64, 96);
       }},
      {"description count overflowing",
       [](std::vector<uint8_t>& b) {
         SetDword(b, 60, 0x80000002);
         SetDword(b, 64, 104);
       }},
      {"pixel format past the header",
       [](std::vector<uint8_t>& b) {
         SetDword(b, 88, 4);
         SetDword(b, 92, 108);
       }},
      {"record size 0",
       [](std::vector<uint8_t>& b) { b = WithRecordBeforeEof(MetafileBytes().Dword(33).Dword(0).bytes()); }},
      {"record size 4",
       [](std::vector<uint8_t>& b) { b = WithRecordBeforeEof(MetafileBytes().Dword(33).Dword(4).Dword(0).bytes()); }},
      {"record size not a multiple of 4",
       [](std::vector<uint8_t>& b) { b = WithRecordBeforeEof(MetafileBytes().Dword(33).Dword(10).Dword(0).bytes()); }},
      {"record past the end", [](std::vector<uint8_t>& b) { SetDword(b, 112, 24); }},
      {"record size past 32 bits of offset", [](std::vector<uint8_t>& b) { SetDword(b, 112, 0xFFFFFFFC); }},
      {"record type 0",
       [](std::vector<uint8_t>& b) { b = WithRecordBeforeEof(MetafileBytes().Dword(0).Dword(8).bytes()); }},
      {"record type past EMR_MAX",
       [](std::vector<uint8_t>& b) { b = WithRecordBeforeEof(MetafileBytes().Dword(123).Dword(8).bytes()); }},
      {"a second EMR_HEADER",
       [](std::vector<uint8_t>& b) {
         std::vector<uint8_t> header(b.begin(), b.begin() + 108);
         b = WithRecordBeforeEof(header);
         SetDword(b, 48 + 108, static_cast<uint32_t>(b.size()));
       }},
      {"EMR_EOF of 16 bytes",
       [](std::vector<uint8_t>& b) {
         b.resize(124);
         SetDword(b, 48, 124);
         SetDword(b, 112, 16);
         SetDword(b, 120, 16);
       }},
      {"EMR_EOF whose last field is not its size", [](std::vector<uint8_t>& b) { SetDword(b, 124, 16); }},
      {"EMR_EOF palette past SizeLast", [](std::vector<uint8_t>& b) { SetDword(b, 116, 1); }},
      {"EMR_EOF palette before its fields",
       [](std::vector<uint8_t>& b) {
         b.insert(b.end() - 4, 4, 0);  // room for one entry
         SetDword(b, 48, 132);
         SetDword(b, 112, 24);
         SetDword(b, 116, 1);
         SetDword(b, 120, 8);
         SetDword(b, 128, 24);
       }},
  };
  for (const Refused& c : cases) {
    std::vector<uint8_t> bytes = MinimalMetafile();
    c.damage(bytes);
    SetLastError(0);
    HENHMETAFILE metafile = FromBytes(bytes);
    EXPECT_EQ(metafile, nullptr) << c.name;
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_DATA)) << c.name;
    if (metafile) DeleteEnhMetaFile(metafile);
  }
}

TEST(SetEnhMetaFileBits, ReadsOnlyTheBytesItIsGiven) {
  // The same valid bytes follow, but the size given stops short of them.
  std::vector<uint8_t> bytes = MinimalMetafile();
  SetDword(bytes, 48, 124);
  EXPECT_EQ(SetEnhMetaFileBits(124, bytes.data()), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_DATA));
  SetLastError(0);
  EXPECT_EQ(SetEnhMetaFileBits(128, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST(EnhMetaFileHandles, GiveTheirBytesAndHeaderIntoBuffersThatHoldThem) {
  const std::vector<uint8_t> bytes = MinimalMetafile();
  HENHMETAFILE metafile = FromBytes(bytes);
  ASSERT_NE(metafile, nullptr);
  EXPECT_EQ(GetEnhMetaFileBits(metafile, 0, nullptr), 128u);
  std::vector<uint8_t> buffer(128, 0xAB);
  EXPECT_EQ(GetEnhMetaFileBits(metafile, 127, buffer.data()), 0u);
  EXPECT_EQ(buffer, std::vector<uint8_t>(128, 0xAB)) << "nothing copied into a buffer too small";
  EXPECT_EQ(GetEnhMetaFileBits(metafile, 200, buffer.data()), 128u);
  EXPECT_EQ(buffer, bytes);

  EXPECT_EQ(GetEnhMetaFileHeader(metafile, 0, nullptr), 108u);
  ENHMETAHEADER header;
  memset(&header, 0xCD, sizeof header);
  EXPECT_EQ(GetEnhMetaFileHeader(metafile, 8, &header), 8u);
  EXPECT_EQ(header.iType, DWORD(EMR_HEADER));
  EXPECT_EQ(header.nSize, 108u);
  EXPECT_EQ(header.rclBounds.left, LONG(0xCDCDCDCD)) << "only the bytes asked for are copied";
  EXPECT_EQ(GetEnhMetaFileHeader(metafile, sizeof header, &header), 108u);
  EXPECT_EQ(header.dSignature, DWORD(ENHMETA_SIGNATURE));
  EXPECT_EQ(header.nBytes, 128u);
  EXPECT_EQ(header.nRecords, 2u);
  EXPECT_EQ(header.nHandles, 1);
  EXPECT_EQ(header.szlDevice.cx, 1920);
  EXPECT_EQ(header.szlMillimeters.cy, 286);
  EXPECT_EQ(header.szlMicrometers.cx, 508000);

  // DeleteObject leaves metafiles to DeleteEnhMetaFile.
  EXPECT_FALSE(DeleteObject(metafile));
  EXPECT_EQ(GetEnhMetaFileBits(metafile, 0, nullptr), 128u);
  EXPECT_TRUE(DeleteEnhMetaFile(metafile));
  EXPECT_FALSE(DeleteEnhMetaFile(metafile));
}

TEST(CopyEnhMetaFileW, CopiesInMemoryAndToFilesThatReadBack) {
  TempFolder folder;
  const std::vector<uint8_t> bytes = WithRecordBeforeEof(SaveDcRecord());
  HENHMETAFILE original = FromBytes(bytes);
  ASSERT_NE(original, nullptr);

  HENHMETAFILE inMemory = CopyEnhMetaFileW(original, nullptr);
  ASSERT_NE(inMemory, nullptr);
  EXPECT_NE(inMemory, original);

  const std::string path = folder.File("picture.emf");
  folder.Write("picture.emf", "an older file in the way");
  HENHMETAFILE inFile = CopyEnhMetaFileW(original, Wide(path).c_str());
  ASSERT_NE(inFile, nullptr);
  EXPECT_TRUE(DeleteEnhMetaFile(original));
  EXPECT_EQ(BitsOf(inMemory), bytes) << "a copy outlives its original";
  EXPECT_EQ(BitsOf(inFile), bytes);
  EXPECT_EQ(FileBytes(path), bytes);

  HENHMETAFILE readBack = GetEnhMetaFileW(Wide(path).c_str());
  ASSERT_NE(readBack, nullptr);
  EXPECT_EQ(BitsOf(readBack), bytes);
  // Back again through a name with Windows separators.
  const std::string second = folder.File("second.emf");
  std::u16string windowsName = Wide(second);
  for (char16_t& c : windowsName)
    if (c == u'/') c = u'\\';
  HENHMETAFILE again = CopyEnhMetaFileW(readBack, windowsName.c_str());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(FileBytes(second), bytes);
  for (HENHMETAFILE m : {inMemory, inFile, readBack, again}) EXPECT_TRUE(DeleteEnhMetaFile(m));
}

TEST(CopyEnhMetaFileW, LeavesNoFileWhenItCannotWriteOne) {
  TempFolder folder;
  HENHMETAFILE metafile = FromBytes(MinimalMetafile());
  ASSERT_NE(metafile, nullptr);
  SetLastError(0);
  EXPECT_EQ(CopyEnhMetaFileW(metafile, Wide(folder.File("missing/picture.emf")).c_str()), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
  // A folder where the file should go: the whole file is written beside it
  // and then refused; neither the folder nor the written bytes remain
  // changed or behind.
  const std::string taken = folder.File("taken.emf");
  std::filesystem::create_directory(taken);
  SetLastError(0);
  EXPECT_EQ(CopyEnhMetaFileW(metafile, Wide(taken).c_str()), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(std::filesystem::is_directory(taken));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"taken.emf"});
  EXPECT_TRUE(DeleteEnhMetaFile(metafile));
}

TEST(GetEnhMetaFileW, ChecksWhatItReads) {
  TempFolder folder;
  struct FileCase {
    const char* name;
    std::string contents;  // written as the file; empty: no file at all
    DWORD error;           // ERROR_SUCCESS: read
  };
  const std::vector<uint8_t> good = MinimalMetafile();
  std::vector<uint8_t> unsigned_ = good;
  SetDword(unsigned_, 40, 0);
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  const std::vector<FileCase> cases = {
      {"whole", std::string(good.begin(), good.end()), ERROR_SUCCESS},
      {"missing", "", ERROR_FILE_NOT_FOUND},
      {"short", "EMF", ERROR_INVALID_DATA},
      {"without signature", std::string(unsigned_.begin(), unsigned_.end()), ERROR_INVALID_DATA},
      {"with a byte more than nBytes", std::string(longer.begin(), longer.end()), ERROR_INVALID_DATA},
  };
  for (const FileCase& c : cases) {
    std::string path = folder.File(std::string(c.name) + ".emf");
    if (!c.contents.empty()) folder.Write(std::string(c.name) + ".emf", c.contents);
    SetLastError(0);
    HENHMETAFILE metafile = GetEnhMetaFileW(Wide(path).c_str());
    if (c.error == ERROR_SUCCESS) {
      ASSERT_NE(metafile, nullptr) << c.name;
      EXPECT_EQ(BitsOf(metafile), good) << c.name;
      DeleteEnhMetaFile(metafile);
    } else {
      EXPECT_EQ(metafile, nullptr) << c.name;
      EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
  }
  SetLastError(0);
  EXPECT_EQ(GetEnhMetaFileW(nullptr), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

}  // namespace
