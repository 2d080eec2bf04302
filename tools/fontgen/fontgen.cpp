// fontgen: writes rasterlab's font tables (a C++ source) from Debian's font packages.
//
//   fontgen OUT.cpp PSF8 PSF14 PSF16 LATIN.jhf CYRILLIC.jhf CYRILLIC_ALPHABETICAL.jhf
//
// Bitmap fonts: the three FullCyrSlav-VGA console fonts (console-setup-linux), PSF1 or PSF2,
// gzip-compressed; each code page 866 code's glyph is found through the font's Unicode table.
//
// Stroked font: ASCII 32-126 from a single-stroke Hershey font (futural.jhf). Russian letters
// from cyrillic.jhf, whose glyphs sit on ASCII positions in a transliterating order (A is А, B is
// Б, C is Э, ...). That order was read off the glyph drawings and is checked here against the
// file itself: cyrilc_1.jhf holds the first 26 letters of the alphabet (А-Щ, а-щ) in alphabetical
// order on A-Z and a-z, and the same glyphs (identical stroke data) must turn up at the claimed
// positions of cyrillic.jhf for all of them but Й (cyrillic.jhf's Й has no breve; it is taken from
// cyrilc_1.jhf). When the check fails the Cyrillic letters fall back to the scaled 8 x 8 bitmap
// glyphs, with a warning. Ё and ё are Е and е with two dots (the font's full stop) above. Every
// other code (the symbols 1-31 and 127, box drawing, Є Ї Ў, ° √ № ...) has no stroked glyph and
// is drawn from the 8 x 8 bitmap font.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "text/cp866.h"

namespace {

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "fontgen: error: %s\n", message.c_str());
  std::exit(1);
}

std::vector<unsigned char> read_gzip(const std::string& path) {
  gzFile f = gzopen(path.c_str(), "rb");
  if (!f) fail("cannot open font file " + path + " (is the Debian package console-setup-linux installed?)");
  std::vector<unsigned char> data;
  unsigned char buffer[65536];
  int n = 0;
  while ((n = gzread(f, buffer, sizeof buffer)) > 0) data.insert(data.end(), buffer, buffer + n);
  const bool bad = n < 0;
  gzclose(f);
  if (bad || data.empty()) fail("cannot read (gunzip) font file " + path);
  return data;
}

