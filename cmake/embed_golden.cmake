# Writes a C++ source that holds every file of tests/golden/ as a string, by its name, for
# tests/support/golden.cpp:
#   cmake -DGOLDEN_DIR=tests/golden -DOUTPUT=golden_files.cpp -P embed_golden.cmake
file(GLOB files RELATIVE ${GOLDEN_DIR} ${GOLDEN_DIR}/*)
list(SORT files)
set(entries "")
foreach(name IN LISTS files)
  file(READ ${GOLDEN_DIR}/${name} contents)
  if(contents MATCHES "\\)golden\"")
    message(FATAL_ERROR "tests/golden/${name} holds the string's own end marker")
  endif()
  string(APPEND entries "        {\"${name}\", R\"golden(${contents})golden\"},\n")
endforeach()
file(WRITE ${OUTPUT}.new "// Generated from tests/golden/ by cmake/embed_golden.cmake.
#include <map>
#include <string_view>

namespace testing_support {

const std::map<std::string_view, std::string_view>& builtInGoldenFiles() {
    static const std::map<std::string_view, std::string_view> files{
${entries}    };
    return files;
}

}  // namespace testing_support
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
