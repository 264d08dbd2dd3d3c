// emfpng [--dpi N | --size WxH] INPUT.emf OUTPUT.png: renders an enhanced
// metafile as a PNG picture, so that a person can look at one without
// plotting it.
//
// The page is the header's frame (rclFrame, 0.01 mm) at N dots per inch
// (300 unless given), or W x H pixels; it starts white and the records are
// played onto it as PlayEnhMetaFile plays them, through EnumEnhMetaFile and
// PlayEnhMetaFileRecord so that the records passed over can be counted.
// The PNG is written to a file made exclusively beside OUTPUT.png and
// renamed to it once whole, so OUTPUT.png is either the whole picture or
// left as it was.
//
// Exit status: 0 when the picture was written, also when some records were
// passed over (their count and types then go to standard error as a
// warning); 1, with one line on standard error, when the input cannot be
// read, is no metafile, has an empty frame, asks for a page the platform
// cannot make, or the output cannot be written; 2 for a wrong command line.
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "gdi/bitmap.h"
#include "gdi/png_file.h"
#include "windows.h"

namespace {

constexpr int kDefaultDpi = 300;
constexpr long kMaxDpi = 1000000;
constexpr double kFrameUnitsPerInch = 2540;  // rclFrame is in 0.01 mm
constexpr uint64_t kMaxPixels = gdi::kMaxSurfaceBytes / 4;

const char kUsage[] = "usage: emfpng [--dpi N | --size WxH] INPUT.emf OUTPUT.png\n";

const char kHelp[] =
    "Renders an enhanced metafile (.emf) as a PNG picture.\n"
    "\n"
    "  --dpi N       the page is the metafile's frame at N dots per inch (default 300)\n"
    "  --size WxH    the page is W pixels wide and H pixels tall; the frame is stretched onto it\n"
    "  --help        prints this text\n"
    "\n"
    "The page starts white and the metafile is played onto it. Records the player\n"
    "passes over (kinds it does not play yet, or records that fail its checks) are\n"
    "counted in a warning on standard error; the picture is still written.\n"
    "\n"
    "Exit status: 0 when the picture was written (with or without that warning);\n"
    "1 when the input cannot be read or is no metafile, its frame is empty, the page\n"
    "is too large, or the output cannot be written (OUTPUT.png is then left as it\n"
    "was); 2 for a wrong command line.\n";

struct Options {
  int dpi = kDefaultDpi;
  bool dpiGiven = false;
  bool sizeGiven = false;
  int width = 0;
  int height = 0;
  const char* input = nullptr;
  const char* output = nullptr;
};

// A whole decimal number from `low` to `high`, the whole text of `text`.
bool ParseNumber(const char* text, long low, long high, long& out) {
  if (*text < '0' || *text > '9') return false;  // no sign, no space
  errno = 0;
  char* end = nullptr;
  const long long value = strtoll(text, &end, 10);
  if (errno || *end || value < low || value > high) return false;
  out = static_cast<long>(value);
  return true;
}

bool ParseSize(const char* text, int& width, int& height) {
  const char* x = strchr(text, 'x');
  if (!x) return false;
  const std::string w(text, x);
  long wide = 0, tall = 0;
  if (!ParseNumber(w.c_str(), 1, INT32_MAX, wide) || !ParseNumber(x + 1, 1, INT32_MAX, tall)) return false;
  width = static_cast<int>(wide);
  height = static_cast<int>(tall);
  return true;
}

int CommandLineError(const std::string& message) {
  fprintf(stderr, "emfpng: %s\n%s", message.c_str(), kUsage);
  return 2;
}

// Fills `options` from the arguments; 0 to go on, else the exit status.
// `--help` prints the help text and gives status 0 through `done`.
int ParseArguments(int argc, char** argv, Options& options, bool& done) {
  std::vector<const char*> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      fputs(kUsage, stdout);
      fputs(kHelp, stdout);
      done = true;
      return 0;
    }
    if (arg == "--dpi" || arg == "--size") {
      if (i + 1 >= argc) return CommandLineError(arg + " needs a value");
      const char* value = argv[++i];
      if (arg == "--dpi") {
        long dpi = 0;
        if (!ParseNumber(value, 1, kMaxDpi, dpi))
          return CommandLineError("--dpi wants a whole number from 1 to " + std::to_string(kMaxDpi) + ", not '" +
                                  value + "'");
        options.dpi = static_cast<int>(dpi);
        options.dpiGiven = true;
      } else {
        if (!ParseSize(value, options.width, options.height))
          return CommandLineError(std::string("--size wants WIDTHxHEIGHT in pixels (such as 2480x3508), not '") +
                                  value + "'");
        options.sizeGiven = true;
      }
      continue;
    }
    if (arg.size() > 1 && arg[0] == '-') return CommandLineError("unknown option " + arg);
    files.push_back(argv[i]);
  }
  if (options.dpiGiven && options.sizeGiven) return CommandLineError("give --dpi or --size, not both");
  if (files.size() != 2) return CommandLineError("wants an input metafile and an output PNG file");
  options.input = files[0];
  options.output = files[1];
  return 0;
}

