// Code page 866 <-> Unicode and UTF-8. Codes 1-31 and 127 are the classic symbol glyphs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rasterlab::text {

char32_t cp866_to_unicode(std::uint8_t code);
int unicode_to_cp866(char32_t c);  // -1 when the character has no code
std::string utf8_to_cp866(std::string_view utf8);  // unknown characters become '?'
std::string cp866_to_utf8(std::string_view cp866);

}  // namespace rasterlab::text
