# Writes OUTPUT, the page's script window.streetfoxPageTexts: for each catalogue of PO_FILES, its
# translations of the page's own texts (the entries taken from web/), by their Finnish text.
# Run as: cmake -DOUTPUT=... "-DPO_FILES=a.po;b.po" -DMSGGREP=... -DMSGATTRIB=... -P page_texts.cmake
set(catalogues "")
foreach(po IN LISTS PO_FILES)
  get_filename_component(code ${po} NAME_WE)
  execute_process(COMMAND ${MSGGREP} --location=web/* ${po}
                  COMMAND ${MSGATTRIB} --no-wrap --no-location --no-obsolete --translated
                  OUTPUT_VARIABLE entries COMMAND_ERROR_IS_FATAL ANY)
  # One line a string: PO's escapes (\" \\ \n \t) mean the same in JavaScript. CMake's lists
  # split at semicolons, so a text's own stand in for themselves until its line is made.
  string(REPLACE ";" "@semicolon@" entries "${entries}")
  string(REGEX MATCHALL "msgid \"[^\n]*\"\nmsgstr \"[^\n]*\"" pairs "${entries}")
  set(texts "")
  foreach(pair IN LISTS pairs)
    string(REGEX REPLACE "msgid (\"[^\n]*\")\nmsgstr (\"[^\n]*\")" "    \\1: \\2,\n" line "${pair}")
    string(REPLACE "@semicolon@" ";" line "${line}")
    if(NOT line MATCHES "^    \"\":")
      string(APPEND texts "${line}")
    endif()
  endforeach()
  string(APPEND catalogues "  \"${code}\": {\n${texts}  },\n")
endforeach()
file(WRITE ${OUTPUT}.new "// Made from po/*.po by cmake/page_texts.cmake: the page's own texts in each language.
window.streetfoxPageTexts = {
${catalogues}};
")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUTPUT}.new ${OUTPUT})
file(REMOVE ${OUTPUT}.new)
