# Prints the size of one .COM image: the file, and the memory it takes when
# it runs: what stays while a program runs (PSP, image, bss, stack) and the
# overlay above it (the start-up's code and buffers, later the entry
# records, the scratch buffers: the console's output buffer among them),
# against the 64 KiB segment it must fit in, and fails when that leaves
# less than ENVIRONMENT_RESERVE bytes for the copy of the environment that
# the start-up takes above it. The linker has already refused an image that
# does not fit at all.
execute_process(COMMAND ${NM} ${ELF} OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "cannot read the symbols of ${ELF}")
endif()
foreach(name __stack_bottom __stack_top __overlay_end)
    string(REGEX MATCH "([0-9a-fA-F]+) [A-Za-z] ${name}\n" found "${symbols}")
    if(NOT found)
        message(FATAL_ERROR "${ELF} has no ${name}")
    endif()
    math(EXPR ${name} "0x${CMAKE_MATCH_1}")
endforeach()
file(SIZE ${COM} file_size)
math(EXPR stack "${__stack_top} - ${__stack_bottom}")
math(EXPR overlay "${__overlay_end} - ${__stack_top}")
math(EXPR memory "${__overlay_end}")
math(EXPR left "65536 - ${memory}")
math(EXPR spare "65520 - ${memory} - ${ENVIRONMENT_RESERVE}")
get_filename_component(name ${COM} NAME)
message(STATUS "${name}: ${file_size} bytes on disk, ${memory} bytes of the 64 KiB segment in use "
               "(${__stack_top} of PSP, image, bss and ${stack} bytes of stack, ${overlay} of overlay), "
               "${left} bytes left, ${spare} to spare after ${ENVIRONMENT_RESERVE} kept for the environment's copy")
# DOS gives a program at most 65520 bytes of a segment's 65536 in practice
# (the last paragraph below 64 KiB); the linker script holds the same bound.
if(memory GREATER 65520)
    message(FATAL_ERROR "${name} does not fit in one 64 KiB segment")
endif()
if(spare LESS 0)
    message(FATAL_ERROR "${name} leaves less than ${ENVIRONMENT_RESERVE} bytes of its 64 KiB segment "
                        "for the environment's copy")
endif()
