#include "gdi/entry_point.h"

namespace gdi {

DcCall::DcCall(HDC dc, const char* name) : m_context(dc ? LookupDC(dc) : nullptr) {
  m_trace = m_context && m_context->trace.on ? &m_context->trace : nullptr;
  if (m_trace) {
    m_line = name;
    m_line += "(";
  }
}

DcCall& DcCall::Raw(const char* name, const std::string& text) {
  if (!m_trace) return *this;
  if (!m_first) m_line += ", ";
  m_first = false;
  m_line += name;
  m_line += "=";
  m_line += text;
  return *this;
}

void DcCall::Store() {
  if (!m_trace) return;
  m_line += ")";
  try {
    m_trace->lines.push_back(std::move(m_line));
  } catch (const std::bad_alloc&) {
    // A trace that cannot grow loses the line; the call itself goes on.
  }
  m_trace = nullptr;
}

}  // namespace gdi
