// The code-page decision. Each page decodes the texts and is scored by how a text in that page
// would look:
//   - a byte (or pair) the page does not assign counts far against it, but a stray one in a
//     game's data does not rule its page out;
//   - kana, hangul and ideographs score per character (two bytes each), less beside a Latin
//     letter, which a double-byte page makes of a Western text's accented letters, and less in
//     the rare extensions of the Korean and Simplified Chinese pages, where Japanese and
//     Traditional Chinese texts land in them;
//   - a word of an alphabet scores per letter when it is one script, with ASCII letters only for
//     the Latin one, and a Latin word needs one plain letter: a word of accented letters alone is
//     what a Western page makes of Cyrillic, Greek, Thai or Arabic; and its accented letters must
//     all be of one language ("Jiøí" is Czech read in the Western page);
//   - ideographs among hangul count against: Korean texts seldom use them, and they are what the
//     Korean page makes of Chinese;
//   - capitals after small letters inside a word, symbols inside a word, control and private
//     characters count against.
// A tie goes to the page that games use most, in kPreference order.
#include "ui/CodePageGuess.h"

#include <algorithm>
#include <array>
#include <memory>

#include "platform/CodePageName.h"
#include "ui/TCodePage.h"

namespace zan {
namespace {

constexpr std::array<int, 14> kPreference = {1252, 932,  1251, 949,  936,  950, 1250,
                                             1253, 1254, 1257, 1255, 1256, 874, 1258};
static_assert(kPreference.size() == kKnownCodePages.size());

// Stands for a byte or pair of bytes the page does not assign.
constexpr char32_t kUnassigned = 0xFFFD;

// Enough text to decide by; a large game's database holds far more.
constexpr std::size_t kMostBytes = 256 * 1024;

enum TClass {
    kAsciiLetter,
    kAsciiOther,
    kLatin,
    kCyrillic,
    kGreek,
    kHebrew,
    kArabic,
    kThai,
    kMark,  // combining marks and Hebrew points: part of the letter before
    kKana,
    kHangul,
    kHan,
    kCjkPunctuation,
    kHalfKana,
    kSymbol,
    kBad,
};

bool InRange(char32_t c, char32_t first, char32_t last) {
    return c >= first && c <= last;
}

TClass ClassOf(char32_t c) {
    if (c < 0x80) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return kAsciiLetter;
        return c < 0x20 && c != '\t' && c != '\n' && c != '\r' ? kBad : kAsciiOther;
    }
    if (InRange(c, 0x80, 0x9F) || InRange(c, 0xE000, 0xF8FF) || c == 0xFFFD) return kBad;
    if (c == 0xD7 || c == 0xF7) return kSymbol;
    if (InRange(c, 0xC0, 0x24F) || InRange(c, 0x1E00, 0x1EFF)) return kLatin;
    if (InRange(c, 0x300, 0x36F) || InRange(c, 0x591, 0x5C7)) return kMark;
    if (InRange(c, 0x386, 0x3FF) && c != 0x387) return kGreek;
    if (InRange(c, 0x400, 0x4FF)) return kCyrillic;
    if (InRange(c, 0x5D0, 0x5EA)) return kHebrew;
    if (InRange(c, 0x620, 0x64A) || InRange(c, 0x671, 0x6D3)) return kArabic;
    if (InRange(c, 0xE01, 0xE3A) || InRange(c, 0xE40, 0xE4E)) return kThai;
    if (InRange(c, 0x3041, 0x30FF)) return kKana;
    if (InRange(c, 0xAC00, 0xD7A3) || InRange(c, 0x3131, 0x318E)) return kHangul;
    if (InRange(c, 0x4E00, 0x9FFF) || InRange(c, 0x3400, 0x4DBF) || InRange(c, 0xF900, 0xFAFF))
        return kHan;
    if (InRange(c, 0x3000, 0x303F) || InRange(c, 0xFF01, 0xFF60) || InRange(c, 0xFFE0, 0xFFE6))
        return kCjkPunctuation;
    if (InRange(c, 0xFF61, 0xFF9F)) return kHalfKana;
    if (InRange(c, 0xA0, 0xBF) || InRange(c, 0x2010, 0x205E) || InRange(c, 0x20A0, 0x20BF) ||
        InRange(c, 0x2100, 0x22FF) || InRange(c, 0x2460, 0x24FF) || InRange(c, 0x2500, 0x26FF) ||
        InRange(c, 0x2C6, 0x2DD) || InRange(c, 0x60C, 0x61F) || InRange(c, 0x640, 0x640) ||
        InRange(c, 0x6F0, 0x6F9) || InRange(c, 0x660, 0x66D) || InRange(c, 0x200C, 0x200F) ||
        InRange(c, 0xE3F, 0xE3F) || InRange(c, 0x5F0, 0x5F4))
        return kSymbol;
    return kBad;
}

bool IsAlphabet(TClass k) {
    return k == kLatin || k == kCyrillic || k == kGreek || k == kHebrew || k == kArabic ||
           k == kThai;
}
bool IsWordPart(TClass k) {
    return k == kAsciiLetter || k == kMark || IsAlphabet(k);
}

// Capitals and small letters of the cased alphabets; 0 for a letter without case.
int CaseOf(char32_t c) {
    if ((c >= 'A' && c <= 'Z') || InRange(c, 0xC0, 0xDE)) return 1;
    if ((c >= 'a' && c <= 'z') || InRange(c, 0xDF, 0xFF)) return -1;
    if (InRange(c, 0x100, 0x137) || InRange(c, 0x14A, 0x177)) return c % 2 == 0 ? 1 : -1;
    if (InRange(c, 0x139, 0x148) || InRange(c, 0x179, 0x17E)) return c % 2 == 1 ? 1 : -1;
    if (InRange(c, 0x391, 0x3AB) || InRange(c, 0x386, 0x38F)) return 1;
    if (InRange(c, 0x3AC, 0x3CE)) return -1;
    if (InRange(c, 0x400, 0x42F)) return 1;
    if (InRange(c, 0x430, 0x45F)) return -1;
    if (InRange(c, 0x490, 0x4BF)) return c % 2 == 0 ? 1 : -1;
    return 0;
}

// The languages written with a Latin letter beyond ASCII, one bit each.
enum : unsigned {
    kFrench = 1u << 0,
    kGerman = 1u << 1,
    kSpanish = 1u << 2,
    kPortuguese = 1u << 3,
    kItalian = 1u << 4,
    kDanish = 1u << 5,   // and Norwegian
    kSwedish = 1u << 6,  // and Finnish
    kIcelandic = 1u << 7,
    kPolish = 1u << 8,
    kCzech = 1u << 9,  // and Slovak
    kHungarian = 1u << 10,
    kRomanian = 1u << 11,
    kCroatian = 1u << 12,  // and Slovene, Bosnian
    kTurkish = 1u << 13,
    kBaltic = 1u << 14,  // Lithuanian, Latvian, Estonian
    kCatalan = 1u << 15,
};

struct TLetterLanguages {
    const char* letters;  // UTF-8, small letters
    unsigned languages;
};

const TLetterLanguages kLatinLetters[] = {
    {"à", kFrench | kPortuguese | kItalian | kCatalan},
    {"â", kFrench | kPortuguese | kRomanian},
    {"æ", kFrench | kDanish | kIcelandic},
    {"ç", kFrench | kPortuguese | kTurkish | kCatalan},
    {"é", kFrench | kSpanish | kPortuguese | kItalian | kIcelandic | kCzech | kHungarian |
              kCatalan | kDanish | kSwedish},
    {"è", kFrench | kItalian | kCatalan},
    {"ê", kFrench | kPortuguese},
    {"ë", kFrench},
    {"î", kFrench | kRomanian},
    {"ï", kFrench | kCatalan},
    {"ô", kFrench | kPortuguese | kCzech},
    {"œ", kFrench},
    {"ù", kFrench | kItalian},
    {"û", kFrench},
    {"ü", kFrench | kGerman | kSpanish | kHungarian | kTurkish | kBaltic | kCatalan},
    {"ÿ", kFrench},
    {"ä", kGerman | kSwedish | kCzech | kBaltic},
    {"ö", kGerman | kSwedish | kIcelandic | kHungarian | kTurkish | kBaltic},
    {"ß", kGerman},
    {"á", kSpanish | kPortuguese | kIcelandic | kCzech | kHungarian},
    {"í", kSpanish | kPortuguese | kItalian | kIcelandic | kCzech | kHungarian | kCatalan},
    {"ñ", kSpanish | kCatalan},
    {"ó",
     kSpanish | kPortuguese | kItalian | kIcelandic | kPolish | kCzech | kHungarian | kCatalan},
    {"ú", kSpanish | kPortuguese | kIcelandic | kCzech | kHungarian | kCatalan},
    {"ã", kPortuguese},
    {"õ", kPortuguese | kBaltic},
    {"ì", kItalian},
    {"ò", kItalian | kCatalan},
    {"å", kDanish | kSwedish},
    {"ø", kDanish},
    {"ý", kIcelandic | kCzech},
    {"ð", kIcelandic},
    {"þ", kIcelandic},
    {"ą", kPolish | kBaltic},
    {"ć", kPolish | kCroatian},
    {"ę", kPolish | kBaltic},
    {"ł", kPolish},
    {"ń", kPolish},
    {"ś", kPolish},
    {"ź", kPolish},
    {"ż", kPolish},
    {"č", kCzech | kCroatian | kBaltic},
    {"ď", kCzech},
    {"ě", kCzech},
    {"ň", kCzech},
    {"ř", kCzech},
    {"š", kCzech | kCroatian | kBaltic},
    {"ť", kCzech},
    {"ů", kCzech},
    {"ž", kCzech | kCroatian | kBaltic},
    {"ĺ", kCzech},
    {"ľ", kCzech},
    {"ŕ", kCzech},
    {"ő", kHungarian},
    {"ű", kHungarian},
    {"ă", kRomanian},
    {"ș", kRomanian},
    {"ş", kRomanian | kTurkish},
    {"ț", kRomanian},
    {"ţ", kRomanian},
    {"đ", kCroatian},
    {"ğ", kTurkish},
    {"ı", kTurkish},
    {"ė", kBaltic},
    {"į", kBaltic},
    {"ų", kBaltic},
    {"ū", kBaltic},
    {"ā", kBaltic},
    {"ē", kBaltic},
    {"ģ", kBaltic},
    {"ī", kBaltic},
    {"ķ", kBaltic},
    {"ļ", kBaltic},
    {"ņ", kBaltic},
};

// The first code point of UTF-8 text.
char32_t FirstCodePoint(std::string_view utf8) {
    const auto lead = static_cast<unsigned char>(utf8[0]);
    if (lead < 0x80) return lead;
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    char32_t c = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) c = (c << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
    return c;
}

// The small letter of a Latin capital (the ranges the table holds).
char32_t SmallLatin(char32_t c) {
    if (InRange(c, 0xC0, 0xDE) && c != 0xD7) return c + 0x20;
    if (c == 0x178) return 0xFF;
    if (c == 0x130) return 'i';  // Turkish dotted capital I
    if (InRange(c, 0x100, 0x137) || InRange(c, 0x14A, 0x177) || InRange(c, 0x218, 0x21B))
        return c | 1;
    if (InRange(c, 0x139, 0x148) || InRange(c, 0x179, 0x17E)) return c % 2 == 1 ? c + 1 : c;
    if (c == 0x152) return 0x153;
    return c;
}

// The languages that write the Latin letter; none for a letter no language of ours writes.
unsigned LanguagesOf(char32_t c) {
    const char32_t small = SmallLatin(c);
    for (const TLetterLanguages& entry : kLatinLetters) {
        if (FirstCodePoint(entry.letters) == small) return entry.languages;
    }
    return 0;
}

// The score of one word of alphabet letters (and ASCII letters and marks).
int WordScore(const std::vector<char32_t>& word) {
    int ascii = 0, others = 0, capitalsAfterSmall = 0;
    unsigned languages = ~0u;
    TClass script = kAsciiLetter;
    bool mixed = false;
    int previousCase = 0;
    for (const char32_t c : word) {
        const TClass k = ClassOf(c);
        const int letterCase = CaseOf(c);
        if (letterCase == 1 && previousCase == -1) ++capitalsAfterSmall;
        if (letterCase != 0) previousCase = letterCase;
        if (k == kAsciiLetter) {
            ++ascii;
        } else if (IsAlphabet(k)) {
            ++others;
            if (k == kLatin) languages &= LanguagesOf(c);
            if (script == kAsciiLetter) {
                script = k;
            } else if (script != k) {
                mixed = true;
            }
        }
    }
    int score = -2 * capitalsAfterSmall;
    if (others == 0) return score;
    if (mixed || (script != kLatin && ascii > 0)) return score - 2 * others;
    if (script == kLatin && ((ascii == 0 && others >= 2) || languages == 0)) return score - others;
    return score + others;
}

// The score of a decoded text.
// A text as a page reads it: its characters, and which of them lie in the page's extension of
// rare characters (Korean's and Chinese's, beyond the common sets those pages grew from).
struct TReading {
    std::vector<char32_t> chars;
    std::vector<bool> rare;
};

int TextScore(const TReading& reading, int codePage) {
    const std::vector<char32_t>& chars = reading.chars;
    int score = 0;
    std::vector<char32_t> word;
    const auto endWord = [&] {
        score += WordScore(word);
        word.clear();
    };
    const auto classAt = [&](std::size_t i) { return ClassOf(chars[i]); };
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const TClass k = classAt(i);
        if (IsWordPart(k)) {
            word.push_back(chars[i]);
            continue;
        }
        endWord();
        const bool letterBefore = i > 0 && IsWordPart(classAt(i - 1));
        const bool letterAfter = i + 1 < chars.size() && IsWordPart(classAt(i + 1));
        const bool asciiBeside = (i > 0 && classAt(i - 1) == kAsciiLetter) ||
                                 (i + 1 < chars.size() && classAt(i + 1) == kAsciiLetter);
        switch (k) {
            case kBad:
                score -= chars[i] == kUnassigned ? 20 : 4;
                break;
            case kSymbol:
                if (letterBefore && letterAfter) score -= 2;
                break;
            case kKana:
            case kHangul:
            case kHan: {
                if (reading.rare[i]) {
                    score += 1;
                } else if (k != kHan) {
                    score += 3;
                } else if (codePage != 949) {
                    score += 2;
                }
                if (asciiBeside) score -= 2;
                const bool hangulBeside = (i > 0 && classAt(i - 1) == kHangul) ||
                                          (i + 1 < chars.size() && classAt(i + 1) == kHangul);
                if (k == kHan && hangulBeside) score -= 2;
                break;
            }
            case kCjkPunctuation:
                score += 2;
                break;
            default:
                break;
        }
    }
    endWord();
    return score;
}

