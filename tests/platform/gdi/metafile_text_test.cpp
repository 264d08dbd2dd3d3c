// Text in enhanced metafiles: hand-made text records play to the pixels
// the same ExtTextOutW calls draw directly (the A forms' bytes read as
// Windows-1252); text played into a rectangle twice the frame is drawn
// twice as large; bad text records are passed over while the rest plays.
#include <gtest/gtest.h>

#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "support/metafile_bytes.h"
#include "test_surface.h"
#include "windows.h"

namespace {

// The picture's frame: 96 x 54 pixels of the 1920 x 1080 display of
// 508 x 286 mm, in 0.01 mm (both exact).
constexpr RECT kFrame = {0, 0, 2540, 1430};
constexpr int kWidth = 96, kHeight = 54;
constexpr RECT kWhole = {0, 0, kWidth, kHeight};

using Drawing = std::function<void(HDC)>;

LOGFONTW Face(LONG height, const char16_t* name = u"DejaVu Sans") {
  LOGFONTW log = {};
  log.lfHeight = height;
  log.lfWeight = FW_NORMAL;
  for (size_t i = 0; name[i] && i + 1 < LF_FACESIZE; ++i) log.lfFaceName[i] = name[i];
  return log;
}

// ---- Hand-made records ------------------------------------------------------

MetafileBytes Rec(uint32_t type, uint32_t size) { return std::move(MetafileBytes().Dword(type).Dword(size)); }

// EMR_EXTCREATEFONTINDIRECTW at index 1, then EMR_SELECTOBJECT of it.
std::vector<MetafileBytes> FontRecords(const LOGFONTW& log) {
  std::vector<uint8_t> raw(sizeof log);
  memcpy(raw.data(), &log, sizeof log);
  std::vector<MetafileBytes> out;
  out.push_back(
      std::move(Rec(EMR_EXTCREATEFONTINDIRECTW, 368).Dword(1).Append(raw).Zeros(256).Dword(0x08007664).Dword(0)));
  out.push_back(std::move(Rec(EMR_SELECTOBJECT, 12).Dword(1)));
  return out;
}

// One string of a text record, as the record lays it out.
struct TextField {
  POINT reference;
  UINT options = 0;
  RECT rect = {0, 0, 0, 0};
  std::vector<uint8_t> string;  // the bytes: UTF-16 units, or 8-bit codes
  uint32_t chars = 0;
  std::vector<INT> dx;  // written as they stand (pairs with ETO_PDY)
};

TextField Wide(int x, int y, const std::u16string& text, std::vector<INT> dx = {}, UINT options = 0,
               RECT rect = {0, 0, 0, 0}) {
  TextField f{{x, y}, options, rect, {}, static_cast<uint32_t>(text.size()), std::move(dx)};
  f.string.resize(text.size() * 2);
  memcpy(f.string.data(), text.data(), f.string.size());
  return f;
}

TextField Narrow(int x, int y, const std::string& bytes, std::vector<INT> dx = {}) {
  return {{x, y},
          0,
          {0, 0, 0, 0},
          std::vector<uint8_t>(bytes.begin(), bytes.end()),
          static_cast<uint32_t>(bytes.size()),
          std::move(dx)};
}

size_t Padded(size_t n) { return (n + 3) & ~size_t{3}; }

// A text record of `type` (EMR_EXTTEXTOUTW/A: one field; EMR_POLYTEXTOUTW/A:
// any number) with its strings and advances after the fixed part and the
// EMRTEXTs, each padded to 4 bytes.
MetafileBytes TextRecord(uint32_t type, const std::vector<TextField>& fields, uint32_t graphicsMode = GM_COMPATIBLE) {
  const bool poly = type == EMR_POLYTEXTOUTW || type == EMR_POLYTEXTOUTA;
  const size_t fixed = poly ? 40 : 36;
  size_t at = fixed + 40 * fields.size();
  std::vector<size_t> strings, advances;
  for (const TextField& f : fields) {
    strings.push_back(at);
    at += Padded(f.string.size());
    advances.push_back(f.dx.empty() ? 0 : at);
    at += f.dx.size() * 4;
  }
  MetafileBytes b = Rec(type, static_cast<uint32_t>(at));
  b.Rect(0, 0, -1, -1).Dword(graphicsMode).Float(0).Float(0);
  if (poly) b.Dword(static_cast<uint32_t>(fields.size()));
  for (size_t i = 0; i < fields.size(); ++i) {
    const TextField& f = fields[i];
    b.Pair(f.reference.x, f.reference.y).Dword(f.chars).Dword(static_cast<uint32_t>(strings[i])).Dword(f.options);
    b.Rect(f.rect.left, f.rect.top, f.rect.right, f.rect.bottom).Dword(static_cast<uint32_t>(advances[i]));
  }
  for (const TextField& f : fields) {
    b.Append(f.string).Zeros(Padded(f.string.size()) - f.string.size());
    for (INT d : f.dx) b.Long(d);
  }
  return b;
}

// A metafile of `records` between its header (frame kFrame unless given,
// two object table entries) and EMR_EOF.
HENHMETAFILE Metafile(const std::vector<MetafileBytes>& records, const RECT& frame = kFrame) {
  MetafileBytes body;
  for (const MetafileBytes& r : records) body.Append(r.bytes());
  MetafileBytes b;
  b.Dword(EMR_HEADER)
      .Dword(108)
      .Rect(0, 0, kWidth - 1, kHeight - 1)
      .Rect(frame.left, frame.top, frame.right, frame.bottom);
  b.Dword(ENHMETA_SIGNATURE).Dword(0x00010000);
  HeaderTail(b, static_cast<uint32_t>(108 + body.size() + 20), static_cast<uint32_t>(records.size() + 2));
  std::vector<uint8_t> bytes = b.bytes();
  bytes[56] = 2;  // nHandles
  bytes.insert(bytes.end(), body.bytes().begin(), body.bytes().end());
  MetafileBytes eof;
  EofRecord(eof);
  bytes.insert(bytes.end(), eof.bytes().begin(), eof.bytes().end());
  return SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
}

std::vector<MetafileBytes> With(std::vector<MetafileBytes> first, std::vector<MetafileBytes> then) {
  for (MetafileBytes& r : then) first.push_back(std::move(r));
  return first;
}

// Draws `direct` on a DC with the font selected.
void WithFont(HDC dc, const LOGFONTW& log, const Drawing& direct) {
  HFONT font = CreateFontIndirectW(&log);
  HGDIOBJ old = SelectObject(dc, font);
  direct(dc);
  SelectObject(dc, old);
  DeleteObject(font);
}

TEST(MetafileTextPlaying, TextRecordsPlayAsTheCallsTheyStandFor) {
  const LOGFONTW font = Face(-16);
  struct Case {
    const char* what;
    std::vector<MetafileBytes> records;
    Drawing direct;
  };
  std::vector<Case> cases;
  cases.push_back({"a wide string with its advances",
                   {TextRecord(EMR_EXTTEXTOUTW, {Wide(4, 6, u"Hello", {11, 9, 4, 4, 10})})},
                   [](HDC dc) {
                     const INT dx[] = {11, 9, 4, 4, 10};
                     ExtTextOutW(dc, 4, 6, 0, nullptr, u"Hello", 5, dx);
                   }});
  cases.push_back({"a wide string without advances", {TextRecord(EMR_EXTTEXTOUTW, {Wide(4, 6, u"Wave")})}, [](HDC dc) {
                     TextOutW(dc, 4, 6, u"Wave", 4);
                   }});
  cases.push_back({"advances in x and y pairs",
                   {TextRecord(EMR_EXTTEXTOUTW, {Wide(4, 6, u"abc", {12, 0, 7, 0, 15, 0}, ETO_PDY)})},
                   [](HDC dc) {
                     const INT dx[] = {12, 7, 15};
                     ExtTextOutW(dc, 4, 6, 0, nullptr, u"abc", 3, dx);
                   }});
  cases.push_back({"an opaque, clipped rectangle",
                   {Rec(EMR_SETBKCOLOR, 12).Dword(RGB(0, 200, 0)),
                    TextRecord(EMR_EXTTEXTOUTW, {Wide(4, 6, u"Clip", {}, ETO_OPAQUE | ETO_CLIPPED, {2, 4, 30, 16})})},
                   [](HDC dc) {
                     SetBkColor(dc, RGB(0, 200, 0));
                     const RECT r = {2, 4, 30, 16};
                     ExtTextOutW(dc, 4, 6, ETO_OPAQUE | ETO_CLIPPED, &r, u"Clip", 4, nullptr);
                   }});
  // Windows-1252: 0xE9 is U+00E9, 0x80 the euro sign U+20AC, 0x93 and 0x94
  // the quotes U+201C and U+201D, 0x8A U+0160.
  cases.push_back({"an 8-bit string with codes above 0x7F",
                   {TextRecord(EMR_EXTTEXTOUTA, {Narrow(4, 6, "caf\xE9 \x80\x93\x8A\x94")})},
                   [](HDC dc) { TextOutW(dc, 4, 6, u"caf\u00E9 \u20AC\u201C\u0160\u201D", 9); }});
  cases.push_back({"an 8-bit string with its advances",
                   {TextRecord(EMR_EXTTEXTOUTA, {Narrow(4, 6, "\xC0z", {14, 9})})},
                   [](HDC dc) {
                     const INT dx[] = {14, 9};
                     ExtTextOutW(dc, 4, 6, 0, nullptr, u"\u00C0z", 2, dx);
                   }});
  cases.push_back({"several strings, each in turn",
                   {TextRecord(EMR_POLYTEXTOUTW, {Wide(4, 2, u"one", {9, 9, 9}), Wide(30, 20, u"two"),
                                                  Wide(2, 36, u"three", {}, ETO_OPAQUE, {0, 34, 40, 50})})},
                   [](HDC dc) {
                     const INT dx[] = {9, 9, 9};
                     ExtTextOutW(dc, 4, 2, 0, nullptr, u"one", 3, dx);
                     TextOutW(dc, 30, 20, u"two", 3);
                     const RECT r = {0, 34, 40, 50};
                     ExtTextOutW(dc, 2, 36, ETO_OPAQUE, &r, u"three", 5, nullptr);
                   }});
  cases.push_back({"several 8-bit strings",
                   {TextRecord(EMR_POLYTEXTOUTA, {Narrow(4, 2,
                                                         "\xA3"
                                                         "5"),
                                                  Narrow(40, 20, "\x99")})},
                   [](HDC dc) {
                     TextOutW(dc, 4, 2, u"\u00A35", 2);
                     TextOutW(dc, 40, 20, u"\u2122", 1);
                   }});
  cases.push_back({"a small string of 8-bit codes without a rectangle",
                   {std::move(Rec(EMR_SMALLTEXTOUT, 40)
                                  .Pair(6, 8)
                                  .Dword(3)
                                  .Dword(ETO_NO_RECT | 0x0200)
                                  .Dword(GM_COMPATIBLE)
                                  .Float(0)
                                  .Float(0)
                                  .Byte('A')
                                  .Byte(0xE9)  // the low byte of U+00E9
                                  .Byte('b')
                                  .Byte(0))},
                   [](HDC dc) { TextOutW(dc, 6, 8, u"A\u00E9b", 3); }});
  cases.push_back({"a small wide string with an opaque rectangle",
                   {std::move(Rec(EMR_SMALLTEXTOUT, 56)
                                  .Pair(6, 8)
                                  .Dword(2)
                                  .Dword(ETO_OPAQUE)
                                  .Dword(GM_COMPATIBLE)
                                  .Float(0)
                                  .Float(0)
                                  .Rect(3, 5, 40, 30)
                                  .Text(u"Ok", 2))},
                   [](HDC dc) {
                     const RECT r = {3, 5, 40, 30};
                     ExtTextOutW(dc, 6, 8, ETO_OPAQUE, &r, u"Ok", 2, nullptr);
                   }});
  cases.push_back(
      {"a string in the advanced mode under a world transform",
       {std::move(Rec(EMR_SETWORLDTRANSFORM, 32).Float(0.8f).Float(-0.6f).Float(0.6f).Float(0.8f).Float(10).Float(30)),
        TextRecord(EMR_EXTTEXTOUTW, {Wide(0, 0, u"Turn")}, GM_ADVANCED)},
       [](HDC dc) {
         SetGraphicsMode(dc, GM_ADVANCED);
         const XFORM x = {0.8f, -0.6f, 0.6f, 0.8f, 10, 30};
         SetWorldTransform(dc, &x);
         TextOutW(dc, 0, 0, u"Turn", 4);
       }});

  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    HENHMETAFILE metafile = Metafile(With(FontRecords(font), std::move(c.records)));
    ASSERT_NE(metafile, nullptr);
    TestSurface direct(kWidth, kHeight), played(kWidth, kHeight);
    WithFont(direct.dc(), font, c.direct);
    EXPECT_TRUE(PlayEnhMetaFile(played.dc(), metafile, &kWhole));
    EXPECT_EQ(Differences(direct, played), "");
    EXPECT_GT(InkedPixels(played), 0);
    DeleteEnhMetaFile(metafile);
  }
}

