# Settings every target of ours takes: the language level, warnings, and the
# optional sanitizer build.
option(MORVATH_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

function(morvath_target target)
    target_compile_features(${target} PRIVATE cxx_std_20)
    set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /utf-8)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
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