std::uint32_t le32(const std::vector<unsigned char>& d, std::size_t at) {
  return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

// A console font: glyph rows (8 pixels wide) and which glyph shows each Unicode character.
struct BitmapFont {
  int height = 0;
  std::vector<std::vector<unsigned char>> glyphs;
  std::map<char32_t, int> glyph_of;
};

BitmapFont read_psf(const std::string& path) {
  const std::vector<unsigned char> d = read_gzip(path);
  BitmapFont font;
  std::size_t count = 0, bytes_per_glyph = 0, offset = 0;
  bool has_table = false, psf2 = false;
  if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {  // PSF1
    const int mode = d[2];
    count = (mode & 1) ? 512 : 256;
    has_table = (mode & 6) != 0;
    font.height = d[3];
    bytes_per_glyph = d[3];
    offset = 4;
  } else if (d.size() >= 32 && d[0] == 0x72 && d[1] == 0xb5 && d[2] == 0x4a && d[3] == 0x86) {  // PSF2
    psf2 = true;
    offset = le32(d, 8);
    has_table = (le32(d, 12) & 1) != 0;
    count = le32(d, 16);
    bytes_per_glyph = le32(d, 20);
    font.height = static_cast<int>(le32(d, 24));
    const std::uint32_t width = le32(d, 28);
    if (width != 8 || bytes_per_glyph != static_cast<std::size_t>(font.height))
      fail(path + ": glyphs are " + std::to_string(width) + " pixels wide, 8 wanted");
  } else {
    fail(path + ": not a PSF font");
  }
  if (offset + count * bytes_per_glyph > d.size()) fail(path + ": truncated glyph data");
  for (std::size_t g = 0; g < count; ++g) {
    const auto* p = d.data() + offset + g * bytes_per_glyph;
    font.glyphs.emplace_back(p, p + bytes_per_glyph);
  }
  if (!has_table) fail(path + ": the font has no Unicode table");
  std::size_t at = offset + count * bytes_per_glyph;
  for (std::size_t g = 0; g < count && at < d.size(); ++g) {
    bool in_sequence = false;  // after the sequence mark only multi-character sequences follow
    while (at < d.size()) {
      if (!psf2) {
        if (at + 1 >= d.size()) fail(path + ": truncated Unicode table");
        const unsigned u = d[at] | (d[at + 1] << 8);
        at += 2;
        if (u == 0xFFFF) break;
        if (u == 0xFFFE) in_sequence = true;
        else if (!in_sequence) font.glyph_of.emplace(u, static_cast<int>(g));
      } else {
        const unsigned char b = d[at];
        if (b == 0xFF) {
          ++at;
          break;
        }
        if (b == 0xFE) {
          in_sequence = true;
          ++at;
          continue;
        }
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        char32_t u = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        ++at;
        for (; extra > 0 && at < d.size(); --extra) u = (u << 6) | (d[at++] & 0x3F);
        if (!in_sequence) font.glyph_of.emplace(u, static_cast<int>(g));
      }
    }
  }
  return font;
}

// Builds the box-drawing glyphs that mix single and double lines (╢ ╖ ╕ ╜ ╤ ╥ ╓ ╫) from the
// font's own │ ║ ─ ═, for fonts that lack them (FullCyrSlav-VGA14 does): the same line rows and
// columns, joined as the VGA fonts join them. Returns false for other characters.
bool compose_box(const BitmapFont& font, char32_t u, std::vector<unsigned char>& out) {
  auto rows_of = [&](char32_t c) -> const std::vector<unsigned char>* {
    const auto it = font.glyph_of.find(c);
    return it == font.glyph_of.end() ? nullptr : &font.glyphs[it->second];
  };
  const auto* v1g = rows_of(0x2502);
  const auto* v2g = rows_of(0x2551);
  const auto* h1g = rows_of(0x2500);
  const auto* h2g = rows_of(0x2550);
  if (!v1g || !v2g || !h1g || !h2g) return false;
  const int h = font.height;
  int h1 = -1, h2a = -1, h2b = -1;  // the single line's row; the double line's rows
  for (int r = 0; r < h; ++r) {
    if ((*h1g)[r] && h1 < 0) h1 = r;
    if ((*h2g)[r]) (h2a < 0 ? h2a : h2b) = r;
  }
  const unsigned v1 = (*v1g)[h / 2], v2 = (*v2g)[h / 2];
  if (h1 < 0 || h2a < 0 || h2b < 0 || !v1 || !v2) return false;
  auto lowest_bit_col = [](unsigned bits) {  // rightmost set column, 0 = leftmost
    int c = 7;
    while (c > 0 && !(bits & (0x80u >> c))) --c;
    return c;
  };
  auto highest_bit_col = [](unsigned bits) {  // leftmost set column
    int c = 0;
    while (c < 7 && !(bits & (0x80u >> c))) ++c;
    return c;
  };
  auto ones_from_left_to = [](int col) { return static_cast<unsigned>((0xFF00u >> (col + 1)) & 0xFF); };
  auto ones_from_to_right = [](int col) { return static_cast<unsigned>(0xFFu >> col); };
  out.assign(h, 0);
  for (int r = 0; r < h; ++r) {
    unsigned bits = 0;
    switch (u) {
      case 0x2562:  // ╢ double vertical, single arm left
        bits = r == h1 ? (ones_from_left_to(highest_bit_col(v2)) | v2) : v2;
        break;
      case 0x2556:  // ╖ double down, single left
        bits = r == h1 ? ones_from_left_to(lowest_bit_col(v2)) : r > h1 ? v2 : 0;
        break;
      case 0x2555:  // ╕ single down, double left
        bits = (r == h2a || r == h2b) ? ones_from_left_to(lowest_bit_col(v1)) : r > h2a ? v1 : 0;
        break;
      case 0x255C:  // ╜ double up, single left
        bits = r == h1 ? ones_from_left_to(lowest_bit_col(v2)) : r < h1 ? v2 : 0;
        break;
      case 0x2564:  // ╤ double horizontal, single down
        bits = (r == h2a || r == h2b) ? 0xFF : r > h2b ? v1 : 0;
        break;
      case 0x2565:  // ╥ single horizontal, double down
        bits = r == h1 ? 0xFF : r > h1 ? v2 : 0;
        break;
      case 0x2553:  // ╓ double down, single right
        bits = r == h1 ? ones_from_to_right(highest_bit_col(v2)) : r > h1 ? v2 : 0;
        break;
      case 0x256B:  // ╫ double vertical, single horizontal
        bits = r == h1 ? 0xFF : v2;
        break;
      default:
        return false;
    }
    out[r] = static_cast<unsigned char>(bits);
  }
  return true;
}

// The 256 glyphs of code page 866, each `height` rows.
std::vector<std::vector<unsigned char>> cp866_glyphs(const std::string& path, int height) {
  const BitmapFont font = read_psf(path);
  if (font.height != height)
    fail(path + ": glyphs are " + std::to_string(font.height) + " rows high, " + std::to_string(height) + " wanted");
  std::vector<std::vector<unsigned char>> out(256, std::vector<unsigned char>(height, 0));
  std::string missing, composed;
  for (int code = 1; code < 256; ++code) {
    const char32_t u = rasterlab::text::cp866_to_unicode(static_cast<std::uint8_t>(code));
    auto it = font.glyph_of.find(u);
    // Fonts differ on which triangles code 16 and 17 are: ► ◄ (the usual mapping) or ▶ ◀.
    if (it == font.glyph_of.end() && u == 0x25BA) it = font.glyph_of.find(0x25B6);
    if (it == font.glyph_of.end() && u == 0x25C4) it = font.glyph_of.find(0x25C0);
    if (it == font.glyph_of.end() && compose_box(font, u, out[code])) {
      composed += " " + std::to_string(code);
      continue;
    }
    if (it == font.glyph_of.end()) {
      char buf[32];
      std::snprintf(buf, sizeof buf, " %d (U+%04X)", code, static_cast<unsigned>(u));
      missing += buf;
      continue;
    }
    out[code] = font.glyphs[it->second];
  }
  if (!missing.empty()) fail(path + ": no glyph for code page 866 codes" + missing);
  if (!composed.empty())
    std::printf("fontgen: %s lacks codes%s; composed them from its box-drawing lines\n", path.c_str(),
                composed.c_str());
  return out;  // code 0 stays blank
}

// A Hershey glyph: left and right of its advance, points with pen-ups, in Hershey units.
struct Stroked {
  int left = 0, right = 0;
  std::vector<std::pair<int, int>> points;  // x == kPenUp: pen up
};
constexpr int kPenUp = -128;

// Reads a .jhf file: per glyph a 5-column number, a 3-column count of coordinate pairs (the first
// pair is left and right), then the pairs, letters offset from 'R'; " R" lifts the pen. A glyph
// may continue on following lines.
std::vector<Stroked> read_jhf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("cannot open Hershey font " + path + " (is the Debian package hershey-fonts-data installed?)");
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  std::vector<Stroked> glyphs;
  std::size_t i = 0;
  auto next_char = [&]() -> char {
    while (i < text.size() && (text[i] == '\n' || text[i] == '\r')) ++i;
    if (i >= text.size()) fail(path + ": truncated glyph " + std::to_string(glyphs.size()));
    return text[i++];
  };
  while (true) {
    while (i < text.size() && (text[i] == '\n' || text[i] == '\r')) ++i;
    if (i >= text.size()) break;
    std::string number, count;
    for (int k = 0; k < 5; ++k) number += next_char();
    for (int k = 0; k < 3; ++k) count += next_char();
    const int pairs = std::atoi(count.c_str());
    if (pairs < 1) fail(path + ": bad vertex count in glyph " + std::to_string(glyphs.size()));
    Stroked g;
    for (int k = 0; k < pairs; ++k) {
      const char a = next_char();
      const char b = next_char();
      if (k == 0) {
        g.left = a - 'R';
        g.right = b - 'R';
      } else if (a == ' ' && b == 'R') {
        g.points.emplace_back(kPenUp, 0);
      } else {
        g.points.emplace_back(a - 'R', b - 'R');
      }
    }
    glyphs.push_back(std::move(g));
  }
  return glyphs;
}

