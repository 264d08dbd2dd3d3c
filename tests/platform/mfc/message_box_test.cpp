#include <string>

#include <gtest/gtest.h>

#include "afxwin.h"

namespace {

TEST(MessageBox, AnsweredAtOnceAndRemembered) {
  AfxClearMessageBoxes();
  EXPECT_EQ(AfxMessageBox(u"bmp file save fail"), IDOK);
  EXPECT_EQ(AfxMessageBox(u"again?", MB_YESNO | MB_ICONQUESTION), IDYES);
  EXPECT_EQ(AfxMessageBox(nullptr, MB_OKCANCEL), IDOK);
  ASSERT_EQ(AfxMessageBoxCount(), 3);
  EXPECT_EQ(std::u16string(AfxMessageBoxText(0)), u"bmp file save fail");
  EXPECT_EQ(std::u16string(AfxMessageBoxText(1)), u"again?");
  EXPECT_EQ(std::u16string(AfxMessageBoxText(2)), u"");
  EXPECT_EQ(AfxMessageBoxText(3), nullptr);
  EXPECT_EQ(AfxMessageBoxText(-1), nullptr);
  AfxClearMessageBoxes();
  EXPECT_EQ(AfxMessageBoxCount(), 0);
}

}  // namespace
