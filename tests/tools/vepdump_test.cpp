// The vepdump program as a user runs it: the text of a dump on standard
// output and exit status 0, or one line naming the offset of the fault on
// standard error and exit status 1.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "support/temp_folder.h"
#include "systemvep/dump/dump_files.h"
#include "systemvep/dump/expected_bytes.h"

namespace {

struct ProgramRun {
  int status;
  std::string out;
  std::string err;
};

class VepdumpTest : public ::testing::Test {
 protected:
  ProgramRun Vepdump(const std::string& arguments) {
    const std::string out = folder.File("out.txt");
    const std::string err = folder.File("err.txt");
    const std::string command =
        std::string("'") + VEP_BINARY_DIR + "/bin/vepdump' " + arguments + " >'" + out + "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    return ProgramRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(out), ReadText(err)};
  }
  // Writes `bytes` to `name` in the folder and runs vepdump on it.
  ProgramRun VepdumpOf(const std::string& name, const Bytes& bytes) {
    const std::string path = folder.Write(name, std::string(bytes.bytes().begin(), bytes.bytes().end()));
    return Vepdump("'" + path + "'");
  }

  TempFolder folder;
};

const char kRop2[] = "S_SetROP2\r\nType = 13\r\n\r\n";
const char kPolyline[] = "S_Polyline\r\ncount = 1\r\n-4, 5 | \r\n\r\n";

Bytes Records() { return Bytes().Byte(20).Byte(19).Int(13).Byte(2).Byte(5).Int(1).Int(-4).Int(5).Byte(3); }

TEST_F(VepdumpTest, PrintsEachFormOfDump) {
  ProgramRun run = VepdumpOf("plain.pv", DumpHeader(1).Append(Records()));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, std::string(kRop2) + kPolyline);
  EXPECT_EQ(run.err, "");

  // Every byte as a literal: a flag byte 0 before each run of eight.
  const Bytes records = Records();
  Bytes block;
  block.Int(static_cast<int>(records.size())).Int(static_cast<int>(8 + records.size() + 1 + records.size() / 8));
  for (size_t i = 0; i < records.size(); ++i) {
    if (i % 8 == 0) block.Byte(0);
    block.Byte(records.bytes()[i]);
  }
  run = VepdumpOf("packed.pvlz", DumpHeader(2).Append(block));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, std::string(kRop2) + kPolyline);

  const std::string text = std::string(kPolyline) + kRop2;
  run = VepdumpOf("text.pv", Bytes().Raw(text.data(), text.size()));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, text);
}

TEST_F(VepdumpTest, DamagedFilesGiveOneLineWithTheOffsetAndStatus1) {
  struct Case {
    const char* name;
    Bytes bytes;
    const char* fault;
    std::string out;
  };
  const std::vector<uint8_t> whole = DumpHeader(1).Append(Records()).bytes();
  const Case cases[] = {
      {"empty.pv", Bytes(), "offset 0: empty file, not a dump", ""},
      {"truncated.pv", Bytes().Raw(whole.data(), whole.size() - 3),
       "offset 175: S_Polyline: point count 1 runs past the end (8 bytes needed at offset 180, 6 left)", kRop2},
      {"corrupt.pv", DumpHeader(1).Byte(20).Byte(19).Int(13).Byte(60), "offset 174: unknown instruction kind 60",
       kRop2},
      {"foreign.pv", Bytes().Raw("%PDF-1.4\n", 9),
       "offset 0: not a dump: no \"VP\" signature and no text dump's first line", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = VepdumpOf(c.name, c.bytes);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "vepdump: " + folder.File(c.name) + ": " + c.fault + "\n");
    EXPECT_EQ(run.out, c.out);
  }
}

TEST_F(VepdumpTest, MissingFileAndWrongCommandLine) {
  ProgramRun run = Vepdump("'" + folder.File("absent.pv") + "'");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "vepdump: " + folder.File("absent.pv") + ": No such file or directory\n");
  run = Vepdump("");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "usage: vepdump FILE.pv|FILE.pvlz\n");
}

}  // namespace
