// Text helpers and the formatter, shared by every form. The core uses these
// in place of a C library; none of them writes beyond the sizes it is given.
#pragma once
#include <stddef.h>
#include <stdint.h>

int  text_length(const char* text);
// Copies SOURCE into DEST (room for SIZE bytes with the terminator); the
// copy is cut to fit. Returns the length copied.
int  text_copy(char* dest, const char* source, int size);
// Appends SOURCE to the text in DEST (room for SIZE bytes), cut to fit.
// Returns false when something had to be cut.
bool text_append(char* dest, const char* source, int size);
// Copies COUNT bytes from SOURCE to DEST, which do not overlap.
inline void copy_bytes(char* dest, const char* source, int count)
{
    if (count > 0) __builtin_memcpy(dest, source, static_cast<size_t>(count));
}
bool text_equal(const char* a, const char* b);
// Byte-wise comparison of unsigned bytes: <0, 0 or >0.
int  text_compare(const char* a, const char* b);
// The first occurrence of NEEDLE in HAYSTACK, or null.
const char* text_find(const char* haystack, const char* needle);
const char* text_find_char(const char* text, char c);
const char* text_find_last_char(const char* text, char c);

// Formats into BUFFER (room for SIZE bytes, always terminated, cut to fit)
// the directives %d (int), %s, %lu (uint32_t) and %02d; %% is a percent.
// Returns the length written.
int  format_text(char* buffer, int size, const char* format, ...);

// Four bytes of text as one word, to test them at once: the word at TEXT
// (four readable bytes), and bit 7 set in every byte of WORD that is zero
// (nonzero exactly when one is; the lowest byte so marked is the first
// zero byte).
inline uint32_t text_word(const char* text)
{
    uint32_t word;
    __builtin_memcpy(&word, text, sizeof word);
    return word;
}
inline uint32_t zero_bytes(uint32_t word)
{
    return (word - 0x01010101u) & ~word & 0x80808080u;
}
// Bit 7 set in every byte of WORD equal to C, likewise.
inline uint32_t bytes_equal(uint32_t word, char c)
{
    return zero_bytes(word ^ (0x01010101u * static_cast<uint8_t>(c)));
}
// WORD with its capitals A to Z as small letters, every byte of it being
// below 80h (no sum carries from one byte into the next).
inline uint32_t small_letters(uint32_t word)
{
    uint32_t capitals = (word + 0x3F3F3F3Fu) & ~(word + 0x25252525u) & 0x80808080u;
    return word | capitals >> 2;
}
