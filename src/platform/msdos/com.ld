/* A flat .COM image: loaded at offset 100h of one segment, the start file
   first, then code, read-only data, data; bss and the stack follow the
   image in memory. __stack_size comes from the build (--defsym). The whole
   of it must fit in the one 64 KiB segment. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

SECTIONS
{
    . = 0x100;
    .text : {
        KEEP(*(.text.start))
        *(.text .text.*)
    }
    .rodata : {
        *(.rodata.start)
        *(.rodata .rodata.*)
    }
    .init_array : {
        __init_array_start = .;
        KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*)))
        KEEP(*(.init_array .ctors))
        __init_array_end = .;
    }
    .data : {
        *(.data .data.*)
    }
    __image_end = .;

    .bss (NOLOAD) : {
        __bss_start = .;
        *(.bss .bss.*)
        *(COMMON)
        __bss_end = .;
    }
    .stack (NOLOAD) : {
        . = ALIGN(16);
        __stack_bottom = .;
        . += __stack_size;
        __stack_top = .;
    }
    __static_paragraphs = (__stack_top + 15) >> 4;

    /DISCARD/ : {
        *(.eh_frame*)
        *(.comment)
        *(.note*)
        *(.fini_array*)
        *(.dtors*)
    }
}

ASSERT(__stack_top <= 0xFFF0,
       "the image (code, data, bss and stack) does not fit in one 64 KiB segment")
