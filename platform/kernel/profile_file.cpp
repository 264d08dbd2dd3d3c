#include "kernel/profile_file.h"

#include <string_view>
#include <unordered_set>

#include "kernel/case_fold.h"
#include "kernel/utf16.h"

namespace kernel {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f'; }

std::u16string_view Trim(std::u16string_view s) {
  size_t b = 0;
  size_t e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

std::u16string Folded(std::u16string_view s) {
  std::u16string out(s);
  for (char16_t& c : out) c = FoldCase(c);
  return out;
}

std::u16string DecodeUtf16(const unsigned char* bytes, size_t length, bool bigEndian) {
  std::u16string units(length / 2, u'\0');  // an odd last byte is dropped
  for (size_t i = 0; i < units.size(); ++i) {
    unsigned char a = bytes[2 * i];
    unsigned char b = bytes[2 * i + 1];
    units[i] = static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
  }
  // Unpaired surrogates become U+FFFD, as invalid UTF-8 does.
  for (size_t i = 0; i < units.size(); ++i) {
    char16_t u = units[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      units[i] = kReplacementCharacter;
    }
  }
  return units;
}

std::u16string DecodeText(const unsigned char* bytes, size_t length) {
  if (length >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
    return DecodeUtf16(bytes + 2, length - 2, /*bigEndian=*/false);
  if (length >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF)
    return DecodeUtf16(bytes + 2, length - 2, /*bigEndian=*/true);
  if (length >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
    return Utf8ToUtf16(reinterpret_cast<const char*>(bytes + 3), length - 3);
  return Utf8ToUtf16(reinterpret_cast<const char*>(bytes), length);
}

const ProfileSection* FindSection(const Profile& profile, std::u16string_view name) {
  for (const ProfileSection& s : profile.sections)
    if (CompareFolded(s.name.data(), s.name.size(), name.data(), name.size()) == 0) return &s;
  return nullptr;
}

const ProfileEntry* FindEntry(const ProfileSection& section, std::u16string_view key) {
  for (const ProfileEntry& e : section.entries)
    if (CompareFolded(e.key.data(), e.key.size(), key.data(), key.size()) == 0) return &e;
  return nullptr;
}

std::u16string_view Unquoted(std::u16string_view v) {
  if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

DWORD CopyString(std::u16string_view text, LPWSTR out, DWORD size) {
  if (!out || size == 0) return 0;
  size_t n = text.size();
  if (n > size - 1) n = size - 1;
  text.copy(out, n);
  out[n] = u'\0';
  return static_cast<DWORD>(n);
}

// Writes the names as a double-NUL-terminated list, cut as Windows cuts it.
DWORD CopyList(const std::vector<std::u16string_view>& names, LPWSTR out, DWORD size) {
  if (!out || size == 0) return 0;
  if (size == 1) {
    out[0] = u'\0';
    return 0;
  }
  DWORD pos = 0;
  for (std::u16string_view name : names) {
    // Room for the name, its NUL and the list's final NUL.
    if (name.size() + 2 > size - pos) {
      DWORD room = pos < size - 2 ? size - 2 - pos : 0;
      name.copy(out + pos, room);
      out[size - 2] = u'\0';
      out[size - 1] = u'\0';
      return size - 2;
    }
    name.copy(out + pos, name.size());
    pos += static_cast<DWORD>(name.size());
    out[pos++] = u'\0';
  }
  out[pos] = u'\0';
  if (pos == 0) out[1] = u'\0';
  return pos;
}

}  // namespace

Profile ParseProfile(const unsigned char* bytes, size_t length) {
  Profile profile;
  if (!bytes) return profile;
  const std::u16string text = DecodeText(bytes, length);
  std::unordered_set<std::u16string> sectionsSeen;
  std::unordered_set<std::u16string> keysSeen;
  ProfileSection* current = nullptr;  // null before the first section and inside duplicates

  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = pos;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
    std::u16string_view line(text.data() + pos, end - pos);
    pos = end;
    if (pos < text.size() && text[pos] == u'\r') ++pos;
    if (pos < text.size() && text[pos] == u'\n') ++pos;

    size_t nul = line.find(u'\0');
    if (nul != std::u16string_view::npos) line = line.substr(0, nul);
    line = Trim(line);
    if (line.empty() || line.front() == u';') continue;

    if (line.front() == u'[') {
      std::u16string_view name = line.substr(1);
      size_t close = name.find(u']');
      if (close != std::u16string_view::npos) name = name.substr(0, close);
      name = Trim(name);
      if (sectionsSeen.insert(Folded(name)).second) {
        profile.sections.push_back(ProfileSection{std::u16string(name), {}});
        current = &profile.sections.back();
      } else {
        current = nullptr;
      }
      keysSeen.clear();
      continue;
    }
    if (!current) continue;

    size_t eq = line.find(u'=');
    std::u16string_view key = Trim(line.substr(0, eq));
    std::u16string_view value = eq == std::u16string_view::npos ? std::u16string_view() : Trim(line.substr(eq + 1));
    if (keysSeen.insert(Folded(key)).second)
      current->entries.push_back(ProfileEntry{std::u16string(key), std::u16string(value)});
  }
  return profile;
}

DWORD QueryProfile(const Profile* profile, LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR out, DWORD size) {
  static const Profile kEmpty;
  const Profile& p = profile ? *profile : kEmpty;

  std::vector<std::u16string_view> names;
  if (!section) {
    for (const ProfileSection& s : p.sections) names.push_back(s.name);
    return CopyList(names, out, size);
  }

  const ProfileSection* found = FindSection(p, section);
  if (!key) {
    if (found)
      for (const ProfileEntry& e : found->entries) names.push_back(e.key);
    return CopyList(names, out, size);
  }

  const ProfileEntry* entry = found ? FindEntry(*found, key) : nullptr;
  if (entry) return CopyString(Unquoted(entry->value), out, size);

  std::u16string_view fallback = defaultValue ? std::u16string_view(defaultValue) : std::u16string_view();
  while (!fallback.empty() && (fallback.back() == u' ' || fallback.back() == u'\t')) fallback.remove_suffix(1);
  return CopyString(fallback, out, size);
}

}  // namespace kernel
