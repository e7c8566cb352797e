# Debian's g++ writing 16-bit real-mode code for MS-DOS .COM programs.
#
# The code runs on an 80386 or later in real mode: g++ -m16 emits 32-bit
# operations with size prefixes (.code16gcc). Without -march=i386 g++ 12
# emits SSE instructions, on which DOSBox hangs. Nothing of a C library is
# linked; src/platform/msdos brings its own start file and runtime.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)

set(CMAKE_CXX_COMPILER g++)
set(CMAKE_ASM_COMPILER gcc)

# No C library to link a test program against: check the compiler by
# building a static library instead.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(ZO_DOS_CPU_FLAGS "-m16 -march=i386")
set(CMAKE_CXX_FLAGS_INIT
    "${ZO_DOS_CPU_FLAGS} -ffreestanding -fno-exceptions -fno-rtti -fno-pic -fno-stack-protector -fno-asynchronous-unwind-tables -fno-threadsafe-statics -fno-use-cxa-atexit -ffunction-sections -fdata-sections -Wall -Wextra -Werror")
set(CMAKE_ASM_FLAGS_INIT "${ZO_DOS_CPU_FLAGS}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${ZO_DOS_CPU_FLAGS} -nostdlib -static -Wl,--gc-sections -Wl,--build-id=none -Wl,--no-warn-rwx-segments")

# -Os for every build type: the image has to fit in one 64 KiB segment.
set(CMAKE_CXX_FLAGS_MINSIZEREL_INIT "-Os -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE_INIT "-Os -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO_INIT "-Os -g -DNDEBUG")
set(CMAKE_CXX_FLAGS_DEBUG_INIT "-Os -g")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
