# Precompiled headers: the system headers that nearly every unity batch parses anew (the standard
# library, GoogleTest, Qt Widgets), compiled once per group of targets built with the same flags and
# shared through REUSE_FROM. The project's own headers stay out, so that editing one rebuilds no
# precompiled header. On by default with g++ only: clang parses these headers fast enough that its
# builds gained nothing, and ccache cannot reuse a clang build's objects in another build folder
# when they take a precompiled header.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(pch_default ON)
else()
    set(pch_default OFF)
endif()
option(ZENTARO_PCH "Precompile the system headers the sources share" ${pch_default})

# ccache caches a source that uses a precompiled header only with these: it cannot see the header's
# macros, and the header is compiled moments before its users.
if(ZENTARO_PCH AND CCACHE_PROGRAM)
    set(sloppiness $ENV{CCACHE_SLOPPINESS} pch_defines time_macros include_file_mtime include_file_ctime)
    string(REPLACE ";" "," sloppiness "${sloppiness}")
    string(REGEX REPLACE "^,+" "" sloppiness "${sloppiness}")
    set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=${sloppiness} ${CCACHE_PROGRAM})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_C_COMPILER_LAUNCHER})
endif()

set(ZENTARO_PCH_STD <algorithm> <array> <cstdint> <cstring> <filesystem> <functional> <map> <memory> <optional>
    <set> <stdexcept> <string> <string_view> <unordered_map> <utility> <vector>)
set(ZENTARO_PCH_TEST <gtest/gtest.h> <fstream> <sstream>)
set(ZENTARO_PCH_QT <QApplication> <QCheckBox> <QComboBox> <QDialog> <QDialogButtonBox> <QFormLayout>
    <QHBoxLayout> <QLabel> <QLineEdit> <QPainter> <QPlainTextEdit> <QPushButton> <QString> <QTabWidget>
    <QTreeWidget> <QVBoxLayout> <QWidget>)

# Whether <target> compiles against Qt, through its own links or those of the libraries it links.
function(zentaro_pch_uses_qt target out)
    get_property(known GLOBAL PROPERTY ZENTARO_PCH_QT_${target} SET)
    if(known)
        get_property(uses GLOBAL PROPERTY ZENTARO_PCH_QT_${target})
        set(${out} ${uses} PARENT_SCOPE)
        return()
    endif()
    set(uses OFF)
    get_target_property(links ${target} LINK_LIBRARIES)
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    foreach(item IN LISTS links interface)
        if(item MATCHES "^Qt6?::")
            set(uses ON)
        elseif(NOT item MATCHES "^\\$<" AND TARGET ${item})
            get_target_property(imported ${item} IMPORTED)
            if(NOT imported)
                zentaro_pch_uses_qt(${item} item_uses)
                if(item_uses)
                    set(uses ON)
                endif()
            endif()
        endif()
        if(uses)
            break()
        endif()
    endforeach()
    set_property(GLOBAL PROPERTY ZENTARO_PCH_QT_${target} ${uses})
    set(${out} ${uses} PARENT_SCOPE)
endfunction()

# The flags a directory adds to every source in it; a target shares a precompiled header only with
# targets whose directories give the same.
function(zentaro_pch_directory_flags dir out)
    string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
    get_directory_property(options DIRECTORY ${dir} COMPILE_OPTIONS)
    get_directory_property(definitions DIRECTORY ${dir} COMPILE_DEFINITIONS)
    get_directory_property(flags DIRECTORY ${dir} DEFINITION CMAKE_CXX_FLAGS)
    get_directory_property(config_flags DIRECTORY ${dir} DEFINITION CMAKE_CXX_FLAGS_${config})
    set(${out} "${options}|${definitions}|${flags}|${config_flags}" PARENT_SCOPE)
endfunction()

