# Settings every target of ours takes: the language level, warnings, and the
# optional sanitizer build.
option(MORVATH_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

# Floating point on 32-bit x86 as on every other machine: SSE2, each double
# rounded to double. GCC's default there is the x87, whose 80-bit
# intermediates, and a single-precision low kept wider than a float, changed
# one result text in a hundred. (Qt passes these to its own libraries only.)
set(MORVATH_X86_FLOAT_OPTIONS -msse2 -mfpmath=sse)

function(morvath_target target)
    target_compile_features(${target} PRIVATE cxx_std_20)
    set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /utf-8)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
        if(CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(i[3-6]86|x86)$")
            target_compile_options(${target} PRIVATE ${MORVATH_X86_FLOAT_OPTIONS})
        endif()
    endif()
    if(MORVATH_SANITIZE)
        set(flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
        # The standard library's own bounds checks too: a string_view read
        # one past its end fails even where the byte after it is readable.
        target_compile_options(${target} PRIVATE ${flags} -D_GLIBCXX_ASSERTIONS)
        target_link_options(${target} PRIVATE ${flags})
    endif()
    if(MORVATH_FUZZ)
        # Coverage feedback for the fuzzer, in the code under test too.
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
endfunction()