// A rectangle twice the frame maps each logical unit onto two pixels: the
// text is drawn as the same call with a font twice the height, advances
// twice as long, at twice the coordinates. (On the baseline: a top-aligned
// run drops by the ascent in logical units, which the metrics round to a
// whole unit, two pixels here.)
TEST(MetafileTextPlaying, TextPlayedIntoTwiceTheFrameIsTwiceAsLarge) {
  struct Case {
    const char* what;
    TextField field;
    Drawing direct;
  } cases[] = {
      {"the font's own advances", Wide(5, 24, u"Hy"), [](HDC dc) { TextOutW(dc, 10, 48, u"Hy", 2); }},
      {"advances given", Wide(5, 24, u"Hy", {15, 10}),
       [](HDC dc) {
         const INT dx[] = {30, 20};
         ExtTextOutW(dc, 10, 48, 0, nullptr, u"Hy", 2, dx);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<MetafileBytes> records = FontRecords(Face(-20));
    records.push_back(std::move(Rec(EMR_SETTEXTALIGN, 12).Dword(TA_BASELINE)));
    records.push_back(TextRecord(EMR_EXTTEXTOUTW, {c.field}));
    HENHMETAFILE metafile = Metafile(records);
    ASSERT_NE(metafile, nullptr);
    TestSurface direct(2 * kWidth, 2 * kHeight), played(2 * kWidth, 2 * kHeight);
    SetTextAlign(direct.dc(), TA_BASELINE);
    WithFont(direct.dc(), Face(-40), c.direct);
    const RECT twice = {0, 0, 2 * kWidth, 2 * kHeight};
    EXPECT_TRUE(PlayEnhMetaFile(played.dc(), metafile, &twice));
    EXPECT_EQ(Differences(direct, played), "");
    EXPECT_GT(InkedPixels(played), 0);
    DeleteEnhMetaFile(metafile);
  }
}

// A recording GDI writes the frame in whole 0.01 mm, so a frame of whole
// pixels comes out a hair wider or narrower than its pixels, and a playing
// into the same pixels maps each logical unit onto a hair less or more than
// one pixel. The reference steps glyphs by advances given in whole units
// all the same: its emf_text scene, played at 0.99985 pixels a unit, puts
// "Hag" with advances 10, 8, 8 at 10 and 18 pixels from the start, where
// 9.9985 and 17.997 cut down would put them a pixel short. (The font is
// realised a pixel narrower there, its em of 13.998 pixels cut to 13, so the
// letters here are stems of the same width at either size.)
TEST(MetafileTextPlaying, AdvancesAHairOffWholePixelsStepByWholePixels) {
  const RECT frames[] = {{0, 0, kFrame.right + 1, kFrame.bottom}, {0, 0, kFrame.right - 1, kFrame.bottom}};
  for (const RECT& frame : frames) {
    SCOPED_TRACE("frame " + std::to_string(frame.right) + " for " + std::to_string(kFrame.right));
    std::vector<MetafileBytes> records = FontRecords(Face(-14, u"Liberation Sans"));
    records.push_back(TextRecord(EMR_EXTTEXTOUTW, {Wide(2, 2, u"lIlI", {10, 8, 8, 8})}));
    HENHMETAFILE metafile = Metafile(records, frame);
    ASSERT_NE(metafile, nullptr);
    TestSurface direct(kWidth, kHeight), played(kWidth, kHeight);
    WithFont(direct.dc(), Face(-14, u"Liberation Sans"), [](HDC dc) {
      const INT dx[] = {10, 8, 8, 8};
      ExtTextOutW(dc, 2, 2, 0, nullptr, u"lIlI", 4, dx);
    });
    EXPECT_TRUE(PlayEnhMetaFile(played.dc(), metafile, &kWhole));
    EXPECT_EQ(Differences(direct, played), "");
    EXPECT_GT(InkedPixels(played), 0);
    DeleteEnhMetaFile(metafile);
  }
}

MetafileBytes RedPixel() { return std::move(Rec(EMR_SETPIXELV, 20).Pair(5, 6).Dword(RGB(255, 0, 0))); }

// EMR_EXTTEXTOUTW of "ab" (at 76, 4 bytes) and no advances, with one field
// changed: `word` is the index of a 32-bit field from the record's start.
MetafileBytes TextWith(size_t word, uint32_t value) {
  std::vector<uint8_t> bytes = TextRecord(EMR_EXTTEXTOUTW, {Wide(4, 6, u"ab")}).bytes();
  memcpy(&bytes[word * 4], &value, 4);
  return std::move(MetafileBytes().Append(bytes));
}

constexpr size_t kModeWord = 6, kCharsWord = 11, kStringWord = 12, kOptionsWord = 13, kDxWord = 18;

TEST(MetafileTextPlaying, BadTextRecordsArePassedOverAndTheRestPlays) {
  struct Case {
    const char* what;
    MetafileBytes record;
  };
  std::vector<Case> cases;
  cases.push_back({"a record below the fixed part", Rec(EMR_EXTTEXTOUTW, 72).Zeros(64)});
  cases.push_back({"a string offset past the record", TextWith(kStringWord, 84)});
  cases.push_back({"a string running past the record", TextWith(kStringWord, 78)});
  cases.push_back({"a string offset near 2^32", TextWith(kStringWord, 0xFFFFFFFE)});
  cases.push_back({"a count whose bytes wrap 32 bits", TextWith(kCharsWord, 0x80000001)});
  cases.push_back({"a count past the text limit", TextWith(kCharsWord, 0x01000001)});
  cases.push_back({"advances past the record", TextWith(kDxWord, 80)});
  cases.push_back({"advances at an offset near 2^32", TextWith(kDxWord, 0xFFFFFFFC)});
  cases.push_back({"pairs of advances where only single ones fit",
                   TextRecord(EMR_EXTTEXTOUTW, {Wide(4, 6, u"ab", {5, 5}, ETO_PDY)})});
  cases.push_back({"advances that move across the baseline",
                   TextRecord(EMR_EXTTEXTOUTW, {Wide(4, 6, u"ab", {5, 3, 5, 0}, ETO_PDY)})});
  cases.push_back({"glyph indices", TextWith(kOptionsWord, ETO_GLYPH_INDEX)});
  cases.push_back({"a graphics mode that is none", TextWith(kModeWord, 7)});
  cases.push_back({"an 8-bit string running past the record", [] {
                     std::vector<uint8_t> bytes = TextRecord(EMR_EXTTEXTOUTA, {Narrow(4, 6, "abcd")}).bytes();
                     const uint32_t chars = 5;
                     memcpy(&bytes[kCharsWord * 4], &chars, 4);
                     return std::move(MetafileBytes().Append(bytes));
                   }()});
  cases.push_back({"more strings than the record holds", [] {
                     std::vector<uint8_t> bytes = TextRecord(EMR_POLYTEXTOUTW, {Wide(4, 6, u"ab")}).bytes();
                     const uint32_t strings = 0x40000001;  // 40 bytes each: wraps 32 bits
                     memcpy(&bytes[9 * 4], &strings, 4);
                     return std::move(MetafileBytes().Append(bytes));
                   }()});
  cases.push_back({"a small string past the record", std::move(Rec(EMR_SMALLTEXTOUT, 40)
                                                                   .Pair(6, 8)
                                                                   .Dword(3)
                                                                   .Dword(ETO_NO_RECT)
                                                                   .Dword(GM_COMPATIBLE)
                                                                   .Float(0)
                                                                   .Float(0)
                                                                   .Text(u"ab", 2))});
  cases.push_back(
      {"a small string without its rectangle",
       std::move(
           Rec(EMR_SMALLTEXTOUT, 44).Pair(6, 8).Dword(0).Dword(0).Dword(GM_COMPATIBLE).Float(0).Float(0).Pair(1, 1))});
  cases.push_back({"a text justification (not played)", std::move(Rec(EMR_SETTEXTJUSTIFICATION, 16).Long(10).Long(2))});
  cases.push_back({"mapper flags (not played)", std::move(Rec(EMR_SETMAPPERFLAGS, 12).Dword(1))});

  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<MetafileBytes> records = FontRecords(Face(-16));
    records.push_back(std::move(c.record));
    records.push_back(RedPixel());
    HENHMETAFILE metafile = Metafile(records);
    ASSERT_NE(metafile, nullptr);
    TestSurface s(kWidth, kHeight);
    SetLastError(0);
    EXPECT_FALSE(PlayEnhMetaFile(s.dc(), metafile, &kWhole));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
    EXPECT_EQ(s.At(5, 6), RGB(255, 0, 0));  // the record after the bad one played
    EXPECT_EQ(InkedPixels(s), 1);
    DeleteEnhMetaFile(metafile);
  }
}

// A bad string among good ones: the good ones are drawn, and the playing
// answers that something was passed over.
TEST(MetafileTextPlaying, APolyTextRecordDrawsTheStringsItCan) {
  const LOGFONTW font = Face(-16);
  std::vector<TextField> fields = {Wide(4, 2, u"one"), Wide(4, 20, u"bad"), Wide(4, 36, u"two")};
  std::vector<uint8_t> bytes = TextRecord(EMR_POLYTEXTOUTW, fields).bytes();
  const uint32_t pastTheEnd = 0x7FFFFFF0;
  memcpy(&bytes[40 + 40 + 8], &pastTheEnd, 4);  // the second string's offString
  HENHMETAFILE metafile = Metafile(With(FontRecords(font), {std::move(MetafileBytes().Append(bytes))}));
  ASSERT_NE(metafile, nullptr);
  TestSurface direct(kWidth, kHeight), played(kWidth, kHeight);
  WithFont(direct.dc(), font, [](HDC dc) {
    TextOutW(dc, 4, 2, u"one", 3);
    TextOutW(dc, 4, 36, u"two", 3);
  });
  SetLastError(0);
  EXPECT_FALSE(PlayEnhMetaFile(played.dc(), metafile, &kWhole));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
  EXPECT_EQ(Differences(direct, played), "");
  EXPECT_GT(InkedPixels(played), 0);
  DeleteEnhMetaFile(metafile);
}

// ---- Recorded on a metafile DC ------------------------------------------------

HENHMETAFILE Recorded(const LOGFONTW& log, const Drawing& draw) {
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &kFrame, nullptr);
  WithFont(dc, log, draw);
  return CloseEnhMetaFile(dc);
}