const Stroked& glyph_at(const std::vector<Stroked>& font, int ascii, const std::string& name) {
  const std::size_t index = static_cast<std::size_t>(ascii - 32);
  if (index >= font.size()) fail(name + ": has no glyph for position " + std::to_string(ascii));
  return font[index];
}

bool same(const Stroked& a, const Stroked& b) {
  return a.left == b.left && a.right == b.right && a.points == b.points;
}

Stroked with_dots(Stroked g, const Stroked& dot, int dy) {
  // Two copies of the full stop, centred left and right of the glyph's middle, dy units up.
  int x0 = 127, x1 = -127, y0 = 127;
  for (auto [x, y] : dot.points)
    if (x != kPenUp) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y);
  const int cx = (x0 + x1) / 2, mid = (g.left + g.right) / 2;
  for (int side : {-1, 1}) {
    g.points.emplace_back(kPenUp, 0);
    for (auto [x, y] : dot.points)
      g.points.emplace_back(x == kPenUp ? kPenUp : x - cx + mid + side * 3, x == kPenUp ? 0 : y - y0 - dy);
  }
  return g;
}

// The stroked glyph of each code page 866 code; unset entries (no points, zero advance) mean
// "draw the bitmap glyph".
struct StrokeFont {
  std::vector<Stroked> glyphs = std::vector<Stroked>(256);
  std::vector<bool> stroked = std::vector<bool>(256, false);
};

