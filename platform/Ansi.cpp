/*
 * Converts text between UTF-8 and the single-byte Windows-1252 code page. decodeOne reads one
 * UTF-8 character at a time, toAnsi maps its code point to a byte, and appendUtf8 encodes in the
 * reverse direction; kHigh is the one table both directions share. The public functions are plain
 * loops over these helpers, so a malformed byte is treated the same everywhere: it decodes to
 * U+FFFD, which toAnsi turns into '?'.
 */
#include "platform/Ansi.h"

#include <algorithm>
#include <cstdint>

namespace kestrin {

namespace {

// Unicode code points of the bytes 0x80 to 0x9F; the rest equal their byte.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Decodes one character at text[i]; advances i. Invalid sequences give
// U+FFFD and consume one byte.
char32_t decodeOne(std::string_view text, std::size_t& i)
{
    auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    std::uint8_t b = byte(i);
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (b < 0x80) {
        ++i;
        return b;
    } else if ((b & 0xE0) == 0xC0) {
        extra = 1, cp = b & 0x1F, minimum = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2, cp = b & 0x0F, minimum = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3, cp = b & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return 0xFFFD;
    }
    // The extra continuation bytes must all lie after i, so i + extra must still be a valid index;
    // a lead byte too close to the end counts as one invalid character.
    if (i + static_cast<std::size_t>(extra) >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        std::uint8_t c = byte(i + static_cast<std::size_t>(k));
        if ((c & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits; for C3 A9 the lead gives 0x03, and (0x03 << 6) |
        // 0x29 yields 0xE9.
        cp = (cp << 6) | (c & 0x3F);
    }
    // Rejects overlong forms (C0 80 would give 0, below the minimum 0x80), values past the Unicode
    // range and surrogate halves; only the lead byte is consumed, so the bytes after it are
    // decoded one by one, each as U+FFFD.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // Two bytes carry eleven bits; U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char toAnsi(char32_t cp)
{
    // These code points equal their byte; any other is looked up in kHigh, where position k stands
    // for byte 0x80 + k.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (int k = 0; k < 32; ++k)
        if (kHigh[k] == cp)
            return static_cast<char>(0x80 + k);
    return '?';
}

} // namespace

std::string utf8ToAnsi(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();)
        out += toAnsi(decodeOne(utf8, i));
    return out;
}

std::vector<std::string> charactersOutsideAnsi(std::string_view utf8)
{
    std::vector<std::string> found;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t start = i;
        const char32_t cp = decodeOne(utf8, i);
        // A typed '?' also maps to '?', so it is skipped to list only real losses; U+FFFD from an
        // invalid byte is kept, so such a byte is listed as itself.
        if (cp == U'?' || toAnsi(cp) != '?')
            continue;
        // The character is kept as its original i - start bytes; the linear search keeps each one
        // once, in first-seen order.
        std::string character(utf8.substr(start, i - start));
        if (std::find(found.begin(), found.end(), character) == found.end())
            found.push_back(std::move(character));
    }
    return found;
}

std::string ansiToUtf8(std::string_view ansi)
{
    // Most names are plain ASCII, the same bytes in both.
    if (std::all_of(ansi.begin(), ansi.end(), [](char c) { return static_cast<std::uint8_t>(c) < 0x80; }))
        return std::string(ansi);
    std::string out;
    out.reserve(ansi.size() * 2);
    for (char c : ansi) {
        auto b = static_cast<std::uint8_t>(c);
        appendUtf8(out, b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char32_t(b));
    }
    return out;
}

std::string cutCharacters(std::string_view utf8, std::size_t count)
{
    std::size_t i = 0;
    // Stops after count characters or at the end; i always stands on a character boundary, so the
    // cut never splits a valid sequence.
    for (std::size_t n = 0; n < count && i < utf8.size(); ++n)
        decodeOne(utf8, i);
    return std::string(utf8.substr(0, i));
}

} // namespace kestrin
