// Writing UTF-16 text into the narrow text form of a dump: every character
// is written as UTF-8 (WideCharToMultiByte, CP_UTF8), so characters
// outside ASCII survive, and a text of any length is written in full. An
// unpaired surrogate becomes U+FFFD, as the conversion writes it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dump/dump_buffer.h"
#include "windows.h"

// `count` UTF-16 units at `units`, two little-endian bytes each, at any
// alignment (a binary dump's characters lie at odd offsets too).
void PutUtf8(DumpBuffer* out, const uint8_t* units, size_t count);

// A zero-terminated wide string; null is written as "(null)".
void PutUtf8(DumpBuffer* out, const WCHAR* text);
