/*
 * Keeps the startup tokens and the live objects, the latter keyed by the address the caller holds.
 * Only Lock and Unlock touch the mutex, so callers hold it around the other calls.
 */
#include "gdiplus/session.h"

#include <mutex>
#include <set>
#include <unordered_map>

namespace gdiplus::session {
namespace {

struct State {
  std::mutex lock;
  std::set<ULONG_PTR> tokens;
  ULONG_PTR nextToken = 1;
  std::unordered_map<const void*, std::unique_ptr<LiveObject>> objects;
};

// Never destroyed: a program may shut the library down from a static
// destructor of its own.
State& TheState() {
  static State* state = new State;
  return *state;
}

}  // namespace

void Lock() { TheState().lock.lock(); }
void Unlock() { TheState().lock.unlock(); }

bool Running() { return !TheState().tokens.empty(); }

ULONG_PTR Start() {
  State& s = TheState();
  ULONG_PTR token = s.nextToken++;
  // Skips 0 when the counter wraps, so Start never returns it.
  if (s.nextToken == 0) s.nextToken = 1;
  s.tokens.insert(token);
  return token;
}

void Stop(ULONG_PTR token) {
  State& s = TheState();
  // An unknown or already stopped token changes nothing. With tokens 1 and 2 out, Stop(1) keeps
  // the objects and Stop(2) then deletes them.
  if (s.tokens.erase(token) == 0 || !s.tokens.empty()) return;
  s.objects.clear();
}

void Add(const void* address, std::unique_ptr<LiveObject> object) {
  TheState().objects.emplace(address, std::move(object));
}

LiveObject* Find(const void* address, ObjectKind kind) {
  if (!address) return nullptr;
  State& s = TheState();
  auto it = s.objects.find(address);
  if (it == s.objects.end() || it->second->kind() != kind) return nullptr;
  return it->second.get();
}

bool Remove(const void* address, ObjectKind kind) {
  if (!Find(address, kind)) return false;
  TheState().objects.erase(address);
  return true;
}

}  // namespace gdiplus::session
