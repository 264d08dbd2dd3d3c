// How every GDI entry point begins and fails. A function that takes an
// HDC opens a DcCall: it finds the DC behind the handle, writes the call's
// trace line when the DC's trace is on (the form is set out in
// gdi_trace.h), and runs the function's body on the DC:
//
//   BOOL WINAPI LineTo(HDC dc, int x, int y) {
//     return DcCall(dc, "LineTo").Int("x", x).Int("y", y).Run(FALSE, [&](DeviceContext& context) {
//       ...
//     });
//   }
//
// A call that a metafile DC records names its records beside the body
// (gdi/metafile_recorder.h says what each call records):
//
//   BOOL WINAPI LineTo(HDC dc, int x, int y) {
//     return DcCall(dc, "LineTo")
//         .Int("x", x).Int("y", y)
//         .Record([&](const MetafileRecorder& r, const DeviceContext& c) { return r.LineTo(c, x, y); })
//         .Run(FALSE, [&](DeviceContext& c) { ... });
//   }
//
// On a DC without a recorder Record does nothing. On a metafile DC Run
// makes the records first, on the state the call finds, then runs the body,
// and adds the records to the metafile when the body's result is not the
// failure value. Records the recorder refuses to make (a full object
// table, ...) fail the call with the error the recorder gives, before the
// body runs.
//
// Failures are answered the same way by every entry point:
//  - a handle that names no live object of the kind the function wants
//    (null, stale, deleted, or another kind of object) gives the function's
//    documented failure value, with ERROR_INVALID_HANDLE as the last error;
//    a DcCall answers so for its HDC before the body runs, and a body answers
//    so for any other handle it takes with InvalidHandle;
//  - running out of memory gives the failure value with
//    ERROR_NOT_ENOUGH_MEMORY (Run guards its body; Guarded does the same for
//    functions that take no HDC).
#pragma once

#include <new>
#include <string>
#include <type_traits>

#include "gdi/call_trace.h"
#include "gdi/device_context.h"
#include "gdi/metafile_recorder.h"

namespace gdi {

// The answer to a handle that names nothing a function can use.
template <typename Result>
Result InvalidHandle(Result failure) {
  SetLastError(ERROR_INVALID_HANDLE);
  return failure;
}

// The answer to an argument a function refuses.
template <typename Result>
Result InvalidParameter(Result failure) {
  SetLastError(ERROR_INVALID_PARAMETER);
  return failure;
}

// Copies `value` to an output argument: FALSE, with nothing written, for a
// null one.
template <typename T>
BOOL CopyOut(const T& value, T* out) {
  if (!out) return FALSE;
  *out = value;
  return TRUE;
}

// What `body` returns, or `failure` with ERROR_NOT_ENOUGH_MEMORY when it runs
// out of memory.
template <typename Result, typename Body>
Result Guarded(Result failure, Body&& body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return failure;
  }
}

// One call of a GDI function on an HDC. The argument methods add to the
// trace line (and do nothing when the DC is not traced); Run stores the
// line, then answers as set out above. A DcCall that is never run stores its
// line when it goes away, so a function that only traces its HDC writes
//
//   DcCall(dc, "CreateDIBSection").Int("usage", usage);
class DcCall {
 public:
  DcCall(HDC dc, const char* name);
  ~DcCall() { Store(); }
  DcCall(const DcCall&) = delete;
  DcCall& operator=(const DcCall&) = delete;

  // True when the DC's trace is on, for arguments that take work to write.
  bool Tracing() const { return m_trace != nullptr; }

  DcCall& Int(const char* name, long long value) { return Add(name, &trace_text::Int, value); }
  DcCall& Hex(const char* name, unsigned long value) { return Add(name, &trace_text::Hex, value); }
  DcCall& Float(const char* name, double value) { return Add(name, &trace_text::Float, value); }
  DcCall& Point(const char* name, int x, int y) { return Add(name, &trace_text::Point, x, y); }
  DcCall& Rect(const char* name, const RECT* rect) { return Add(name, &trace_text::Rect, rect); }
  // A bounding box given as four integers: left=, top=, right=, bottom=.
  DcCall& Box(int left, int top, int right, int bottom) {
    return Int("left", left).Int("top", top).Int("right", right).Int("bottom", bottom);
  }
  DcCall& Points(const char* name, const POINT* points, long long count) {
    return Add(name, &trace_text::Points, points, count);
  }
  DcCall& Integers(const char* name, const INT* values, long long count) {
    return Add(name, &trace_text::Ints, values, count);
  }
  DcCall& Integers(const char* name, const DWORD* values, long long count) {
    return Add(name, &trace_text::Dwords, values, count);
  }
  DcCall& Xform(const char* name, const XFORM* xform) { return Add(name, &trace_text::Xform, xform); }
  DcCall& Text(const char* name, const WCHAR* text, long long length) {
    return Add(name, &trace_text::Quoted, text, length);
  }
  DcCall& DocInfo(const char* name, const DOCINFOW* info) { return Add(name, &trace_text::DocInfo, info); }
  DcCall& Object(const char* name, HGDIOBJ object) { return Add(name, &trace_text::Object, object); }
  // Any other value, already in its text form.
  DcCall& Raw(const char* name, const std::string& text);

  // `prepare` (const MetafileRecorder&, const DeviceContext&) returns the
  // call's PendingRecords; it must outlive Run, as a lambda written in the
  // same statement does.
  template <typename Prepare>
  DcCall& Record(Prepare&& prepare) {
    if (!m_context || !m_context->recorder) return *this;
    m_prepareSource = &prepare;
    m_prepare = [](const void* source, const MetafileRecorder& r, const DeviceContext& c) {
      return (*static_cast<const std::remove_reference_t<Prepare>*>(source))(r, c);
    };
    return *this;
  }

  template <typename Result, typename Body>
  Result Run(Result failure, Body&& body) {
    Store();
    if (!m_context) return InvalidHandle(failure);
    return Guarded(failure, [&]() -> Result {
      if (!m_prepare) return body(*m_context);
      PendingRecords records = m_prepare(m_prepareSource, *m_context->recorder, *m_context);
      if (records.refusal != ERROR_SUCCESS) {
        SetLastError(records.refusal);
        return failure;
      }
      Result result = body(*m_context);
      if (result != failure) m_context->recorder->Commit(std::move(records));
      return result;
    });
  }

 private:
  template <typename... Args, typename... Values>
  DcCall& Add(const char* name, std::string (*text)(Args...), Values... values) {
    if (m_trace) Raw(name, text(values...));
    return *this;
  }
  void Store();

  DeviceContext* m_context;
  CallTrace* m_trace;  // null when the DC is not traced, or once the line is stored
  std::string m_line;
  bool m_first = true;
  const void* m_prepareSource = nullptr;
  PendingRecords (*m_prepare)(const void*, const MetafileRecorder&, const DeviceContext&) = nullptr;
};

}  // namespace gdi
