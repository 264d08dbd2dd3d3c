#include "gdi/handle_table.h"

#include <mutex>
#include <unordered_map>

namespace gdi {
namespace {

// Handles are small odd integers counted upwards: never null, never equal
// to INVALID_HANDLE_VALUE, never a valid pointer, never reused.
struct Table {
  std::mutex mutex;
  std::unordered_map<uintptr_t, std::unique_ptr<GdiObject>> objects;
  uintptr_t next = 0x1001;
};

Table& table() {
  static Table* t = new Table;  // outlives every static destructor that may delete objects
  return *t;
}

}  // namespace

HANDLE AddObject(std::unique_ptr<GdiObject> object) {
  if (!object) return nullptr;
  Table& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  if (t.next >= 0x7FFFFFF0u) return nullptr;
  uintptr_t id = t.next;
  t.next += 2;
  t.objects.emplace(id, std::move(object));
  return reinterpret_cast<HANDLE>(id);
}

GdiObject* LookupObject(HANDLE handle) {
  Table& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
  return it == t.objects.end() ? nullptr : it->second.get();
}

bool RemoveObject(HANDLE handle) {
  std::unique_ptr<GdiObject> doomed;
  Table& t = table();
  {
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
    if (it == t.objects.end()) return false;
    doomed = std::move(it->second);
    t.objects.erase(it);
  }
  return true;  // destroyed outside the lock: a destructor may release other handles
}

size_t LiveObjectCount() {
  Table& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  return t.objects.size();
}

}  // namespace gdi
