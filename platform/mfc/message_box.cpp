// AfxMessageBox without a screen: answered at once, remembered for tests.
#include <deque>
#include <mutex>
#include <string>

#include "afxwin.h"

namespace {

struct MessageLog {
  std::mutex mutex;
  std::deque<std::u16string> texts;  // a deque keeps earlier texts in place
};

MessageLog& log() {
  static MessageLog* l = new MessageLog;
  return *l;
}

}  // namespace

int AfxMessageBox(LPCWSTR text, UINT type, UINT /*helpId*/) {
  MessageLog& l = log();
  {
    std::lock_guard<std::mutex> lock(l.mutex);
    l.texts.emplace_back(text ? text : u"");
  }
  return (type & 0x0F) == MB_YESNO ? IDYES : IDOK;
}

int AfxMessageBoxCount() {
  MessageLog& l = log();
  std::lock_guard<std::mutex> lock(l.mutex);
  return static_cast<int>(l.texts.size());
}

LPCWSTR AfxMessageBoxText(int index) {
  MessageLog& l = log();
  std::lock_guard<std::mutex> lock(l.mutex);
  if (index < 0 || static_cast<size_t>(index) >= l.texts.size()) return nullptr;
  return l.texts[static_cast<size_t>(index)].c_str();
}

void AfxClearMessageBoxes() {
  MessageLog& l = log();
  std::lock_guard<std::mutex> lock(l.mutex);
  l.texts.clear();
}