int Failure(const char* path, const std::string& message) {
  fprintf(stderr, "emfpng: %s: %s\n", path, message.c_str());
  return 1;
}

// The file's bytes; false with errno set when it cannot be read.
bool ReadWholeFile(const char* path, std::vector<uint8_t>& bytes) {
  FILE* file = fopen(path, "rb");
  if (!file) return false;
  uint8_t piece[65536];
  size_t got = 0;
  bool ok = true;
  try {
    while ((got = fread(piece, 1, sizeof(piece), file)) > 0) bytes.insert(bytes.end(), piece, piece + got);
    if (ferror(file)) ok = false;
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
    ok = false;
  }
  const int error = errno;
  fclose(file);
  errno = error;
  return ok;
}

// The page's size in pixels for the frame at `dpi`: each side rounded to
// the nearest pixel, at least one. False when the frame is empty.
bool PageFromFrame(const RECTL& frame, int dpi, uint64_t& width, uint64_t& height) {
  const double wide = static_cast<double>(frame.right) - frame.left;
  const double tall = static_cast<double>(frame.bottom) - frame.top;
  if (wide <= 0 || tall <= 0) return false;
  width = std::max<uint64_t>(1, static_cast<uint64_t>(std::llround(wide * dpi / kFrameUnitsPerInch)));
  height = std::max<uint64_t>(1, static_cast<uint64_t>(std::llround(tall * dpi / kFrameUnitsPerInch)));
  return true;
}

// What a playing passed over: record type -> count.
struct PlayTally {
  HDC dc = nullptr;
  uint64_t records = 0;
  uint64_t passedOver = 0;
  std::map<DWORD, uint64_t> byType;
};

int CALLBACK PlayOne(HDC dc, HANDLETABLE* table, const ENHMETARECORD* record, int objects, LPARAM data) {
  PlayTally& tally = *reinterpret_cast<PlayTally*>(data);
  ++tally.records;
  if (!PlayEnhMetaFileRecord(dc, table, record, static_cast<UINT>(objects))) {
    ++tally.passedOver;
    ++tally.byType[record->iType];
  }
  return 1;
}

std::string DescribePassedOver(const PlayTally& tally) {
  std::string text =
      std::to_string(tally.passedOver) + " of " + std::to_string(tally.records) + " records passed over:";
  const char* separator = " ";
  for (const auto& [type, count] : tally.byType) {
    text += separator + std::to_string(count) + " of type " + std::to_string(type);
    separator = ", ";
  }
  return text;
}

