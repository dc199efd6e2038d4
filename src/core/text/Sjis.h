// Byte classes of Shift-JIS (code page 932) text, shared by every routine
// that walks document bytes character by character.
#pragma once

#include <cstddef>
#include <string_view>

namespace pcorn {

// True for the first byte of a double-byte character: 0x81-0x9F, 0xE0-0xFC.
// Inline because the codec calls it for every byte of a document.
inline bool IsLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// True for a byte that may follow a lead byte: 0x40-0x7E, 0x80-0xFC.
inline bool IsTrailByte(unsigned char b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// Length in bytes (1 or 2) of the character that starts at pos (pos must be
// below text.size()). A lead byte counts as a double-byte character only
// when a valid trail byte follows it; otherwise it stands alone, exactly as
// the codec decodes it.
std::size_t CharLengthAt(std::string_view text, std::size_t pos);

// Whether a character starts at pos of text, knowing that one starts at
// knownStart (at or before pos; the text's start will do). Every byte that
// may begin a double-byte character may also end one, so the run of such
// bytes just before pos pairs up from its first byte, which follows a byte
// that cannot begin one (and so ends a character) or is knownStart: pos
// starts a character when the run is even in length, or when its last byte
// cannot pair with the byte at pos.
inline bool StartsCharacterAt(std::string_view text, std::size_t pos, std::size_t knownStart = 0) {
    std::size_t b = pos;
    while (b > knownStart && IsLeadByte(static_cast<unsigned char>(text[b - 1])))
        --b;
    return (pos - b) % 2 == 0 || pos >= text.size() ||
           !IsTrailByte(static_cast<unsigned char>(text[pos]));
}

// Whether a and b hold the same characters, the single-byte letters
// compared without case. A double-byte character must match exactly: its
// second byte may equal a letter that belongs to no letter at all.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

} // namespace pcorn
