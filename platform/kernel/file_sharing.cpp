#include "kernel/file_sharing.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace kernel {

namespace {

struct Open {
  DWORD access;
  DWORD share;
};

using Key = std::pair<dev_t, ino_t>;

struct ShareTable {
  std::mutex mutex;
  std::map<Key, std::vector<Open>> opens;
};

ShareTable& table() {
  static ShareTable* t = new ShareTable;
  return *t;
}

// Whether `share` allows the reading and writing that `access` asks for.
bool Allows(DWORD share, DWORD access) {
  if ((access & GENERIC_READ) && !(share & FILE_SHARE_READ)) return false;
  if ((access & GENERIC_WRITE) && !(share & FILE_SHARE_WRITE)) return false;
  return true;
}

}  // namespace

bool AcquireFileShare(const FileIdentity& file, DWORD access, DWORD share) {
  ShareTable& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  std::vector<Open>& opens = t.opens[Key(file.device, file.inode)];
  for (const Open& o : opens) {
    if (!Allows(o.share, access) || !Allows(share, o.access)) return false;
  }
  opens.push_back({access, share});
  return true;
}

void ReleaseFileShare(const FileIdentity& file, DWORD access, DWORD share) {
  ShareTable& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.opens.find(Key(file.device, file.inode));
  if (it == t.opens.end()) return;
  std::vector<Open>& opens = it->second;
  for (auto o = opens.begin(); o != opens.end(); ++o) {
    if (o->access == access && o->share == share) {
      opens.erase(o);
      break;
    }
  }
  if (opens.empty()) t.opens.erase(it);
}

bool FileDeletionShared(const FileIdentity& file) {
  ShareTable& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.opens.find(Key(file.device, file.inode));
  if (it == t.opens.end()) return true;
  for (const Open& o : it->second)
    if (!(o.share & FILE_SHARE_DELETE)) return false;
  return true;
}

}  // namespace kernel