struct Scene {
  const char* name;
  LOGFONTW font;
  Drawing draw;
};

LOGFONTW Turned(LONG height, LONG escapement) {
  LOGFONTW log = Face(height, u"Liberation Serif");
  log.lfEscapement = log.lfOrientation = escapement;
  return log;
}

std::vector<Scene> Scenes() {
  return {
      {"plain text", Face(-16), [](HDC dc) { TextOutW(dc, 3, 4, u"Plain words", 11); }},
      {"alignments", Face(-14),
       [](HDC dc) {
         SetTextAlign(dc, TA_CENTER | TA_BASELINE);
         TextOutW(dc, 48, 16, u"Centred", 7);
         SetTextAlign(dc, TA_RIGHT | TA_BOTTOM);
         TextOutW(dc, 94, 34, u"Right", 5);
         SetTextAlign(dc, TA_LEFT | TA_TOP | TA_UPDATECP);
         MoveToEx(dc, 2, 36, nullptr);
         TextOutW(dc, 0, 0, u"Go", 2);
         TextOutW(dc, 0, 0, u"on", 2);
       }},
      {"advances given", Face(-16, u"Liberation Sans"),
       [](HDC dc) {
         const INT dx[] = {14, 3, 12, 20, 6};
         ExtTextOutW(dc, 4, 10, 0, nullptr, u"Space", 5, dx);
       }},
      {"an opaque and a clipped rectangle", Face(-18),
       [](HDC dc) {
         SetBkColor(dc, RGB(255, 255, 0));
         const RECT opaque = {1, 1, 60, 24};
         ExtTextOutW(dc, 4, 3, ETO_OPAQUE, &opaque, u"Opaque", 6, nullptr);
         SetBkMode(dc, TRANSPARENT);
         SetTextColor(dc, RGB(0, 0, 200));
         const RECT clip = {10, 30, 40, 40};
         ExtTextOutW(dc, 4, 26, ETO_CLIPPED, &clip, u"Clipped", 7, nullptr);
         const RECT alone = {70, 30, 90, 50};
         ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &alone, nullptr, 0, nullptr);
       }},
      {"escapement", Turned(-16, 300), [](HDC dc) { TextOutW(dc, 10, 46, u"Upwards", 7); }},
      // Half a pixel to the unit: every pixel of advance is a whole number
      // of units, as the record's advances are.
      {"a world transform", Face(-28),
       [](HDC dc) {
         SetGraphicsMode(dc, GM_ADVANCED);
         const XFORM x = {0.5f, 0.0f, 0.0f, 0.5f, 5, 2};
         SetWorldTransform(dc, &x);
         TextOutW(dc, 2, 4, u"Half", 4);
         SetTextAlign(dc, TA_RIGHT);
         TextOutW(dc, 180, 50, u"right", 5);
       }},
      {"a turning world transform", Face(-14),
       [](HDC dc) {
         SetGraphicsMode(dc, GM_ADVANCED);
         const XFORM x = {0.866025f, -0.5f, 0.5f, 0.866025f, 8, 40};
         SetWorldTransform(dc, &x);
         TextOutW(dc, 0, 0, u"Tilted", 6);
       }},
      {"extra character spacing", Face(-14),
       [](HDC dc) {
         SetTextCharacterExtra(dc, 3);
         TextOutW(dc, 2, 4, u"Spread", 6);
         SetTextCharacterExtra(dc, -1);
         TextOutW(dc, 2, 28, u"Narrow", 6);
       }},
  };
}

