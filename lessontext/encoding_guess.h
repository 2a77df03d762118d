// Telling a lesson text written in UTF-8 from one written in GBK when no byte-order mark says
// which: the bytes of many short GBK texts are well-formed UTF-8 too (水 is CB AE, which UTF-8
// reads as U+02EE), and European UTF-8 texts hold only two-byte characters, as GBK does.
#pragma once

#include <string_view>

namespace vellumo {

// Whether `text` (without a byte-order mark) is meant as UTF-8. It must be well-formed UTF-8; one
// character of three or four bytes settles it (Chinese in UTF-8 takes three). With only two-byte
// characters, each word that holds one is judged as what UTF-8 makes of it: letters of one script
// in a word of their own, accents and phonetic symbols in a Latin word, signs beside figures
// (café, łódź, привет, καλημέρα, /ˈwɔːtə/, 25°C) are plausible; a lone modifier letter, a Cyrillic
// word without a vowel, a letter or sign standing alone beside Chinese-like words (water ˮ, лл,
// è cat), as GBK characters read, are not. A word with a byte GB2312 never has in second place
// (80..A0) is plausible in any script UTF-8 lesson texts are written in. UTF-8 wins when its
// plausible words outnumber the others.
bool ReadsAsUtf8(std::string_view text);

}  // namespace vellumo
