# Compiler settings shared by every target of the project.
add_library(vocapel_options INTERFACE)
target_compile_features(vocapel_options INTERFACE cxx_std_20)
target_compile_options(vocapel_options INTERFACE
    -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(VOCAPEL_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "VOCAPEL_FUZZ needs clang (scripts/fuzz configures it)")
    endif()
    # Every finding stops the run, so the fuzzer reports undefined behaviour as a crash.
    target_compile_options(vocapel_options INTERFACE
        -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
        -fno-omit-frame-pointer)
    target_link_options(vocapel_options INTERFACE -fsanitize=address,undefined)
elseif(VOCAPEL_SANITIZE)
    target_compile_options(vocapel_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(vocapel_options INTERFACE -fsanitize=address,undefined)
endif()

# Collects the sources of a folder tree; new files are picked up at the next build.
function(vocapel_collect_sources out_var)
    set(result)
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
            "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp"
            "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h")
        list(APPEND result ${found})
    endforeach()
    set(${out_var} ${result} PARENT_SCOPE)
endfunction()