# The target that compiles one group's header, made in the calling directory: an empty source
# compiled with the directory's flags.
function(zentaro_pch_host name)
    if(TARGET ${name})
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "HEADERS;LIBS" ${ARGN})
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "")
    add_library(${name} OBJECT ${source})
    # A unity file names the source by its absolute path, which ccache cannot match in another folder.
    set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        # Else ccache refuses every source that uses the header.
        target_compile_options(${name} PRIVATE -Xclang -fno-pch-timestamp)
    endif()
endfunction()

# zentaro_precompile_headers(PREFIX name [TEST] [DIRECTORIES dir...]): every library and program made
# in the given directories (the calling one by default) and below reuses the precompiled header of its
# group, made in the calling directory (<name>_pch: standard library; <name>_qt_pch: with Qt Widgets;
# TEST: both with GoogleTest). Sources with compile options of their own (another optimisation level)
# and targets in folders with other flags than the calling one compile without it.
function(zentaro_precompile_headers)
    if(NOT ZENTARO_PCH)
        return()
    endif()
    cmake_parse_arguments(ARG "TEST" "PREFIX" "DIRECTORIES" ${ARGN})
    set(headers ${ZENTARO_PCH_STD})
    set(libs "")
    if(ARG_TEST)
        list(APPEND headers ${ZENTARO_PCH_TEST})
        list(APPEND libs GTest::gtest)
    endif()
    zentaro_pch_directory_flags(${CMAKE_CURRENT_SOURCE_DIR} host_flags)
    set(dirs ${CMAKE_CURRENT_SOURCE_DIR})
    if(ARG_DIRECTORIES)
        list(TRANSFORM ARG_DIRECTORIES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE dirs)
    endif()
    while(dirs)
        list(POP_FRONT dirs dir)
        get_directory_property(subdirs DIRECTORY ${dir} SUBDIRECTORIES)
        list(APPEND dirs ${subdirs})
        zentaro_pch_directory_flags(${dir} flags)
        if(NOT flags STREQUAL host_flags)
            continue()
        endif()
        get_directory_property(targets DIRECTORY ${dir} BUILDSYSTEM_TARGETS)
        get_directory_property(dir_options DIRECTORY ${dir} COMPILE_OPTIONS)
        foreach(target IN LISTS targets)
            if(target MATCHES "_pch$")
                continue()
            endif()
            get_target_property(type ${target} TYPE)
            # A target starts with its directory's options; any it adds leave it out.
            get_target_property(options ${target} COMPILE_OPTIONS)
            if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
               OR NOT "${options}" STREQUAL "${dir_options}")
                continue()
            endif()
            zentaro_pch_uses_qt(${target} uses_qt)
            if(uses_qt)
                set(host ${ARG_PREFIX}_qt_pch)
                find_package(Qt6 REQUIRED COMPONENTS Widgets)
                zentaro_pch_host(${host} HEADERS ${headers} ${ZENTARO_PCH_QT} LIBS ${libs} Qt6::Widgets)
            else()
                set(host ${ARG_PREFIX}_pch)
                zentaro_pch_host(${host} HEADERS ${headers} LIBS ${libs})
            endif()
            target_precompile_headers(${target} REUSE_FROM ${host})
            if(ARG_TEST)
                # GoogleTest's own definitions are part of its header: support code that does not
                # link it compiles with them too, to take the header.
                target_compile_definitions(${target} PRIVATE
                    $<TARGET_PROPERTY:GTest::gtest,INTERFACE_COMPILE_DEFINITIONS>)
                target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:GTest::gtest,INTERFACE_COMPILE_OPTIONS>)
            endif()
            get_target_property(sources ${target} SOURCES)
            foreach(source IN LISTS sources)
                cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir})
                get_source_file_property(source_options ${source} DIRECTORY ${dir} COMPILE_OPTIONS)
                if(source_options)
                    set_source_files_properties(${source} DIRECTORY ${dir} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
                endif()
            endforeach()
        endforeach()
    endwhile()
endfunction()
