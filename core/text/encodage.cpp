/*
 * Converts between the UTF-8 held in memory and the byte encodings of files. DecodePointCodeUtf8
 * and AjoutePointCodeUtf8 are the two primitives the converters build on. kCp1252Haut is read in
 * both directions: PointCp1252 uses it for bytes to code points, and OctetCp1252 uses it back to
 * bytes. The DOS code pages go through iconv, with Windows-1252 as the fallback. Conversions go on
 * past bad input, copying, replacing or skipping the bytes concerned.
 */
#include "text/encodage.h"

#include <array>
#include <cstdint>
#include <iconv.h>
#include <vector>

namespace qlm {
namespace {

// Code points of the bytes 0x80..0x9F in Windows-1252 (undefined bytes keep their value).
constexpr std::array<char32_t, 32> kCp1252Haut = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t PointCp1252(unsigned char c)
{
    // Only 0x80..0x9F need the table; every other byte is its own code point, so 0xE9 gives
    // U+00E9.
    return (c >= 0x80 && c <= 0x9F) ? kCp1252Haut[c - 0x80] : char32_t(c);
}

} // namespace

void AjoutePointCodeUtf8(std::string& sortie, char32_t cp)
{
    // For U+00E9, two bytes are written: 0xC0 | (0xE9 >> 6) = 0xC3, then 0x80 | (0xE9 & 0x3F) =
    // 0xA9.
    if (cp < 0x80) {
        sortie += char(cp);
    } else if (cp < 0x800) {
        sortie += char(0xC0 | (cp >> 6));
        sortie += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        sortie += char(0xE0 | (cp >> 12));
        sortie += char(0x80 | ((cp >> 6) & 0x3F));
        sortie += char(0x80 | (cp & 0x3F));
    } else {
        sortie += char(0xF0 | (cp >> 18));
        sortie += char(0x80 | ((cp >> 12) & 0x3F));
        sortie += char(0x80 | ((cp >> 6) & 0x3F));
        sortie += char(0x80 | (cp & 0x3F));
    }
}

size_t DecodePointCodeUtf8(std::string_view s, size_t i, char32_t& cp)
{
    // Precondition: i < s.size(), since s[i] is read without a check.
    const unsigned char c = s[i];
    size_t n = 0;
    if (c < 0x80) { cp = c; return 1; }
    // Lead bytes of the form 10xxxxxx or 11111xxx match none of the three patterns and give 0.
    if ((c & 0xE0) == 0xC0) { n = 2; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { n = 3; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { n = 4; cp = c & 0x07; }
    else return 0;
    // A sequence cut off by the end of the text counts as malformed instead of being read past the
    // end.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const unsigned char d = s[i + k];
        // Each later byte must be a continuation byte (10xxxxxx) and adds six bits to cp.
        if ((d & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    // Overlong forms and values past U+10FFFF are refused. For example, C0 80 decodes to 0, which
    // needs only one byte, so it returns 0.
    if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
        return 0;
    return n;
}

namespace {

// Windows-1252 byte of a code point, or -1.
int OctetCp1252(char32_t cp)
{
    // Bytes below 0x80 and from 0xA0 to 0xFF equal their code points. Any other value is searched
    // in the 32-entry table, so the table's undefined bytes map back to themselves.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return int(cp);
    for (size_t k = 0; k < kCp1252Haut.size(); ++k)
        if (kCp1252Haut[k] == cp) return int(0x80 + k);
    return -1;
}

} // namespace

std::string Cp1252VersUtf8(std::string_view octets)
{
    std::string sortie;
    // The extra eighth is room for bytes from 0x80 upward, which take two or three UTF-8 bytes;
    // the string grows past it if needed.
    sortie.reserve(octets.size() + octets.size() / 8);
    for (unsigned char c : octets) AjoutePointCodeUtf8(sortie, PointCp1252(c));
    return sortie;
}

std::string Utf16VersUtf8(std::string_view octets, bool gros_boutiste)
{
    const auto unite = [&](size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(octets[i]), b = static_cast<unsigned char>(octets[i + 1]);
        // Big-endian puts the first byte high: bytes 0x00 0xE9 give U+00E9 big-endian and U+E900
        // little-endian.
        return gros_boutiste ? char32_t(a << 8 | b) : char32_t(b << 8 | a);
    };
    std::string sortie;
    sortie.reserve(octets.size());
    // i + 1 < size means an odd last byte is never read.
    for (size_t i = 0; i + 1 < octets.size(); i += 2) {
        char32_t point = unite(i);
        // A high surrogate followed by a low one joins it. D83D DE00 gives 0x10000 + (0x3D << 10)
        // + 0x200 = 0x1F600, and i skips the second unit.
        if (point >= 0xD800 && point < 0xDC00 && i + 3 < octets.size() && unite(i + 2) >= 0xDC00 &&
            unite(i + 2) < 0xE000) {
            point = 0x10000 + ((point - 0xD800) << 10) + (unite(i + 2) - 0xDC00);
            i += 2;
        } else if (point >= 0xD800 && point < 0xE000) {
            // A high surrogate without its low half, or a lone low surrogate, becomes U+FFFD; the
            // unit after it is still read on its own.
            point = 0xFFFD;
        }
        AjoutePointCodeUtf8(sortie, point);
    }
    return sortie;
}

std::string Utf8VersCp1252(std::string_view utf8, bool* perte)
{
    std::string sortie;
    sortie.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        const size_t n = DecodePointCodeUtf8(utf8, i, cp);
        // An invalid byte is copied as it is, so it stands as a Windows-1252 byte in the output.
        if (n == 0) { sortie += utf8[i]; ++i; continue; }
        const int octet = OctetCp1252(cp);
        if (octet < 0) {
            sortie += '?';
            // perte is only ever set, never cleared, so the caller must start it at false, as
            // EstRepresentableCp1252 does.
            if (perte) *perte = true;
        } else {
            sortie += char(octet);
        }
        i += n;
    }
    return sortie;
}

bool EstRepresentableCp1252(std::string_view utf8)
{
    bool perte = false;
    // The converted text is discarded; only the loss flag is used.
    Utf8VersCp1252(utf8, &perte);
    return !perte;
}

bool EstUtf8Valide(std::string_view octets)
{
    size_t i = 0;
    while (i < octets.size()) {
        char32_t cp = 0;
        const size_t n = DecodePointCodeUtf8(octets, i, cp);
        // An empty input is valid; the first bad sequence ends the check.
        if (n == 0) return false;
        i += n;
    }
    return true;
}

namespace {
// Bytes of a DOS code page -> UTF-8 through iconv; Windows-1252 when iconv lacks the page.
std::string PageDosVersUtf8(std::string_view octets, const char* page)
{
    iconv_t cd = iconv_open("UTF-8", page);
    // If iconv cannot open the page, every byte is read as Windows-1252 instead.
    if (cd == iconv_t(-1)) return Cp1252VersUtf8(octets);
    std::string sortie;
    // Each byte of these single-byte pages yields at most three UTF-8 bytes, so four per byte plus
    // four leaves room for the '?' replacements.
    std::vector<char> tampon(octets.size() * 4 + 4);
    char* entree = const_cast<char*>(octets.data());
    size_t reste = octets.size();
    char* dest = tampon.data();
    size_t place = tampon.size();
    while (reste > 0) {
        // iconv advances entree, reste, dest and place itself; on failure it stops at the byte it
        // could not convert.
        if (iconv(cd, &entree, &reste, &dest, &place) == size_t(-1)) {
            // A byte with no mapping: keep a question mark and go on.
            *dest++ = '?';
            --place;
            // Skipping that byte lets the loop resume, and the output keeps everything converted
            // before it.
            ++entree;
            --reste;
        }
    }
    iconv_close(cd);
    // The result runs from the buffer's start to where dest stopped.
    sortie.assign(tampon.data(), dest);
    return sortie;
}

} // namespace

std::string Cp850VersUtf8(std::string_view octets) { return PageDosVersUtf8(octets, "CP850"); }
std::string Cp437VersUtf8(std::string_view octets) { return PageDosVersUtf8(octets, "CP437"); }

} // namespace qlm