StrokeFont build_stroke_font(const std::string& latin_path, const std::string& cyr_path,
                             const std::string& cyr_alpha_path) {
  StrokeFont out;
  const auto latin = read_jhf(latin_path);
  for (int c = 32; c <= 126; ++c) {
    out.glyphs[c] = glyph_at(latin, c, latin_path);
    out.stroked[c] = true;
  }

  const auto cyr = read_jhf(cyr_path);
  const auto alpha = read_jhf(cyr_alpha_path);
  // cyrillic.jhf: the position of each letter of А-Я (capitals, small letters), as read off the
  // glyph drawings. Its capital Й draws И, without a breve, so that one comes from cyrilc_1.jhf.
  // А Б В Г Д Е Ж З И Й К Л М Н О П Р С Т У Ф Х Ц Ч Ш Щ Ъ Ы Ь Э Ю Я
  const int up[32] = {'A', 'B', 'V', 'G', 'D', '[', 'H', 'Z', 'I', -1,  'K', 'L', 'M', 'N', 'O', 'P',
                      'R', 'S', 'T', 'Y', 'F', 'X', '`', 'J', 'Q', 'W', ']', '$', '_', 'C', 'U', '^'};
  const int lo[32] = {'a', 'b', 'v', 'g', 'd', '{', 'h', 'z', 'i', 'e', 'k', 'l', 'm', 'n', 'o', 'p',
                      'r', 's', 't', 'y', 'f', 'x', '%', 'j', 'q', 'w', '|', '&', '~', 'c', 'u', '}'};
  std::string mismatches;
  for (int k = 0; k < 26; ++k) {
    if (up[k] >= 0 && !same(glyph_at(cyr, up[k], cyr_path), glyph_at(alpha, 'A' + k, cyr_alpha_path)))
      mismatches += " " + std::to_string(k) + "U";
    if (!same(glyph_at(cyr, lo[k], cyr_path), glyph_at(alpha, 'a' + k, cyr_alpha_path)))
      mismatches += " " + std::to_string(k) + "L";
  }
  if (!mismatches.empty()) {
    std::fprintf(stderr,
                 "fontgen: warning: %s does not hold the letters of %s where expected (letters%s); "
                 "Cyrillic letters of the small font are drawn from the 8 x 8 bitmap font\n",
                 cyr_path.c_str(), cyr_alpha_path.c_str(), mismatches.c_str());
    return out;
  }
  for (int k = 0; k < 32; ++k) {
    const int cap = rasterlab::text::unicode_to_cp866(0x0410 + k);
    const int small = rasterlab::text::unicode_to_cp866(0x0430 + k);
    out.glyphs[cap] = up[k] >= 0 ? glyph_at(cyr, up[k], cyr_path) : glyph_at(alpha, 'A' + k, cyr_alpha_path);
    out.glyphs[small] = glyph_at(cyr, lo[k], cyr_path);
    out.stroked[cap] = out.stroked[small] = true;
  }
  const Stroked& dot = glyph_at(cyr, '.', cyr_path);
  out.glyphs[0xF0] = with_dots(out.glyphs[0x85], dot, 15);  // Ё: dots above the capital's top (-12)
  out.glyphs[0xF1] = with_dots(out.glyphs[0xA5], dot, 8);   // ё: above the x-height (-5)
  out.stroked[0xF0] = out.stroked[0xF1] = true;
  return out;
}

}  // namespace

