// The contents of a profile (INI) file and the lookups of
// GetPrivateProfileStringW on them, apart from reading the file itself.
//
// Reading rules, as Windows reads such files:
// - The bytes are UTF-16LE after an FF FE mark, UTF-16BE after FE FF, and
//   UTF-8 otherwise (an EF BB BF mark is skipped); invalid sequences become
//   U+FFFD. Lines end at CR, LF or CR LF; the last line needs no line end.
//   A NUL unit ends the text of its line (the rest of that line is ignored).
// - White space (space, tab, VT, FF) around section names, keys and values
//   is dropped. A line whose first other character is ';' is a comment.
// - "[name]" starts a section; text after the first ']' is ignored, and a
//   line "[name" without ']' still starts section "name". Lines before the
//   first section belong to no section and cannot be read.
// - "key=value" is an entry (the first '=' separates); a line without '='
//   is a key with an empty value.
// - Names are compared without regard to case. The first of duplicate
//   sections wins (the keys of later ones are not seen), and within a
//   section the first of duplicate keys wins.
// - A value enclosed in matching quotes (both " or both ') is read without
//   them.
#pragma once

#include <stddef.h>

#include <string>
#include <vector>

#include "windows.h"

namespace kernel {

struct ProfileEntry {
  std::u16string key;
  std::u16string value;  // as written, quotes included
};

struct ProfileSection {
  std::u16string name;
  std::vector<ProfileEntry> entries;  // duplicates already dropped
};

struct Profile {
  std::vector<ProfileSection> sections;  // duplicates already dropped
};

// Parses the bytes of a profile file. Never fails: unreadable text gives
// fewer (or no) sections.
Profile ParseProfile(const unsigned char* bytes, size_t length);

// GetPrivateProfileStringW's answer from a parsed file, or from no file
// when `profile` is null (the default then applies, or an empty list).
// - section null: the section names, each NUL-terminated, then one more
//   NUL. key null: the section's key names likewise (none when the section
//   is missing). Cut to fit: the last name shortened, two NULs at the end,
//   and size - 2 returned.
// - otherwise the key's value, or `defaultValue` (null gives "", trailing
//   blanks dropped) when the section or key is missing; cut to size - 1
//   units and terminated, returning the units copied without the NUL.
// Writes at most `size` units to `out` and none when size is 0 or out null.
DWORD QueryProfile(const Profile* profile, LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR out, DWORD size);

}  // namespace kernel
