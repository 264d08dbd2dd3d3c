#include <string>

#include <gtest/gtest.h>

#include "afxwin.h"

namespace {

TEST(CStringFormat, BuildsPathsAndNames) {
  CString name;
  name.Format(u"%s\\TempTifFile%d.tif", u"/tmp/WREN-TRANS", 12);
  EXPECT_EQ(name.str(), u"/tmp/WREN-TRANS\\TempTifFile12.tif");

  CString date;
  date.Format(u"%04d%02d%02d", 2026, 1, 9);
  date.AppendFormat(u"_%02d.%s", 5, u"pv");
  EXPECT_EQ(date.str(), u"20260109_05.pv");

  // Formatting a string from its own text.
  CString self(u"abc");
  self.Format(u"[%s|%s]", static_cast<LPCWSTR>(self), static_cast<LPCWSTR>(self));
  EXPECT_EQ(self.str(), u"[abc|abc]");

  CString longText;
  longText.Format(u"%5000d", 7);
  EXPECT_EQ(longText.GetLength(), 5000) << "no fixed buffer limits the result";
  EXPECT_EQ(longText[4999], u'7');

  CString bad(u"kept?");
  bad.Format(u"%k");
  EXPECT_TRUE(bad.IsEmpty());
}

TEST(CStringFormat, BufferAndComparison) {
  CString path;
  WCHAR* buffer = path.GetBuffer(MAX_PATH);
  lstrcpyW(buffer, u"/tmp/");
  path.ReleaseBuffer();
  EXPECT_EQ(path.str(), u"/tmp/");
  path.GetBuffer(10);
  path.ReleaseBuffer(2);
  EXPECT_EQ(path.str(), u"/t");

  EXPECT_EQ(CString(u"RorevPort:").CompareNoCase(u"rorevport:"), 0);
  EXPECT_NE(CString(u"RorevPort:x").CompareNoCase(u"rorevport:"), 0);
}

}  // namespace
