/*
 * Byte-string helpers and a small formatter that allocate nothing and keep no state between calls.
 * Sizes count the terminator: text_append hands the space left to text_copy, and format_text sends
 * its characters through one Output, whose put drops what does not fit. Numbers go from put_signed
 * to put_unsigned, which makes the digits.
 */
#include "platform/text.h"

#include <stdarg.h>

int text_length(const char* text)
{
    int n = 0;
    while (text[n] != '\0') ++n;
    return n;
}

int text_copy(char* dest, const char* source, int size)
{
    if (size <= 0) return 0;
    int n = 0;
    while (n < size - 1 && source[n] != '\0') {
        dest[n] = source[n];
        ++n;
    }
    dest[n] = '\0';
    return n;
}

bool text_append(char* dest, const char* source, int size)
{
    int used = text_length(dest);
    if (used >= size) return source[0] == '\0';
    int n = text_copy(dest + used, source, size - used);
    // The copy stops at the end of SOURCE or for lack of room; the byte it stopped at tells which.
    return source[n] == '\0';
}

bool text_equal(const char* a, const char* b)
{
    return text_compare(a, b) == 0;
}

int text_compare(const char* a, const char* b)
{
    const unsigned char* x = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* y = reinterpret_cast<const unsigned char*>(b);
    while (*x != 0 && *x == *y) {
        ++x;
        ++y;
    }
    return static_cast<int>(*x) - static_cast<int>(*y);
}

const char* text_find(const char* haystack, const char* needle)
{
    for (; *haystack != '\0'; ++haystack) {
        int i = 0;
        while (needle[i] != '\0' && haystack[i] == needle[i]) ++i;
        if (needle[i] == '\0') return haystack;
    }
    // An empty NEEDLE gets here only with an empty HAYSTACK; otherwise the loop has matched it at
    // the first byte.
    return needle[0] == '\0' ? haystack : nullptr;
}

const char* text_find_char(const char* text, char c)
{
    for (; *text != '\0'; ++text)
        if (*text == c) return text;
    return nullptr;
}

const char* text_find_last_char(const char* text, char c)
{
    const char* found = nullptr;
    for (; *text != '\0'; ++text)
        if (*text == c) found = text;
    return found;
}

namespace {

struct Output {
    char* buffer;
    int size;
    int used;

    void put(char c)
    {
        if (used < size - 1) buffer[used++] = c;
    }
};

void put_unsigned(Output& out, uint32_t value, int width)
{
    // Ten digits hold the largest value, 4294967295. They are produced lowest first and sent out
    // in reverse.
    char digits[10];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int i = n; i < width; ++i) out.put('0');
    while (n > 0) out.put(digits[--n]);
}

void put_signed(Output& out, int value, int width)
{
    uint32_t magnitude = static_cast<uint32_t>(value);
    if (value < 0) {
        out.put('-');
        // Negated as unsigned, since the lowest int has no positive counterpart and negating it as
        // an int would overflow.
        magnitude = 0u - magnitude;
        // The sign takes one place of the width: at width 2, -5 gives "-5" and 5 gives "05".
        if (width > 0) --width;
    }
    put_unsigned(out, magnitude, width);
}

}  // namespace

int format_text(char* buffer, int size, const char* format, ...)
{
    if (size <= 0) return 0;
    Output out{buffer, size, 0};
    va_list args;
    va_start(args, format);
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') {
            out.put(*p);
            continue;
        }
        ++p;
        if (*p == 'd') {
            put_signed(out, va_arg(args, int), 0);
        } else if (p[0] == '0' && p[1] == '2' && p[2] == 'd') {
            put_signed(out, va_arg(args, int), 2);
            p += 2;
        } else if (p[0] == 'l' && p[1] == 'u') {
            put_unsigned(out, va_arg(args, uint32_t), 0);
            ++p;
        } else if (*p == 's') {
            for (const char* s = va_arg(args, const char*); *s != '\0'; ++s) out.put(*s);
        } else if (*p == '%') {
            out.put('%');
        } else {
            // A '%' that ends the format also comes here; leaving the loop keeps P from stepping
            // past the terminator.
            break;  // an unknown directive ends the text
        }
    }
    va_end(args);
    out.buffer[out.used] = '\0';
    return out.used;
}
