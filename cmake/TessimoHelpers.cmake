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
