// The library's session: the startup tokens, the objects alive between the
// first GdiplusStartup and the last GdiplusShutdown, and how every flat
// function begins. A flat function runs its body through FlatCall, which
// serialises calls, answers GdiplusNotInitialized outside a session and
// OutOfMemory when the body runs out of memory; the body finds its objects
// with Find, which answers null for a pointer that names no live object of
// the kind asked for, so a stale or foreign pointer is never dereferenced.
#pragma once

#include <memory>
#include <new>

#include "gdiplus.h"

namespace gdiplus {

enum class ObjectKind { Image, Matrix, Graphics };

// What every object the flat functions hand out derives from.
class LiveObject {
 public:
  explicit LiveObject(ObjectKind kind) : m_kind(kind) {}
  virtual ~LiveObject() = default;
  ObjectKind kind() const { return m_kind; }

 private:
  ObjectKind m_kind;
};

namespace session {

// Startup bookkeeping (callers hold the lock FlatCall takes).
bool Running();
ULONG_PTR Start();
void Stop(ULONG_PTR token);

// Takes ownership of `object` and registers it under `address`, the pointer
// the caller receives. Throws std::bad_alloc when the table cannot grow.
void Add(const void* address, std::unique_ptr<LiveObject> object);
// The live object registered under `address` with kind `kind`, or null.
LiveObject* Find(const void* address, ObjectKind kind);
// Deletes the object registered under `address`; false when none is.
bool Remove(const void* address, ObjectKind kind);

// The lock that serialises the flat functions.
void Lock();
void Unlock();

}  // namespace session

template <typename Body>
Gdiplus::Status FlatCall(Body&& body) {
  session::Lock();
  Gdiplus::Status status;
  if (!session::Running()) {
    status = Gdiplus::GdiplusNotInitialized;
  } else {
    try {
      status = body();
    } catch (const std::bad_alloc&) {
      status = Gdiplus::OutOfMemory;
    }
  }
  session::Unlock();
  return status;
}

// The object of type T (a LiveObject of `kind`) behind a caller's pointer.
template <typename T>
T* Find(const void* address, ObjectKind kind) {
  return static_cast<T*>(session::Find(address, kind));
}

}  // namespace gdiplus
