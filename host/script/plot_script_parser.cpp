/*
 * Turns script text into a list of commands in one pass, or into one message for the first fault.
 * ParsePlotScript cuts the text at newlines and hands each line to the parser, which splits it
 * into tokens, reads the keyword and lets that keyword's handler consume the rest through a shared
 * cursor. Flags for the open document, page and path, the pending regions, the default unit and
 * the font carry over from line to line, so lines must arrive in file order. The first false ends
 * the parse. After the last line, Finish checks that nothing is left open, and then Take gives up
 * the result.
 */
#include "script/plot_script_parser.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <utility>

namespace {

// `text` is a view into the script's text, so a token must not outlive the buffer the line was cut
// from. What a command keeps is copied out of it.
struct Token {
  std::string_view text;  // as written; for a quoted string, the whole token with its quotes
  int column = 0;
  // Separates a quoted word from a bare one: "page" in quotes is not a keyword, and an empty
  // quoted string still counts as a string.
  bool quoted = false;
  std::u16string string;  // a quoted string's characters
};

// One row of a word table. Lookup is case-sensitive, and the value is what ends up in the command.
struct NamedValue {
  std::string_view name;
  int value;
};

const NamedValue kPenStyles[] = {
    {"solid", PS_SOLID},           {"dash", PS_DASH}, {"dot", PS_DOT}, {"dashdot", PS_DASHDOT},
    {"dashdotdot", PS_DASHDOTDOT}, {"null", PS_NULL}};
const NamedValue kPenCaps[] = {{"round", PS_ENDCAP_ROUND}, {"square", PS_ENDCAP_SQUARE}, {"flat", PS_ENDCAP_FLAT}};
const NamedValue kPenJoins[] = {{"round", PS_JOIN_ROUND}, {"bevel", PS_JOIN_BEVEL}, {"miter", PS_JOIN_MITER}};
const NamedValue kHatches[] = {{"horizontal", HS_HORIZONTAL}, {"vertical", HS_VERTICAL}, {"fdiagonal", HS_FDIAGONAL},
                               {"bdiagonal", HS_BDIAGONAL},   {"cross", HS_CROSS},       {"diagcross", HS_DIAGCROSS}};
const NamedValue kFillModes[] = {{"alternate", ALTERNATE}, {"winding", WINDING}};
const NamedValue kRop2s[] = {{"black", R2_BLACK},
                             {"notmergepen", R2_NOTMERGEPEN},
                             {"masknotpen", R2_MASKNOTPEN},
                             {"notcopypen", R2_NOTCOPYPEN},
                             {"maskpennot", R2_MASKPENNOT},
                             {"not", R2_NOT},
                             {"xorpen", R2_XORPEN},
                             {"notmaskpen", R2_NOTMASKPEN},
                             {"maskpen", R2_MASKPEN},
                             {"notxorpen", R2_NOTXORPEN},
                             {"nop", R2_NOP},
                             {"mergenotpen", R2_MERGENOTPEN},
                             {"copypen", R2_COPYPEN},
                             {"mergepennot", R2_MERGEPENNOT},
                             {"mergepen", R2_MERGEPEN},
                             {"white", R2_WHITE}};
// The script's own numbering, not Win32's RGN_ constants, where RGN_AND is 1 and RGN_COPY is 5.
// Code that combines regions with GDI has to map them.
const NamedValue kRegionModes[] = {{"copy", 1}, {"diff", 2}, {"or", 3}, {"xor", 4}, {"and", 5}};

// Gives a pointer into the static table, or null when the name is absent, so a value of 0 such as
// PS_SOLID can still be told from "not found".
template <size_t N>
const NamedValue* Find(const NamedValue (&table)[N], std::string_view name) {
  for (const NamedValue& entry : table)
    if (entry.name == name) return &entry;
  return nullptr;
}

// Accepts both cases and gives -1 for anything else, so callers test for a negative result before
// using the digit.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Appends code point `c` as UTF-16.
void AppendUtf16(char32_t c, std::u16string* out) {
  if (c < 0x10000) {
    out->push_back(static_cast<char16_t>(c));
  } else {
    // Splits the 20 bits left after the subtraction into a high and a low half. U+1F600 becomes
    // 0xF600, which gives 0xD83D and 0xDE00.
    c -= 0x10000;
    out->push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out->push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  }
}

// Decodes one UTF-8 sequence at text[*i], advancing *i; false for an
// ill-formed one (overlong forms, surrogates and values past U+10FFFF
// included).
bool DecodeUtf8(std::string_view text, size_t* i, char32_t* c) {
  // The caller must make sure that *i is inside the text. On failure neither *i nor *c is changed.
  const unsigned char lead = static_cast<unsigned char>(text[*i]);
  int extra = 0;
  char32_t value = 0;
  if (lead < 0x80) {
    *c = lead;
    ++*i;
    return true;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    value = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    value = lead & 0x07;
  } else {
    // Lands here for a stray continuation byte (0x80 to 0xBF), for 0xC0 and 0xC1, which could
    // start only overlong forms, and for 0xF5 and up, which lie past U+10FFFF.
    return false;
  }
  // The last byte needed is at *i + extra, so a sequence cut off by the end of the line is refused
  // before its bytes are read.
  if (*i + extra >= text.size()) return false;
  for (int k = 1; k <= extra; ++k) {
    const unsigned char next = static_cast<unsigned char>(text[*i + k]);
    if ((next & 0xC0) != 0x80) return false;
    value = (value << 6) | (next & 0x3F);
  }
  // Indexed by the number of continuation bytes: the least value that needs that length. E0 80 AF
  // decodes to 0x2F, below 0x800, and is refused as overlong.
  const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
  if (value < smallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
  *c = value;
  *i += extra + 1;
  return true;
}

// Holds the state of one script. Every check reports through Fail, and after a false return the
// flags and the cursor may be half updated, so the object must not be fed further lines.
class Parser {
 public:
  // `error` must be non-null and outlive the parser, because Fail writes through it without a
  // test.
  Parser(std::string fileName, std::string* error) : m_error(error) { m_script.fileName = std::move(fileName); }

  // Reads one line without its newline; `number` counts from 1 and appears in messages.
  bool Line(std::string_view line, int number) {
    m_line = number;
    // The column just past the last byte, used when something is missing at the end. For the line
    // "page" it is 5.
    m_lineEnd = static_cast<int>(line.size()) + 1;
    if (line.size() > kMaxLineBytes) return Fail(1, "line longer than " + std::to_string(kMaxLineBytes) + " bytes");
    if (!Tokenize(line)) return false;
    // Blank and comment lines succeed here without adding a command or counting towards the
    // command limit.
    if (m_tokens.empty()) return true;
    if (m_script.commands.size() >= kMaxScriptCommands)
      return Fail(m_tokens[0].column, "more than " + std::to_string(kMaxScriptCommands) + " commands");
    m_next = 0;
    return Command();
  }

  // Checks from the inside out, path before page before document, so the message names the closing
  // keyword that has to come first. It is placed on the line after the last one, at column 1.
  bool Finish(int lastLine) {
    m_line = lastLine + 1;
    if (m_inPath) return Fail(1, "expected endpath before the end of the file");
    if (m_inPage) return Fail(1, "expected endpage before the end of the file");
    if (m_inDocument) return Fail(1, "expected enddocument before the end of the file");
    if (m_regions) return Fail(1, "expected clip after the region lines");
    return true;
  }

  // Moves the commands out, so it is called once, after Finish has succeeded.
  PlotScriptFile Take() { return std::move(m_script); }

 private:
  // Returns false so that a caller can report and leave in one statement. A later call replaces
  // the message of an earlier one, which lets a caller put its own wording over that of a helper.
  bool Fail(int column, const std::string& what) {
    *m_error = m_script.fileName + ":" + std::to_string(m_line) + ":" + std::to_string(column) + ": " + what;
    return false;
  }

  // Fills m_tokens with the words and strings of the line. The views in the tokens of the previous
  // line are dropped first.
  bool Tokenize(std::string_view line) {
    m_tokens.clear();
    size_t i = 0;
    while (i < line.size()) {
      const char c = line[i];
      // A carriage return is skipped only as the last byte, which accepts CRLF files. Elsewhere in
      // a line it is refused as a control character.
      if (c == ' ' || c == '\t' || (c == '\r' && i + 1 == line.size())) {
        ++i;
        continue;
      }
      const int column = static_cast<int>(i) + 1;
      // At the start of a line any '#' opens a comment. After other tokens it must be followed by
      // a blank or the end of the line, since otherwise a colour would be lost: in "pen #FF0000 2
      // # thin" the first '#' begins a token and the second a comment.
      if (c == '#' && (m_tokens.empty() || i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t'))
        return true;  // a comment runs to the end of the line
      Token token;
      token.column = column;
      if (c == '"') {
        if (!QuotedString(line, &i, &token)) return false;
      } else {
        const size_t start = i;
        // A bare word runs to a blank, a quote or the final carriage return. Bytes of 0x80 and up
        // are let through here and fail later, when the word matches no keyword, name or number.
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '"' &&
               !(line[i] == '\r' && i + 1 == line.size())) {
          if (static_cast<unsigned char>(line[i]) < 0x20 || line[i] == 0x7F)
            return Fail(static_cast<int>(i) + 1, "unexpected control character");
          ++i;
        }
        // Strings must stand apart from the word before them, so text"abc" is an error and not two
        // tokens.
        if (i < line.size() && line[i] == '"') return Fail(static_cast<int>(i) + 1, "expected a space before '\"'");
        token.text = line.substr(start, i - start);
      }
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return Fail(column, "unexpected control character");
      m_tokens.push_back(std::move(token));
    }
    return true;
  }

  // Enters with *i on the opening quote and leaves it just after the closing one. The decoded
  // characters go to token->string, while token->text keeps the raw spelling.
  bool QuotedString(std::string_view line, size_t* i, Token* token) {
    const size_t start = *i;
    ++*i;
    while (true) {
      if (*i >= line.size()) return Fail(token->column, "expected the closing '\"' of this string");
      const char c = line[*i];
      const int column = static_cast<int>(*i) + 1;
      if (c == '"') {
        ++*i;
        break;
      }
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return Fail(column, "unexpected control character");
      // Tested before each character is added, so an endless string stops at the limit and does
      // not grow to the length of the line.
      if (token->string.size() >= kMaxScriptStringUnits)
        return Fail(token->column, "string longer than " + std::to_string(kMaxScriptStringUnits) + " characters");
      if (c == '\\') {
        if (*i + 1 >= line.size()) return Fail(column, "expected an escape after '\\'");
        const char e = line[*i + 1];
        if (e == '\\' || e == '"') {
          token->string.push_back(static_cast<char16_t>(e));
          *i += 2;
        } else if (e == 'n') {
          token->string.push_back(u'\n');
          *i += 2;
        } else if (e == 't') {
          token->string.push_back(u'\t');
          *i += 2;
        } else if (e == 'u') {
          char32_t value = 0;
          for (int k = 0; k < 4; ++k) {
            const int digit = *i + 2 + k < line.size() ? HexDigit(line[*i + 2 + k]) : -1;
            if (digit < 0) return Fail(column, "expected four hexadecimal digits after '\\u'");
            value = value * 16 + static_cast<char32_t>(digit);
          }
          // Raw control bytes are refused above, so with this check no string handed on contains a
          // U+0000.
          if (value == 0) return Fail(column, "expected a character other than U+0000");
          token->string.push_back(static_cast<char16_t>(value));
          *i += 6;
        } else {
          return Fail(column, "expected one of the escapes \\\\ \\\" \\n \\t \\uXXXX");
        }
        continue;
      }
      char32_t code = 0;
      if (!DecodeUtf8(line, i, &code)) return Fail(column, "invalid UTF-8");
      AppendUtf16(code, &token->string);
    }
    // Needed besides the check in the loop because one character can add two units: at 4095 units
    // the loop lets it in, and the string ends with 4097.
    if (token->string.size() > kMaxScriptStringUnits)
      return Fail(token->column, "string longer than " + std::to_string(kMaxScriptStringUnits) + " characters");
    // A carriage return is let through here. If it is not the line's last byte, Tokenize refuses
    // it on its next step.
    if (*i < line.size() && line[*i] != ' ' && line[*i] != '\t' && line[*i] != '\r')
      return Fail(static_cast<int>(*i) + 1, "expected a space after the string");
    token->text = line.substr(start, *i - start);
    token->quoted = true;
    return true;
  }

  // ---- Tokens ----------------------------------------------------------

  bool AtEnd() const { return m_next >= m_tokens.size(); }
  // The place to blame for the next token, or the end of the line when no token is left. Callers
  // save it before reading, since reading moves the cursor on.
  int Column() const { return AtEnd() ? m_lineEnd : m_tokens[m_next].column; }

  // Takes the next bare word and advances the cursor. At the end of the line or before a quoted
  // string it fails and leaves the cursor where it was.
  bool Word(std::string_view* word, const std::string& expected) {
    if (AtEnd() || m_tokens[m_next].quoted) return Fail(Column(), "expected " + expected);
    *word = m_tokens[m_next++].text;
    return true;
  }

  // Reads a word and maps it through a table, blaming the word's own column when the table lacks
  // it.
  template <size_t N>
  bool Named(const NamedValue (&table)[N], int* value, const std::string& expected) {
    const int column = Column();
    std::string_view word;
    if (!Word(&word, expected)) return false;
    const NamedValue* entry = Find(table, word);
    if (!entry) return Fail(column, "expected " + expected);
    *value = entry->value;
    return true;
  }

  // The counterpart of Word for quoted strings. An empty string is accepted, so a caller that
  // needs characters has to check for itself.
  bool String(std::u16string* text, const std::string& expected) {
    if (AtEnd() || !m_tokens[m_next].quoted) return Fail(Column(), "expected " + expected);
    *text = m_tokens[m_next++].string;
    return true;
  }

  bool Number(std::string_view text, double* value) const {
    if (text.empty() || text[0] == '+') return false;
    const char* end = text.data() + text.size();
    // Fixed format takes no exponent: "1e3" stops at the 'e', and the test that parsing reached
    // the end refuses it. from_chars ignores the locale, so the decimal sign is the point
    // everywhere.
    const auto result = std::from_chars(text.data(), end, *value, std::chars_format::fixed);
    // from_chars accepts "inf" and "nan", so finiteness is tested too. The magnitude limit itself
    // is allowed, with either sign.
    return result.ec == std::errc() && result.ptr == end && std::isfinite(*value) &&
           std::fabs(*value) <= kMaxScriptNumber;
  }

  // For values without a unit, such as degrees and weights: "45px" fails because the suffix is not
  // part of a number.
  bool PlainNumber(double* value, const std::string& expected) {
    const int column = Column();
    std::string_view word;
    if (!Word(&word, expected) || !Number(word, value)) return Fail(column, "expected " + expected);
    return true;
  }

  bool Length(ScriptLength* length, const std::string& expected) {
    const int column = Column();
    std::string_view word;
    if (!Word(&word, expected)) return false;
    // A suffix overrides the default in force at this line. After "units mm", "3" is 3 millimetres
    // and "3px" is still 3 pixels.
    length->unit = m_unit;
    // The length test leaves at least one character for the number. A bare "mm" is kept whole and
    // then fails as a number.
    if (word.size() > 2 && word.substr(word.size() - 2) == "mm") {
      length->unit = ScriptUnit::kMillimetre;
      word.remove_suffix(2);
    } else if (word.size() > 2 && word.substr(word.size() - 2) == "px") {
      length->unit = ScriptUnit::kPixel;
      word.remove_suffix(2);
    }
    if (!Number(word, &length->value)) return Fail(column, "expected " + expected);
    return true;
  }

  bool Color(COLORREF* color) {
    const int column = Column();
    std::string_view word;
    if (!Word(&word, "a colour #RRGGBB")) return false;
    if (word.size() != 7 || word[0] != '#') return Fail(column, "expected a colour #RRGGBB");
    int channels[3];
    for (int k = 0; k < 3; ++k) {
      // Channel k takes the digits at 1 + 2k and 2 + 2k. RGB puts red in the low byte, so #FF8000
      // becomes 0x000080FF.
      const int high = HexDigit(word[1 + 2 * k]), low = HexDigit(word[2 + 2 * k]);
      if (high < 0 || low < 0) return Fail(column, "expected a colour #RRGGBB");
      channels[k] = high * 16 + low;
    }
    *color = RGB(channels[0], channels[1], channels[2]);
    return true;
  }

  // The rest of the line as x, y pairs: at least `least` points and, for
  // Bezier figures, 1 + 3n.
  bool Points(PlotScriptCommand* command, size_t least, bool bezier) {
    const int column = Column();
    while (!AtEnd()) {
      // Tested before each value, so the message points at the first value beyond the limit.
      if (command->lengths.size() >= 2 * kMaxCommandPoints)
        return Fail(Column(), "more than " + std::to_string(kMaxCommandPoints) + " points");
      ScriptLength length;
      if (!Length(&length, command->lengths.size() % 2 ? "a y coordinate" : "an x coordinate")) return false;
      command->lengths.push_back(length);
    }
    if (command->lengths.size() % 2) return Fail(m_lineEnd, "expected a y coordinate");
    const size_t points = command->lengths.size() / 2;
    if (points < least)
      return Fail(points ? m_lineEnd : column, "expected at least " + std::to_string(least) + " points");
    // Each curve after the start adds two control points and an end point, so 4, 7 or 10 points
    // pass and 5 do not.
    if (bezier && points % 3 != 1) return Fail(m_lineEnd, "expected 1 + 3n points (a start and 3 for each curve)");
    return true;
  }

  // Stores the four values in the order written. They are not sorted or compared, so the right x
  // may be less than the left.
  bool Corners(PlotScriptCommand* command) {
    for (const char* name : {"the left x", "the top y", "the right x", "the bottom y"}) {
      ScriptLength length;
      if (!Length(&length, std::string(name) + " of the rectangle")) return false;
      command->lengths.push_back(length);
    }
    return true;
  }

  // Command runs this after every handler, so a handler need not look for leftover words itself.
  bool End() {
    if (!AtEnd()) return Fail(Column(), "expected the end of the line");
    return true;
  }

  // ---- Structure ---------------------------------------------------------

  bool InPage(int column, std::string_view keyword) {
    if (!m_inPage) return Fail(column, "expected page before " + std::string(keyword));
    return true;
  }

  // Runs one command line. The command is stored only after the whole line has been accepted, so a
  // failed line leaves no partial entry.
  bool Command() {
    const int column = Column();
    std::string_view keyword;
    if (!Word(&keyword, "a command")) return false;
    PlotScriptCommand c;
    c.line = m_line;
    c.column = column;
    if (!Body(keyword, column, &c) || !End()) return false;
    // A units line changes only the parser's default unit and leaves nothing to play.
    if (keyword != "units") m_script.commands.push_back(std::move(c));
    return true;
  }

  // Chooses the handler by keyword and keeps the structure flags. The order of the tests matters:
  // units and the document and page keywords have their own rules and come first, and what follows
  // needs an open page.
  bool Body(std::string_view keyword, int column, PlotScriptCommand* c) {
    using K = ScriptCommandKind;
    // Accepted anywhere, also before the first document, and in force until the next units line.
    if (keyword == "units") {
      int unit = 0;
      if (!Named(kUnits, &unit, "mm or px")) return false;
      m_unit = unit ? ScriptUnit::kMillimetre : ScriptUnit::kPixel;
      return true;
    }
    if (keyword == "document") {
      // Documents cannot nest, but a script may hold several, one after another.
      if (m_inDocument) return Fail(column, "expected enddocument before another document");
      c->kind = K::kStartDoc;
      m_inDocument = true;
      return String(&c->text, "the document name as a quoted string");
    }
    if (keyword == "enddocument") {
      if (!m_inDocument) return Fail(column, "expected document before enddocument");
      if (m_inPage) return Fail(column, "expected endpage before enddocument");
      c->kind = K::kEndDoc;
      m_inDocument = false;
      return true;
    }
    if (keyword == "page") {
      if (!m_inDocument) return Fail(column, "expected document before page");
      if (m_inPage) return Fail(column, "expected endpage before another page");
      c->kind = K::kStartPage;
      m_inPage = true;
      return true;
    }
    if (keyword == "endpage") {
      if (!m_inPage) return Fail(column, "expected page before endpage");
      if (m_inPath) return Fail(column, "expected endpath before endpage");
      c->kind = K::kEndPage;
      m_inPage = false;
      return true;
    }
    // Separates unknown words from page commands, so a misspelt keyword outside a page is reported
    // as no command and not as a missing page. The end of this method relies on it too, since the
    // last branch takes whatever keyword is left as an image.
    if (!Find(kKeywords, keyword)) return Fail(column, "expected a command");
    if (!InPage(column, keyword)) return false;
    if (keyword == "pen") return Pen(c);
    if (keyword == "brush") return Brush(c);
    if (keyword == "fillmode") {
      c->kind = K::kFillMode;
      return Named(kFillModes, &c->value, "alternate or winding");
    }
    if (keyword == "rop2") {
      c->kind = K::kRop2;
      return Named(kRop2s, &c->value, "a raster operation (copypen, xorpen, notxorpen, ...)");
    }
    if (keyword == "polyline") {
      c->kind = K::kPolyline;
      return Points(c, 2, false);
    }
    if (keyword == "polygon") {
      c->kind = K::kPolygon;
      return Points(c, 3, false);
    }
    if (keyword == "bezier") {
      c->kind = K::kPolyBezier;
      return Points(c, 4, true);
    }
    if (keyword == "rectangle" || keyword == "ellipse") {
      c->kind = keyword == "rectangle" ? K::kRectangle : K::kEllipse;
      return Corners(c);
    }
    if (keyword == "beginpath") {
      if (m_inPath) return Fail(column, "expected endpath before another beginpath");
      m_inPath = true;
      c->kind = K::kBeginPath;
      return true;
    }
    if (keyword == "endpath") {
      if (!m_inPath) return Fail(column, "expected beginpath before endpath");
      m_inPath = false;
      c->kind = K::kEndPath;
      return true;
    }
    // The keywords handled above, from pen to ellipse, have returned by now and may stand in an
    // open path. What gets here, from fillpath to the image commands, has to wait for endpath.
    if (m_inPath && keyword != "pen" && keyword != "brush")
      if (keyword != "polyline" && keyword != "polygon" && keyword != "bezier")
        return Fail(column, "expected endpath before " + std::string(keyword));
    if (keyword == "fillpath" || keyword == "strokefillpath") {
      c->kind = keyword == "fillpath" ? K::kFillPath : K::kStrokeAndFillPath;
      return true;
    }
    if (keyword == "region") return Region(c);
    if (keyword == "clip") {
      if (!AtEnd()) {
        std::string_view word;
        if (!Word(&word, "none or the end of the line") || word != "none")
          return Fail(m_tokens[m_next - 1].column, "expected none or the end of the line");
        // Region lines must be used by a plain clip. Dropping them silently through "clip none" is
        // refused.
        if (m_regions) return Fail(column, "expected clip without none after region lines");
        c->kind = K::kClipNone;
        return true;
      }
      if (!m_regions) return Fail(column, "expected region lines before clip");
      // Starts a new chain, so the next plain clip needs region lines of its own.
      m_regions = 0;
      c->kind = K::kClip;
      return true;
    }
    if (keyword == "font") return Font(c);
    if (keyword == "text") return Text(c);
    // Relies on the keyword check above: a keyword added to kKeywords without a branch of its own
    // would be read here as an image.
    c->kind = keyword == "stretchdib" ? K::kStretchDib : keyword == "drawdib" ? K::kDrawDib : K::kImage;
    std::u16string path;
    if (!String(&path, "the file name as a quoted string")) return false;
    c->path = Utf8(path);
    return Corners(c);
  }

  // Turns a file name back into UTF-8, since strings are held as UTF-16.
  static std::string Utf8(const std::u16string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
      char32_t c = text[i];
      // Joins a surrogate pair and steps over its second half. 0xD83D and 0xDE00 give 0x1F600,
      // written as F0 9F 98 80.
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
        c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
      if (c < 0x80) {
        out.push_back(static_cast<char>(c));
      } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
      } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
      } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
      }
    }
    return out;
  }

  // Colour and width are required and come first. The style, cap and join words may follow in any
  // order, each at most once.
  bool Pen(PlotScriptCommand* c) {
    c->kind = ScriptCommandKind::kPen;
    ScriptLength width;
    if (!Color(&c->color) || !Length(&width, "the pen width")) return false;
    // Zero is accepted. The cursor is already past the width, so its column is that of the token
    // before.
    if (width.value < 0) return Fail(m_tokens[m_next - 1].column, "expected a width of 0 or more");
    c->lengths.push_back(width);
    int style = PS_SOLID, cap = PS_ENDCAP_ROUND, join = PS_JOIN_ROUND;
    bool haveStyle = false, haveCap = false, haveJoin = false;
    const std::string expected = "a line style, end cap or join (solid, dash, ..., round, square, flat, bevel, miter)";
    while (!AtEnd()) {
      const int column = Column();
      std::string_view word;
      if (!Word(&word, expected)) return false;
      const NamedValue* entry = nullptr;
      // "round" is both a cap and a join. It is taken as the cap until a cap has been given, and
      // then as the join: "square round" sets a square cap and a round join.
      if (!haveStyle && (entry = Find(kPenStyles, word))) {
        style = entry->value;
        haveStyle = true;
      } else if (!haveCap && (entry = Find(kPenCaps, word))) {
        cap = entry->value;
        haveCap = true;
      } else if (!haveJoin && (entry = Find(kPenJoins, word))) {
        join = entry->value;
        haveJoin = true;
      } else {
        return Fail(column, haveStyle && haveCap && haveJoin ? "expected the end of the line" : "expected " + expected);
      }
    }
    // The four parts use separate bits and can be combined with OR. Dash, flat and miter give
    // 0x10000 | 0x1 | 0x200 | 0x2000 = 0x12201.
    c->style = static_cast<DWORD>(PS_GEOMETRIC | style | cap | join);
    return true;
  }

  // The first word decides what follows: solid takes a colour, hatch a pattern and a colour, null
  // nothing.
  bool Brush(PlotScriptCommand* c) {
    c->kind = ScriptCommandKind::kBrush;
    const int column = Column();
    std::string_view word;
    if (!Word(&word, "solid, hatch or null")) return false;
    if (word == "solid") {
      c->style = BS_SOLID;
      return Color(&c->color);
    }
    if (word == "hatch") {
      int hatch = 0;
      if (!Named(kHatches, &hatch, "a hatch (horizontal, vertical, fdiagonal, bdiagonal, cross, diagcross)"))
        return false;
      c->style = BS_HATCHED;
      c->hatch = static_cast<ULONG>(hatch);
      return Color(&c->color);
    }
    if (word == "null") {
      c->style = BS_NULL;
      return true;
    }
    return Fail(column, "expected solid, hatch or null");
  }

  bool Region(PlotScriptCommand* c) {
    c->kind = ScriptCommandKind::kRegion;
    // The mode may be left out, and 5 is "and" in kRegionModes, so a plain "region rect"
    // intersects.
    c->value = 5;
    const int column = Column();
    std::string_view word;
    if (!Word(&word, "a combine mode (copy, diff, or, xor, and), rect or polygon")) return false;
    // With a mode present, `word` is read again and holds the shape; without one, the word already
    // read is the shape.
    if (const NamedValue* mode = Find(kRegionModes, word)) {
      c->value = mode->value;
      if (!Word(&word, "rect or polygon")) return false;
    }
    if (m_regions >= kMaxCommandPoints)
      return Fail(column, "more than " + std::to_string(kMaxCommandPoints) + " regions");
    ++m_regions;
    if (word == "rect") {
      c->rectangle = true;
      return Corners(c);
    }
    if (word == "polygon") return Points(c, 3, false);
    return Fail(m_tokens[m_next - 1].column, "expected rect or polygon");
  }

  bool Font(PlotScriptCommand* c) {
    c->kind = ScriptCommandKind::kFont;
    const int faceColumn = Column();
    if (!String(&c->text, "the font face as a quoted string")) return false;
    // LF_FACESIZE counts the terminating null, so with its value of 32 a face has at most 31
    // UTF-16 units.
    if (c->text.empty() || c->text.size() >= LF_FACESIZE)
      return Fail(faceColumn, "expected a face name of 1 to " + std::to_string(LF_FACESIZE - 1) + " characters");
    ScriptLength height;
    if (!Length(&height, "the font height")) return false;
    if (height.value <= 0) return Fail(m_tokens[m_next - 1].column, "expected a height above 0");
    c->lengths.push_back(height);
    c->value = FW_NORMAL;
    // The options may come in any order, and when one is repeated the last value stands.
    while (!AtEnd()) {
      const int column = Column();
      std::string_view word;
      if (!Word(&word, "escapement, weight or italic")) return false;
      if (word == "escapement") {
        double degrees = 0;
        if (!PlainNumber(&degrees, "the escapement in degrees")) return false;
        if (std::fabs(degrees) > 3600) return Fail(m_tokens[m_next - 1].column, "expected -3600 to 3600 degrees");
        // Degrees become whole tenths, rounded to the nearest: -7.5 gives -75 and 12.34 gives 123.
        c->escapement = static_cast<int>(std::lround(degrees * 10));
      } else if (word == "weight") {
        double weight = 0;
        if (!PlainNumber(&weight, "a weight of 0 to 1000") || weight < 0 || weight > 1000 ||
            weight != std::floor(weight))
          return Fail(m_tokens[m_next - 1].column, "expected a weight of 0 to 1000");
        c->value = static_cast<int>(weight);
      } else if (word == "italic") {
        c->italic = true;
      } else {
        return Fail(column, "expected escapement, weight or italic");
      }
    }
    // Not reset by endpage or enddocument, so one font line satisfies the check in Text for the
    // rest of the script.
    m_haveFont = true;
    return true;
  }

  bool Text(PlotScriptCommand* c) {
    c->kind = ScriptCommandKind::kText;
    if (!m_haveFont) return Fail(c->column, "expected a font line before text");
    ScriptLength x, y;
    if (!Length(&x, "the x of the text") || !Length(&y, "the y of the text")) return false;
    c->lengths = {x, y};
    if (!String(&c->text, "the text as a quoted string")) return false;
    if (AtEnd()) return true;
    const int column = Column();
    std::string_view word;
    if (!Word(&word, "spacing or the end of the line") || word != "spacing")
      return Fail(column, "expected spacing or the end of the line");
    // Set as soon as the word is seen, so an empty text with an empty spacing list still differs
    // from a text without spacing.
    c->spaced = true;
    while (!AtEnd()) {
      // The count is in UTF-16 units, so a character outside the BMP takes two values. A surplus
      // value is reported at its own column, and missing ones at the end of the line below.
      if (c->spacing.size() >= c->text.size()) return Fail(Column(), "expected one spacing value a character");
      ScriptLength advance;
      if (!Length(&advance, "a spacing value")) return false;
      c->spacing.push_back(advance);
    }
    if (c->spacing.size() != c->text.size()) return Fail(m_lineEnd, "expected one spacing value a character");
    return true;
  }

  static constexpr NamedValue kUnits[] = {{"px", 0}, {"mm", 1}};
  // Only the names count here; the zeros are not read. The units, document and page keywords are
  // left out because Body handles them before it looks here.
  static constexpr NamedValue kKeywords[] = {
      {"pen", 0},     {"brush", 0},    {"fillmode", 0},       {"rop2", 0},    {"polyline", 0},
      {"polygon", 0}, {"bezier", 0},   {"rectangle", 0},      {"ellipse", 0}, {"beginpath", 0},
      {"endpath", 0}, {"fillpath", 0}, {"strokefillpath", 0}, {"region", 0},  {"clip", 0},
      {"font", 0},    {"text", 0},     {"stretchdib", 0},     {"drawdib", 0}, {"image", 0}};

  std::string* m_error;
  PlotScriptFile m_script;
  std::vector<Token> m_tokens;
  // Index of the next unread token, reset for each line. After a successful read, m_next - 1 is
  // the token just taken.
  size_t m_next = 0;
  int m_line = 0;
  int m_lineEnd = 1;
  ScriptUnit m_unit = ScriptUnit::kPixel;
  bool m_inDocument = false;
  bool m_inPage = false;
  bool m_inPath = false;
  bool m_haveFont = false;
  // Region lines since the last plain clip. It must be 0 at the end of the file.
  size_t m_regions = 0;
};

}  // namespace

