# The core of zo and its console backends, as every tree compiles them: the
# DOS programs, the host program, the tests and the fuzz targets.
get_filename_component(ZO_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# The core: compiled unchanged into every form.
file(GLOB ZO_CORE_SOURCES CONFIGURE_DEPENDS
    ${ZO_ROOT}/src/listing/*.cpp
    ${ZO_ROOT}/src/screen/*.cpp
    ${ZO_ROOT}/src/lineinput/*.cpp
    ${ZO_ROOT}/src/shell/*.cpp
    ${ZO_ROOT}/src/console/shared.cpp
    ${ZO_ROOT}/src/platform/text.cpp)
set(ZO_BACKENDS ansi pc98 fmr)
# The sources of each console backend; the PC98 and FMR-CARD ones check the
# machine first.
set(ZO_CONSOLE_ansi ${ZO_ROOT}/src/console/ansi.cpp ${ZO_ROOT}/src/console/output.cpp)
set(ZO_CONSOLE_pc98 ${ZO_ROOT}/src/console/pc98.cpp ${ZO_ROOT}/src/console/machine.cpp ${ZO_ROOT}/src/console/output.cpp)
set(ZO_CONSOLE_fmr ${ZO_ROOT}/src/console/fmr.cpp ${ZO_ROOT}/src/console/machine.cpp)

# Freestanding rules for the core in every form.
set(ZO_CORE_FLAGS -Wall -Wextra -Werror -fno-exceptions -fno-rtti)

# zo_core(NAME TYPE [CORE] [CONSOLE BACKEND] [SOURCES FILE...] [OPTIONS FLAG...])
#
# The library NAME of TYPE (STATIC or OBJECT) from the core (CORE), the
# sources of one console backend (CONSOLE) and further SOURCES, compiled
# with the core's rules, then OPTIONS (a later flag wins over the rules:
# the fuzz targets need unwind information, -fexceptions).
function(zo_core name type)
    cmake_parse_arguments(PARSE_ARGV 2 ZO "CORE" "CONSOLE" "SOURCES;OPTIONS")
    set(sources ${ZO_SOURCES})
    if(ZO_CORE)
        list(PREPEND sources ${ZO_CORE_SOURCES})
    endif()
    if(ZO_CONSOLE)
        if(NOT ZO_CONSOLE IN_LIST ZO_BACKENDS)
            message(FATAL_ERROR "zo_core: no console backend '${ZO_CONSOLE}'")
        endif()
        list(APPEND sources ${ZO_CONSOLE_${ZO_CONSOLE}})
    endif()
    add_library(${name} ${type} ${sources})
    target_include_directories(${name} PUBLIC ${ZO_ROOT}/src)
    target_compile_options(${name} PRIVATE ${ZO_CORE_FLAGS} ${ZO_OPTIONS})
endfunction()
