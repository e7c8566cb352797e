// The few functions the compiler may call on its own: block copies, fills
// and compares. The string instructions address through SI, DI and CX in
// 16-bit mode; every pointer of the program is an offset in its one segment.
#include <stddef.h>

extern "C" {

void* memcpy(void* dest, const void* source, size_t count)
{
    void* d = dest;
    asm volatile("rep movsb"
                 : "+D"(d), "+S"(source), "+c"(count)
                 :
                 : "memory");
    return dest;
}

void* memmove(void* dest, const void* source, size_t count)
{
    if (dest <= source || static_cast<const char*>(source) + count <= dest)
        return memcpy(dest, source, count);
    // Overlapping with the destination above: copy from the end.
    void* d = static_cast<char*>(dest) + count - 1;
    const void* s = static_cast<const char*>(source) + count - 1;
    asm volatile("std\n\trep movsb\n\tcld"
                 : "+D"(d), "+S"(s), "+c"(count)
                 :
                 : "memory");
    return dest;
}

void* memset(void* dest, int value, size_t count)
{
    void* d = dest;
    asm volatile("rep stosb"
                 : "+D"(d), "+c"(count)
                 : "a"(value)
                 : "memory");
    return dest;
}

int memcmp(const void* a, const void* b, size_t count)
{
    const unsigned char* x = static_cast<const unsigned char*>(a);
    const unsigned char* y = static_cast<const unsigned char*>(b);
    for (; count != 0; --count, ++x, ++y)
        if (*x != *y) return *x - *y;
    return 0;
}

}  // extern "C"
