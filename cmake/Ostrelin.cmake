# How every target of the project is built, and one function for each kind of target.

set(QT_QML_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/qml)

find_program(CCACHE ccache)
if(CCACHE AND NOT OSTRELIN_SANITIZE)
    # These settings let checkouts in different folders share what is built on the precompiled header.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
endif()

# Position-independent code throughout: one precompiled header cannot serve both -fPIC and -fPIE.
add_compile_options(-Wall -Wextra -Wnon-virtual-dtor -Woverloaded-virtual -fPIC)
add_compile_definitions(QT_NO_FOREACH QT_NO_URL_CAST_FROM_STRING QT_DISABLE_DEPRECATED_BEFORE=0x060400)
if(OSTRELIN_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/precompiled.cpp CONTENT "")

# Most of the time to compile a file goes into these headers, so all targets share them precompiled.
function(_ostrelin_add_precompiled target)
    add_library(${target} OBJECT ${PROJECT_BINARY_DIR}/precompiled.cpp)
    set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
    target_link_libraries(${target} PRIVATE Qt6::Quick)
    target_precompile_headers(${target} PRIVATE
        <QAbstractListModel> <QDateTime> <QImage> <QObject> <QPointer> <QQmlEngine> <QQuickItem> <QUrl>
        <algorithm> <chrono> <functional> <map> <memory> <optional> <span> <variant> <vector> ${ARGN})
endfunction()

_ostrelin_add_precompiled(precompiled)

function(_ostrelin_use_precompiled target precompiled)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    target_link_libraries(${target} PRIVATE Qt6::Quick)
    target_precompile_headers(${target} REUSE_FROM ${precompiled})
endfunction()

# ostrelin_add_library(<name> SOURCES ... [LINK ...])
function(ostrelin_add_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINK")
    add_library(${name} STATIC ${arg_SOURCES})
    target_link_libraries(${name} PUBLIC ${arg_LINK})
    _ostrelin_use_precompiled(${name} precompiled)
endfunction()

# ostrelin_add_floor(<name> [URI <module>] SOURCES ... [QML_FILES ...] [QML_DEPENDENCIES ...] [LINK ...])
#
# A static library, and with a URI a QML module too. Others link to Ostrelin::<name>, which brings both.
function(ostrelin_add_floor name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "URI" "SOURCES;QML_FILES;QML_DEPENDENCIES;LINK")
    ostrelin_add_library(${name} SOURCES ${arg_SOURCES} LINK ${arg_LINK})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)

    add_library(${name}_floor INTERFACE)
    add_library(Ostrelin::${name} ALIAS ${name}_floor)
    target_link_libraries(${name}_floor INTERFACE ${name})
    if(NOT arg_URI)
        return()
    endif()

    # The generated type registration includes each header by its bare file name.
    foreach(source IN LISTS arg_SOURCES)
        cmake_path(GET source PARENT_PATH folder)
        target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
    endforeach()
    # QML only lays out and draws, so turning its bindings into C++ would cost more than it gains.
    set_target_properties(${name} PROPERTIES QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
    qt_add_qml_module(${name}
        URI ${arg_URI}
        VERSION 1.0
        RESOURCE_PREFIX /qt/qml
        QML_FILES ${arg_QML_FILES}
        DEPENDENCIES QtQuick ${arg_QML_DEPENDENCIES})
    target_link_libraries(${name}_floor INTERFACE ${name}plugin)
endfunction()

# ostrelin_add_program(<name> SOURCES ... [LINK ...])
function(ostrelin_add_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "PRECOMPILED" "SOURCES;LINK")
    if(NOT arg_PRECOMPILED)
        set(arg_PRECOMPILED precompiled)
    endif()
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LINK})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
    _ostrelin_use_precompiled(${name} ${arg_PRECOMPILED})
endfunction()

# ostrelin_add_test(<name> SOURCES ... [LINK ...])
#
# A suite that starts the web engine has "Web" in its name, which keeps it out of the sanitized run.
function(ostrelin_add_test name)
    ostrelin_add_program(${name} PRECOMPILED precompiled_for_tests ${ARGN})
    target_link_libraries(${name} PRIVATE test_main)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        PROPERTIES LABELS ${name})
endfunction()

# ostrelin_add_benchmark(<name> SOURCES ... [LINK ...]); the sources bring their own main().
function(ostrelin_add_benchmark name)
    ostrelin_add_program(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE benchmark::benchmark test_support)
endfunction()

# ostrelin_add_fuzzer(<name> SOURCES ... LINK ... COVER <source in src/> ... [SEEDS <folder>] [MAX_LEN <bytes>])
#
# The sources under COVER are compiled once more, with the coverage marks that guide the fuzzer, and with
# OSTRELIN_FUZZ_COVERAGE also with clang's source-based coverage (then: LLVM_PROFILE_FILE=%p.profraw
# bin/<name> -runs=0 <corpus>, llvm-profdata-16 merge, llvm-cov-16 report). The target "fuzz" runs every
# fuzzer briefly.
add_custom_target(fuzz)
function(ostrelin_add_fuzzer name)
    if(NOT OSTRELIN_SANITIZE)
        return()
    endif()
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "SEEDS;MAX_LEN" "SOURCES;LINK;COVER")
    # Without a bound of its own, libFuzzer keeps to the size of the largest seed, or to 4096 bytes.
    set(max_len)
    if(arg_MAX_LEN)
        set(max_len -max_len=${arg_MAX_LEN})
    endif()
    list(TRANSFORM arg_COVER PREPEND ${PROJECT_SOURCE_DIR}/src/)
    add_executable(${name} ${arg_SOURCES} ${arg_COVER})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
    target_link_libraries(${name} PRIVATE ${arg_LINK})
    # A floor's unity object holds the covered sources too. The linker takes the first definition, ours,
    # and ASan must not be told of their globals twice.
    target_compile_options(${name} PRIVATE -O1 -fsanitize=fuzzer "SHELL:-mllvm -asan-globals=0")
    target_link_options(${name} PRIVATE -fsanitize=fuzzer LINKER:--allow-multiple-definition)
    if(OSTRELIN_FUZZ_COVERAGE)
        # Replaying a corpus then counts the lines of the covered sources that it reaches.
        target_compile_options(${name} PRIVATE -fprofile-instr-generate -fcoverage-mapping)
        target_link_options(${name} PRIVATE -fprofile-instr-generate)
    endif()
    add_custom_target(run_${name}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${name}_corpus
        COMMAND ${name} -max_total_time=15 -timeout=20 -verbosity=0 -print_final_stats=1 ${max_len} ${name}_corpus
                ${arg_SEEDS}
        VERBATIM)
    add_dependencies(fuzz run_${name})
endfunction()