TEST(MetafileTextRecording, RecordedTextPlaysBackToTheSamePixels) {
  for (const Scene& scene : Scenes()) {
    SCOPED_TRACE(scene.name);
    TestSurface direct(kWidth, kHeight), played(kWidth, kHeight);
    WithFont(direct.dc(), scene.font, scene.draw);
    HENHMETAFILE metafile = Recorded(scene.font, scene.draw);
    ASSERT_NE(metafile, nullptr);
    EXPECT_TRUE(PlayEnhMetaFile(played.dc(), metafile, &kWhole));
    EXPECT_EQ(Differences(direct, played), "");
    EXPECT_GT(InkedPixels(played), 0);
    DeleteEnhMetaFile(metafile);
  }
}

// The EMR_EXTTEXTOUTW records of a metafile, as they stand.
std::vector<std::vector<uint8_t>> TextRecords(HENHMETAFILE metafile) {
  std::vector<std::vector<uint8_t>> out;
  const std::vector<uint8_t> bytes = BitsOf(metafile);
  for (size_t at = 0; at + 8 <= bytes.size();) {
    uint32_t type, size;
    memcpy(&type, &bytes[at], 4);
    memcpy(&size, &bytes[at + 4], 4);
    if (size < 8 || size > bytes.size() - at) break;
    if (type == EMR_EXTTEXTOUTW) out.emplace_back(bytes.begin() + at, bytes.begin() + at + size);
    at += size;
  }
  return out;
}