std::optional<PlotScriptFile> ParsePlotScript(std::string_view text, const std::string& fileName, std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  // Cleared at the start, so after a success the message is empty even if the caller's string was
  // not.
  error->clear();
  if (text.size() > kMaxScriptBytes) {
    *error = fileName + ": larger than " + std::to_string(kMaxScriptBytes) + " bytes";
    return std::nullopt;
  }
  Parser parser(fileName, error);
  int number = 0;
  size_t start = 0;
  // A newline at the very end does not start another line: "page\n" is one line. Empty text gives
  // a script with no commands, which is a success.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (!parser.Line(text.substr(start, end - start), ++number)) return std::nullopt;
    start = end + 1;
  }
  if (!parser.Finish(number)) return std::nullopt;
  return parser.Take();
}

std::optional<PlotScriptFile> ReadPlotScript(const std::string& path, std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    *error = path + ": cannot be opened";
    return std::nullopt;
  }
  std::string text;
  char buffer[65536];
  // The last read usually fails because the file ends inside the buffer, but the bytes it got
  // still count, hence the test of gcount.
  while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(file.gcount()));
    // Tested after each block, so a huge file is given up at most one buffer past the limit and is
    // not read whole.
    if (text.size() > kMaxScriptBytes) {
      *error = path + ": larger than " + std::to_string(kMaxScriptBytes) + " bytes";
      return std::nullopt;
    }
  }
  // The loop ends the same way at the end of the file and on a read error. Only this test keeps a
  // partly read script from being parsed as if it were complete.
  if (file.bad()) {
    *error = path + ": cannot be read";
    return std::nullopt;
  }
  return ParsePlotScript(text, path, error);
}
