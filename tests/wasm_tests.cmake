# The core's unit tests built for WebAssembly and run under Node, so that the browser edition's
# toolchain (32-bit size_t, another standard library) cannot drift unnoticed. Included from the
# top level in an Emscripten build with STREETFOX_WASM_TESTS; GoogleTest is built from Debian's
# sources. The tests that need libvterm stay native.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

set(dir ${PROJECT_SOURCE_DIR}/tests)
file(GLOB golden_files CONFIGURE_DEPENDS ${dir}/golden/*)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/golden_files.cpp
  COMMAND ${CMAKE_COMMAND} -DGOLDEN_DIR=${dir}/golden -DOUTPUT=${CMAKE_BINARY_DIR}/golden_files.cpp
          -P ${PROJECT_SOURCE_DIR}/cmake/embed_golden.cmake
  DEPENDS ${golden_files} ${PROJECT_SOURCE_DIR}/cmake/embed_golden.cmake VERBATIM)
add_library(streetfox_testing STATIC
  ${dir}/support/golden.cpp
  ${CMAKE_BINARY_DIR}/golden_files.cpp
  ${dir}/support/scripted_platform.cpp
  ${dir}/support/catalogue_checks.cpp
  ${dir}/support/timeline.cpp
  ${dir}/support/screen_text.cpp
  ${dir}/support/number_reference.cpp
  ${dir}/support/winning_game.cpp
  ${dir}/support/known_screens.cpp)
target_include_directories(streetfox_testing PUBLIC ${dir})
target_link_libraries(streetfox_testing PUBLIC streetfox_core streetfox_catalogue_messages gtest)

add_executable(unit_tests
  ${dir}/console/number_text_test.cpp
  ${dir}/console/screen_test.cpp
  ${dir}/console/keys_test.cpp
  ${dir}/console/size_notice_test.cpp
  ${dir}/console/terminal_replies_test.cpp
  ${dir}/console/line_editor_test.cpp
  ${dir}/console/generator_test.cpp
  ${dir}/console/console_test.cpp
  ${dir}/scenes/opening_test.cpp
  ${dir}/scenes/town_test.cpp
  ${dir}/scenes/library_test.cpp
  ${dir}/scenes/library_desk_test.cpp
  ${dir}/scenes/kiosk_toilet_bank_test.cpp
  ${dir}/scenes/kuopio_test.cpp
  ${dir}/scenes/varkaus_test.cpp
  ${dir}/scenes/whole_game_test.cpp
  ${dir}/editions/browser_platform_test.cpp
  ${dir}/editions/language_test.cpp
  ${dir}/editions/english_test.cpp
  ${dir}/console/charset_test.cpp
  ${dir}/console/closing_text_test.cpp)
target_link_libraries(unit_tests PRIVATE streetfox_testing streetfox_web_platform
  streetfox_catalogue_messages gtest_main)
target_link_options(unit_tests PRIVATE -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
  -sNODERAWFS=0)
# Node's own fetch confuses the Emscripten runtime of Debian's emscripten.
add_test(NAME wasm_unit_tests COMMAND node --no-experimental-fetch $<TARGET_FILE:unit_tests>)
set_tests_properties(wasm_unit_tests PROPERTIES LABELS web)