// Whether a pair of bytes lies outside the common set of the Korean or Simplified Chinese page
// (both have it at lead and trail bytes from 0xA1 on).
bool IsRarePair(int codePage, std::string_view pair) {
    if (pair.size() != 2 || (codePage != 949 && codePage != 936)) return false;
    return static_cast<unsigned char>(pair[0]) < 0xA1 || static_cast<unsigned char>(pair[1]) < 0xA1;
}

TReading Decode(const TCodePage& page, const std::string& text) {
    TReading reading;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = page.CharLength(text, pos);
        const std::string_view character = std::string_view(text).substr(pos, length);
        const std::optional<char32_t> c =
            page.IsBrokenLead(text, pos) ? std::nullopt : page.ToUnicode(character);
        reading.chars.push_back(c.value_or(kUnassigned));
        reading.rare.push_back(IsRarePair(page.Number(), character));
        pos += length;
    }
    return reading;
}

}  // namespace

std::optional<int> GuessCodePage(const std::vector<std::string>& texts) {
    std::vector<const std::string*> telling;  // the texts that hold a byte above 127
    std::size_t bytes = 0;
    for (const std::string& text : texts) {
        if (bytes >= kMostBytes) break;
        if (std::any_of(text.begin(), text.end(), [](char c) { return c & 0x80; })) {
            telling.push_back(&text);
            bytes += text.size();
        }
    }
    if (telling.empty()) return std::nullopt;
    std::optional<int> best;
    long bestScore = 0;
    for (const int number : kPreference) {
        std::unique_ptr<TCodePage> page;
        try {
            page = std::make_unique<TCodePage>(number);
        } catch (const ECodePageError&) {
            continue;  // the system's iconv lacks it
        }
        long score = 0;
        for (const std::string* text : telling) score += TextScore(Decode(*page, *text), number);
        if (!best || score > bestScore) {
            best = number;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace zan