// A white 32-bit top-down DIB section in a memory DC.
class Page {
 public:
  Page(int width, int height) {
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    m_dc = CreateCompatibleDC(nullptr);
    if (!m_dc) return;
    m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!m_bitmap) return;
    m_old = SelectObject(m_dc, m_bitmap);
    PatBlt(m_dc, 0, 0, width, height, WHITENESS);
  }
  ~Page() {
    if (m_old) SelectObject(m_dc, m_old);
    if (m_bitmap) DeleteObject(m_bitmap);
    if (m_dc) DeleteDC(m_dc);
  }
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  bool Ready() const { return m_old != nullptr; }
  HDC dc() const { return m_dc; }
  const gdi::Bitmap* bitmap() const { return gdi::Lookup<gdi::Bitmap>(m_bitmap, gdi::ObjectKind::Bitmap); }

 private:
  HDC m_dc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_old = nullptr;
};

// Writes the page to a file made exclusively beside `output` and renames
// it to `output`; on failure the file made is removed and `output` is left
// as it was. Returns 0 or errno.
int WritePage(const gdi::Bitmap& bitmap, const std::string& output) {
  std::string temporary = output + ".XXXXXX";
  const int fd = mkstemp(temporary.data());  // O_CREAT | O_EXCL
  if (fd < 0) return errno;
  const mode_t mask = umask(0);
  umask(mask);
  int error = fchmod(fd, 0666 & ~mask) == 0 ? 0 : errno;
  FILE* file = error ? nullptr : fdopen(fd, "wb");
  if (!file) {
    if (!error) error = errno;
    close(fd);
  } else {
    if (!gdi::WritePng(bitmap, file)) error = errno ? errno : EIO;
    if (fclose(file) != 0 && !error) error = errno;
  }
  if (!error && rename(temporary.c_str(), output.c_str()) != 0) error = errno;
  if (error) unlink(temporary.c_str());
  return error;
}

int Render(const Options& options) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(options.input, bytes)) return Failure(options.input, strerror(errno));
  HENHMETAFILE metafile = nullptr;
  if (bytes.size() <= UINT32_MAX) metafile = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
  if (!metafile) return Failure(options.input, "not an enhanced metafile (its bytes fail the metafile checks)");
  ENHMETAHEADER header = {};
  GetEnhMetaFileHeader(metafile, sizeof header, &header);

  uint64_t width = options.width, height = options.height;
  if (!options.sizeGiven && !PageFromFrame(header.rclFrame, options.dpi, width, height)) {
    DeleteEnhMetaFile(metafile);
    const RECTL& f = header.rclFrame;
    return Failure(options.input, "the frame (" + std::to_string(f.left) + ", " + std::to_string(f.top) + ", " +
                                      std::to_string(f.right) + ", " + std::to_string(f.bottom) +
                                      ") in 0.01 mm is empty: give the page's size with --size WxH");
  }
  const std::string pageText = std::to_string(width) + " x " + std::to_string(height) + " pixels";
  if (width > INT32_MAX || height > INT32_MAX || width * height > kMaxPixels) {
    DeleteEnhMetaFile(metafile);
    return Failure(options.input, "a page of " + pageText + " is beyond the platform's surface limit of " +
                                      std::to_string(kMaxPixels) + " pixels (" +
                                      std::to_string(gdi::kMaxSurfaceBytes >> 20) + " MiB at 32 bits a pixel)");
  }

  Page page(static_cast<int>(width), static_cast<int>(height));
  if (!page.Ready()) {
    DeleteEnhMetaFile(metafile);
    return Failure(options.input, "cannot make a page of " + pageText + ": not enough memory");
  }
  const RECT rect = {0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
  PlayTally tally;
  const BOOL enumerated = EnumEnhMetaFile(page.dc(), metafile, PlayOne, &tally, &rect);
  DeleteEnhMetaFile(metafile);
  if (!enumerated) return Failure(options.input, "cannot be played on a page of " + pageText);

  if (const int error = WritePage(*page.bitmap(), options.output))
    return Failure(options.output, std::string("cannot write the picture: ") + strerror(error));
  if (tally.passedOver) fprintf(stderr, "emfpng: warning: %s: %s\n", options.input, DescribePassedOver(tally).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  bool done = false;
  if (const int status = ParseArguments(argc, argv, options, done)) return status;
  if (done) return 0;
  return Render(options);
}