template <typename T>
T At(const std::vector<uint8_t>& bytes, size_t offset) {
  T value{};
  if (offset + sizeof value <= bytes.size()) memcpy(&value, &bytes[offset], sizeof value);
  return value;
}

std::vector<INT> AdvancesOf(const std::vector<uint8_t>& record) {
  std::vector<INT> out;
  const uint32_t chars = At<uint32_t>(record, 44), offDx = At<uint32_t>(record, 72);
  for (uint32_t i = 0; i < chars; ++i) out.push_back(At<INT>(record, offDx + 4 * i));
  return out;
}

std::u16string StringOf(const std::vector<uint8_t>& record) {
  std::u16string out;
  const uint32_t chars = At<uint32_t>(record, 44), offString = At<uint32_t>(record, 48);
  for (uint32_t i = 0; i < chars; ++i) out += At<char16_t>(record, offString + 2 * i);
  return out;
}

TEST(MetafileTextRecording, TheRecordCarriesTheCallAndItsAdvances) {
  const LOGFONTW font = Face(-16);
  HENHMETAFILE metafile = Recorded(font, [](HDC dc) {
    const INT dx[] = {7, 8, 9};
    const RECT r = {1, 2, 40, 30};
    ExtTextOutW(dc, 10, 12, ETO_OPAQUE, &r, u"abc", 3, dx);
    SetTextCharacterExtra(dc, 3);
    TextOutW(dc, 20, 40, u"i\U0001D49Ei", 4);  // a surrogate pair in the middle
    SetTextCharacterExtra(dc, 0);
    SetGraphicsMode(dc, GM_ADVANCED);
    TextOutW(dc, 0, 0, u"x", 1);
  });
  ASSERT_NE(metafile, nullptr);
  const std::vector<std::vector<uint8_t>> records = TextRecords(metafile);
  ASSERT_EQ(records.size(), 3u);

  // GM_COMPATIBLE on the 1920-pixel display of 508 mm: 0.01 mm per unit.
  const std::vector<uint8_t>& first = records[0];
  EXPECT_EQ(At<uint32_t>(first, 24), static_cast<uint32_t>(GM_COMPATIBLE));
  EXPECT_FLOAT_EQ(At<float>(first, 28), 50800.0f / 1920);
  EXPECT_FLOAT_EQ(At<float>(first, 32), 28600.0f / 1080);
  EXPECT_EQ(At<LONG>(first, 36), 10);
  EXPECT_EQ(At<LONG>(first, 40), 12);
  EXPECT_EQ(At<uint32_t>(first, 52), static_cast<uint32_t>(ETO_OPAQUE));
  EXPECT_EQ(At<LONG>(first, 56), 1);
  EXPECT_EQ(At<LONG>(first, 60), 2);
  EXPECT_EQ(At<LONG>(first, 64), 40);
  EXPECT_EQ(At<LONG>(first, 68), 30);
  EXPECT_EQ(StringOf(first), u"abc");
  EXPECT_EQ(AdvancesOf(first), (std::vector<INT>{7, 8, 9}));
  // The opaque rectangle's pixels, right and bottom included, are in the
  // record's bounds and the header's.
  EXPECT_LE(At<LONG>(first, 8), 1);
  EXPECT_LE(At<LONG>(first, 12), 2);
  EXPECT_GE(At<LONG>(first, 16), 39);
  EXPECT_GE(At<LONG>(first, 20), 29);
  ENHMETAHEADER header = {};
  ASSERT_TRUE(GetEnhMetaFileHeader(metafile, sizeof header, &header));
  EXPECT_LE(header.rclBounds.left, 1);
  EXPECT_LE(header.rclBounds.top, 2);
  EXPECT_GE(header.rclBounds.right, 39);
  EXPECT_GE(header.rclBounds.bottom, 40);  // the second run, at y = 40, reaches below it

  // The extra spacing is folded into the font's widths, as GetCharWidth32W
  // measures them; the pair's advance on its first unit.
  TestSurface measure(4, 4);
  INT i = 0, script = 0;
  WithFont(measure.dc(), font, [&](HDC dc) {
    GetCharWidth32W(dc, 'i', 'i', &i);
    GetCharWidth32W(dc, 0x1D49E, 0x1D49E, &script);
  });
  EXPECT_EQ(StringOf(records[1]), u"i\U0001D49Ei");
  EXPECT_EQ(AdvancesOf(records[1]), (std::vector<INT>{i + 3, script + 3, 0, i + 3}));

  EXPECT_EQ(At<uint32_t>(records[2], 24), static_cast<uint32_t>(GM_ADVANCED));
  EXPECT_EQ(At<float>(records[2], 28), 0.0f);
  EXPECT_EQ(At<float>(records[2], 32), 0.0f);
  DeleteEnhMetaFile(metafile);
}

// Bounds from the cell: text alone reaches the pixels its run covers.
TEST(MetafileTextRecording, TheHeaderBoundsHoldTheDrawnText) {
  const LOGFONTW font = Face(-16);
  const Drawing draw = [](HDC dc) { TextOutW(dc, 20, 10, u"Bounds", 6); };
  HENHMETAFILE metafile = Recorded(font, draw);
  ASSERT_NE(metafile, nullptr);
  ENHMETAHEADER header = {};
  ASSERT_TRUE(GetEnhMetaFileHeader(metafile, sizeof header, &header));
  TestSurface direct(kWidth, kHeight);
  WithFont(direct.dc(), font, draw);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (direct.At(x, y) != RGB(255, 255, 255)) {
        EXPECT_GE(x, header.rclBounds.left);
        EXPECT_LE(x, header.rclBounds.right);
        EXPECT_GE(y, header.rclBounds.top);
        EXPECT_LE(y, header.rclBounds.bottom);
      }
  EXPECT_EQ(header.rclBounds.left, 20);
  EXPECT_EQ(header.rclBounds.top, 10);
  DeleteEnhMetaFile(metafile);
}

}  // namespace
