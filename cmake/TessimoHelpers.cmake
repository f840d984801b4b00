# tessimo_add_test(NAME <target> SOURCES <files...> LIBS <targets...>)
# One GoogleTest binary; each TEST becomes a CTest case, listed when CTest
# runs (not at build time, so a sanitizer build discovers nothing early).
function(tessimo_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT TESSIMO_BUILD_TESTS)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
    # A test never touches the user's own settings file.
    PROPERTIES ENVIRONMENT "TESSIMO_SOURCE_DIR=${CMAKE_SOURCE_DIR};TESSIMO_BIN_DIR=${CMAKE_BINARY_DIR}/bin;TESSIMO_REGISTRY_FILE=${CMAKE_BINARY_DIR}/test-settings/registry.ini")
endfunction()

# tessimo_add_fuzzer(NAME <target> SOURCES <files...> [INCLUDES <dirs...>]
#                    [LIBS <targets...>])
# One libFuzzer binary (TESSIMO_FUZZ only), its sources built with the
# fuzzer's coverage, AddressSanitizer and UndefinedBehaviorSanitizer; the
# libraries are linked as they are built. Part of the target "fuzz".
function(tessimo_add_fuzzer)
  cmake_parse_arguments(F "" "NAME" "SOURCES;INCLUDES;LIBS" ${ARGN})
  if(NOT TESSIMO_FUZZ)
    return()
  endif()
  add_executable(${F_NAME} ${F_SOURCES})
  target_include_directories(${F_NAME} PRIVATE ${F_INCLUDES})
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  target_compile_options(${F_NAME} PRIVATE
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -g)
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
  add_dependencies(fuzz ${F_NAME})
endfunction()