namespace {

void write_bitmap(std::ostream& out, const char* name, const std::vector<std::vector<unsigned char>>& glyphs,
                  int height) {
  out << "const std::uint8_t " << name << "[256][" << height << "] = {\n";
  for (int code = 0; code < 256; ++code) {
    out << "  {";
    for (int r = 0; r < height; ++r) out << (r ? "," : "") << static_cast<int>(glyphs[code][r]);
    out << "},  // " << code << "\n";
  }
  out << "};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 8) {
    std::fprintf(stderr,
                 "usage: fontgen OUT.cpp VGA8.psf.gz VGA14.psf.gz VGA16.psf.gz LATIN.jhf CYRILLIC.jhf "
                 "CYRILLIC_ALPHABETICAL.jhf\n");
    return 2;
  }
  const auto g8 = cp866_glyphs(argv[2], 8);
  const auto g14 = cp866_glyphs(argv[3], 14);
  const auto g16 = cp866_glyphs(argv[4], 16);
  StrokeFont stroke = build_stroke_font(argv[5], argv[6], argv[7]);

  // Every point inside its glyph's advance (left <= x < right), and the font's vertical extent.
  int top = 0, bottom = 0;
  for (int c = 0; c < 256; ++c) {
    if (!stroke.stroked[c]) continue;
    Stroked& g = stroke.glyphs[c];
    for (auto [x, y] : g.points) {
      if (x == kPenUp) continue;
      g.left = std::min(g.left, x);
      g.right = std::max(g.right, x + 1);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }

  std::ostringstream out;
  out << "// Generated by tools/fontgen from Debian's console-setup-linux and hershey-fonts-data "
         "packages. Do not edit.\n"
         "// The Hershey Fonts were originally created by Dr. A. V. Hershey while working at the U. S.\n"
         "// National Bureau of Standards. The format of the Font data in this distribution was\n"
         "// originally created by James Hurt, Cognition, Inc., 900 Technology Park Drive, Billerica,\n"
         "// MA 01821 (mit-eddie!ci-dandelion!hurt).\n"
         "#include \"text/font_data.h\"\n\n"
         "namespace rasterlab::text::fonts {\n\n";
  write_bitmap(out, "bitmap8", g8, 8);
  write_bitmap(out, "bitmap14", g14, 14);
  write_bitmap(out, "bitmap16", g16, 16);

  out << "const StrokePoint stroke_points[] = {\n";
  std::vector<std::pair<int, int>> ranges(256);
  int index = 0;
  for (int c = 0; c < 256; ++c) {
    const Stroked& g = stroke.glyphs[c];
    ranges[c] = {index, static_cast<int>(g.points.size())};
    if (g.points.empty()) continue;
    out << "  ";
    for (auto [x, y] : g.points) out << "{" << x << "," << y << "},";
    out << "  // " << c << "\n";
    index += static_cast<int>(g.points.size());
  }
  if (index == 0) out << "  {kPenUp, 0},\n";
  if (index > 65535) fail("too many stroke points");
  out << "};\n\nconst StrokeGlyph stroke_glyphs[256] = {\n";
  for (int c = 0; c < 256; ++c) {
    const Stroked& g = stroke.glyphs[c];
    out << "  {" << g.left << "," << g.right << "," << ranges[c].first << "," << ranges[c].second << ","
        << (stroke.stroked[c] ? "true" : "false") << "},  // " << c << "\n";
  }
  out << "};\n\nconst int stroke_top = " << top << ";\nconst int stroke_bottom = " << bottom
      << ";\n\n}  // namespace rasterlab::text::fonts\n";

  const std::string text = out.str();
  std::ofstream file(argv[1], std::ios::binary);
  file << text;
  if (!file) fail(std::string("cannot write ") + argv[1]);
  return 0;
}
