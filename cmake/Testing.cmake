find_package(GTest REQUIRED)

# Which tests a tree builds. The plain libraries' tests need no Qt; a tree may leave them out
# (ZENTARO_PLAIN_TESTS=OFF) and build only the Qt tests and those that drive other programs. test.sh
# builds them in both of its trees: optimised as the program ships, and under the sanitizers. Tests
# labelled "services" run against the real servers in the optimised tree only: the sanitizer tree
# leaves them out.
option(ZENTARO_PLAIN_TESTS "Build the tests of the plain libraries" ON)
set(ZENTARO_TEST_BATCH_SIZE 6 CACHE STRING "Test sources compiled together in one unity batch")

# zentaro_add_test(name SOURCES ... LIBS ... [LABELS ...] [SHARDS n | PARTS part=filter ...] [QT]
#                  [NO_SANITIZE])
# QT: a Qt test, built in every tree that has Qt. NO_SANITIZE: drives other programs, left out of the
# sanitizer tree and built in every other. Any other test is a plain one (ZENTARO_PLAIN_TESTS).
# SHARDS splits the program's cases over n ctest entries that run side by side; each entry is
# <name>_<i>, and ctest -R <name> selects them all. PARTS splits them by gtest filter instead, one
# entry <name>_<part> each, so that the caller can give each part the locks its cases need.
function(zentaro_add_test name)
    cmake_parse_arguments(ARG "QT;NO_SANITIZE" "SHARDS" "SOURCES;LIBS;LABELS;PARTS" ${ARGN})
    if(ARG_QT AND ZENTARO_PLAIN_ONLY)
        return()
    endif()
    if(ZENTARO_SANITIZE AND (ARG_NO_SANITIZE OR "services" IN_LIST ARG_LABELS))
        return()
    endif()
    if(NOT ARG_QT AND NOT ARG_NO_SANITIZE AND NOT ZENTARO_PLAIN_TESTS)
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    if(TARGET zentaro_test_support)
        target_link_libraries(${name} PRIVATE zentaro_test_support zentaro_source_folder_check)
    endif()
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    if(ZENTARO_UNITY)
        set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ZENTARO_TEST_BATCH_SIZE})
    endif()
    if(ARG_QT)
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
    endif()
    set(env "ZENTARO_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
    if(ARG_QT)
        list(APPEND env "QT_QPA_PLATFORM=offscreen")
    endif()
    if(NOT ARG_SHARDS)
        set(ARG_SHARDS 1)
    endif()
    set(tests "")
    if(ARG_PARTS)
        foreach(part IN LISTS ARG_PARTS)
            string(FIND "${part}" "=" at)
            string(SUBSTRING "${part}" 0 ${at} part_name)
            math(EXPR at "${at} + 1")
            string(SUBSTRING "${part}" ${at} -1 filter)
            add_test(NAME ${name}_${part_name} COMMAND ${name} "--gtest_filter=${filter}")
            set_tests_properties(${name}_${part_name} PROPERTIES ENVIRONMENT "${env}")
            list(APPEND tests ${name}_${part_name})
        endforeach()
    elseif(ARG_SHARDS EQUAL 1)
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
        list(APPEND tests ${name})
    else()
        math(EXPR last "${ARG_SHARDS} - 1")
        foreach(i RANGE ${last})
            add_test(NAME ${name}_${i} COMMAND ${name})
            set_tests_properties(${name}_${i} PROPERTIES ENVIRONMENT
                                 "${env};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${i}")
            list(APPEND tests ${name}_${i})
        endforeach()
    endif()
    if(ARG_LABELS)
        set_tests_properties(${tests} PROPERTIES LABELS "${ARG_LABELS}")
    endif()
endfunction()

# zentaro_add_test_objects(name SOURCES ... LIBS ...): sources that several plain test programs share
# (support code, or cases run both locally and against the servers), compiled once as an object
# library; link it into each program through LIBS.
function(zentaro_add_test_objects name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    if(NOT ZENTARO_PLAIN_TESTS)
        return()
    endif()
    add_library(${name} OBJECT ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS} GTest::gtest GTest::gmock)
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/tests)
    if(ZENTARO_UNITY)
        set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ZENTARO_TEST_BATCH_SIZE})
    endif()
endfunction()
