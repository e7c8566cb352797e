# Prints the size of one .COM image: the file, and the memory it takes when
# it runs: what stays while a program runs (PSP, image, bss, stack) and the
# overlay above it (the start-up's code and buffers, later the entry
# records), against the 64 KiB segment it must fit in, and fails when that
# leaves less than the reserves: ENVIRONMENT_RESERVE bytes for the copy of
# the environment that the start-up takes above the overlay, and the
# console's output buffer (OUTPUT_BUFFER_SIZE of LIMITS), reserved whole
# wherever it is placed. The linker has already refused an image that does
# not fit at all.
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
file(STRINGS ${LIMITS} output_line REGEX "OUTPUT_BUFFER_SIZE = [0-9]+")
if(NOT output_line MATCHES "OUTPUT_BUFFER_SIZE = ([0-9]+)")
    message(FATAL_ERROR "${LIMITS} states no OUTPUT_BUFFER_SIZE")
endif()
set(output_reserve ${CMAKE_MATCH_1})
math(EXPR reserves "${ENVIRONMENT_RESERVE} + ${output_reserve}")
math(EXPR spare "65520 - ${memory} - ${reserves}")
get_filename_component(name ${COM} NAME)
message(STATUS "${name}: ${file_size} bytes on disk, ${memory} bytes of the 64 KiB segment in use "
               "(${__stack_top} of PSP, image, bss and ${stack} bytes of stack, ${overlay} of overlay), "
               "${left} bytes left, ${spare} to spare after the reserves (${ENVIRONMENT_RESERVE} for the "
               "environment's copy, ${output_reserve} for the console's output buffer)")
# DOS gives a program at most 65520 bytes of a segment's 65536 in practice
# (the last paragraph below 64 KiB); the linker script holds the same bound.
if(memory GREATER 65520)
    message(FATAL_ERROR "${name} does not fit in one 64 KiB segment")
endif()
math(EXPR with_reserves "${memory} + ${reserves}")
if(with_reserves GREATER 65520)
    message(FATAL_ERROR "${name} leaves less than the reserves in its 64 KiB segment: "
                        "${reserves} bytes for the environment's copy and the output buffer")
endif()
