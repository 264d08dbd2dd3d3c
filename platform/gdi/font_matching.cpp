#include "gdi/font_matching.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "kernel/utf16.h"

namespace gdi {

namespace {

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The configuration, loaded once; null when the system has none. It stays
// loaded until the process ends (see ReleaseConfigurationAtExit).
FcConfig* Configuration() {
  static FcConfig* config = [] {
    FcConfig* c = FcInitLoadConfigAndFonts();
    if (c) {
      // Everything fontconfig holds is given back when the process ends,
      // so that leak checkers see no memory left behind.
      atexit([] {
        FcConfigDestroy(Configuration());
        FcFini();
      });
    }
    return c;
  }();
  return config;
}

std::string Utf8(const std::u16string& s) { return kernel::Utf16ToUtf8(s.data(), s.size()); }
std::u16string Utf16(const FcChar8* s) {
  return s ? kernel::Utf8ToUtf16(reinterpret_cast<const char*>(s)) : std::u16string();
}

bool SameName(const FcChar8* a, const std::string& b) {
  return a && FcStrCmpIgnoreCase(a, reinterpret_cast<const FcChar8*>(b.c_str())) == 0;
}

bool IsGenericName(const FcChar8* name) {
  for (const char* g : {"sans-serif", "serif", "monospace", "cursive", "fantasy", "system-ui", "emoji", "math"})
    if (SameName(name, g)) return true;
  return false;
}

// The face name the Windows default for lfPitchAndFamily would be, which
// the configuration resolves to a metric-compatible face.
const char* DefaultFamily(BYTE pitchAndFamily) {
  if ((pitchAndFamily & 0x03) == FIXED_PITCH || (pitchAndFamily & 0xF0) == FF_MODERN) return "Courier New";
  if ((pitchAndFamily & 0xF0) == FF_ROMAN) return "Times New Roman";
  return "Arial";
}

const char* GenericFamily(BYTE pitchAndFamily) {
  if ((pitchAndFamily & 0x03) == FIXED_PITCH || (pitchAndFamily & 0xF0) == FF_MODERN) return "monospace";
  if ((pitchAndFamily & 0xF0) == FF_ROMAN) return "serif";
  return "sans-serif";
}

int OpenTypeWeight(LONG weight) { return weight <= 0 ? FW_NORMAL : weight > 1000 ? 1000 : static_cast<int>(weight); }

Pattern Request(const std::string& family, int weight, bool italic) {
  Pattern p(FcPatternCreate());
  if (!p) return p;
  FcPatternAddString(p.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(p.get(), FC_WEIGHT, static_cast<int>(FcWeightFromOpenTypeDouble(weight)));
  FcPatternAddInteger(p.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(p.get(), FC_OUTLINE, FcTrue);
  return p;
}

// The family names the configuration puts after a name it knows nothing
// about: the generic families and the faces it prefers for them.
const std::vector<std::string>& FillInNames(FcConfig* config) {
  static const std::vector<std::string> names = [config] {
    std::vector<std::string> out;
    Pattern p(FcPatternCreate());
    if (!p) return out;
    FcPatternAddString(p.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("\x01no face is called this"));
    if (!FcConfigSubstitute(config, p.get(), FcMatchPattern)) return out;
    FcChar8* name = nullptr;
    for (int i = 1; FcPatternGetString(p.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i)
      out.emplace_back(reinterpret_cast<const char*>(name));
    return out;
  }();
  return names;
}

// Substitutes and matches; `aliases` receives the names the configuration
// puts before the families it fills in for any name (the name itself and
// the faces declared to stand for it).
Pattern Match(FcConfig* config, Pattern request, std::vector<std::string>* aliases) {
  if (!request || !FcConfigSubstitute(config, request.get(), FcMatchPattern)) return nullptr;
  FcDefaultSubstitute(request.get());
  if (aliases) {
    const std::vector<std::string>& fillIns = FillInNames(config);
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(request.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i) {
      bool fillIn = IsGenericName(name);
      for (const std::string& f : fillIns) fillIn = fillIn || (i > 0 && SameName(name, f));
      if (fillIn) break;
      aliases->emplace_back(reinterpret_cast<const char*>(name));
    }
  }
  FcResult result = FcResultNoMatch;
  Pattern found(FcFontMatch(config, request.get(), &result));
  if (!found || result != FcResultMatch) return nullptr;
  FcChar8* file = nullptr;
  if (FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch) return nullptr;
  return found;
}

// The family value of `font` that is one of `names`, or null.
const FcChar8* FamilyAmong(FcPattern* font, const std::vector<std::string>& names) {
  FcChar8* family = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i)
    for (const std::string& n : names)
      if (SameName(family, n)) return family;
  return nullptr;
}

void Describe(FcPattern* font, int weight, bool italic, FaceChoice& out) {
  FcChar8* file = nullptr;
  FcPatternGetString(font, FC_FILE, 0, &file);
  out.file = reinterpret_cast<const char*>(file);
  int index = 0;
  FcPatternGetInteger(font, FC_INDEX, 0, &index);
  out.index = index;
  FcChar8* family = nullptr;
  FcPatternGetString(font, FC_FAMILY, 0, &family);
  out.family = Utf16(family);
  int fcWeight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  FcPatternGetInteger(font, FC_WEIGHT, 0, &fcWeight);
  FcPatternGetInteger(font, FC_SLANT, 0, &slant);
  const double faceWeight = FcWeightToOpenTypeDouble(fcWeight);
  out.embolden = weight >= FW_SEMIBOLD && faceWeight < FW_SEMIBOLD;
  out.oblique = italic && slant == FC_SLANT_ROMAN;
}

}  // namespace

bool MatchFace(const LOGFONTW& log, FaceChoice& out) {
  FcConfig* config = Configuration();
  if (!config) return false;
  std::u16string requested;
  for (int i = 0; i < LF_FACESIZE && log.lfFaceName[i]; ++i) requested.push_back(log.lfFaceName[i]);
  const int weight = OpenTypeWeight(log.lfWeight);
  const bool italic = log.lfItalic != 0;

  if (!requested.empty()) {
    const std::string name = Utf8(requested);
    std::vector<std::string> aliases;
    Pattern found = Match(config, Request(name, weight, italic), &aliases);
    if (found) {
      if (const FcChar8* family = FamilyAmong(found.get(), aliases)) {
        Describe(found.get(), weight, italic, out);
        if (SameName(family, name) || log.lfCharSet == SYMBOL_CHARSET)
          out.answerName = SameName(family, name) ? Utf16(family) : out.family;
        else
          out.answerName = requested;  // a face standing in for the one named answers that name
        return true;
      }
    }
  }
  // No name, or a name the system does not know: the default face of the
  // family asked for, else whatever the configuration offers for it.
  for (const char* family : {DefaultFamily(log.lfPitchAndFamily), GenericFamily(log.lfPitchAndFamily)}) {
    Pattern found = Match(config, Request(family, weight, italic), nullptr);
    if (!found) continue;
    Describe(found.get(), weight, italic, out);
    out.answerName = out.family;
    return true;
  }
  return false;
}

bool MatchFaceWithCharacter(char32_t codepoint, bool bold, bool italic, FaceChoice& out) {
  // Each character is looked up once per slant and weight; the answers are
  // kept (a bounded number of them).
  static std::map<uint64_t, std::unique_ptr<FaceChoice>> known;
  const uint64_t key = (uint64_t{codepoint} << 2) | (bold ? 2u : 0u) | (italic ? 1u : 0u);
  if (auto it = known.find(key); it != known.end()) {
    if (!it->second) return false;
    out = *it->second;
    return true;
  }
  if (known.size() >= 4096) known.clear();
  FcConfig* config = Configuration();
  std::unique_ptr<FaceChoice> choice;
  if (config) {
    Pattern request = Request("sans-serif", bold ? FW_BOLD : FW_NORMAL, italic);
    FcCharSet* wanted = FcCharSetCreate();
    if (request && wanted && FcCharSetAddChar(wanted, codepoint))
      FcPatternAddCharSet(request.get(), FC_CHARSET, wanted);
    if (wanted) FcCharSetDestroy(wanted);
    Pattern found = Match(config, std::move(request), nullptr);
    FcCharSet* has = nullptr;
    if (found && FcPatternGetCharSet(found.get(), FC_CHARSET, 0, &has) == FcResultMatch &&
        FcCharSetHasChar(has, codepoint)) {
      choice = std::make_unique<FaceChoice>();
      Describe(found.get(), bold ? FW_BOLD : FW_NORMAL, italic, *choice);
      choice->answerName = choice->family;
    }
  }
  const bool ok = choice != nullptr;
  if (ok) out = *choice;
  known.emplace(key, std::move(choice));
  return ok;
}

}  // namespace gdi
