# Turns the compiled catalogues (.mo) of MO_FILES into OUTPUT, a C++ source of the tables that
# i18n::compiledCatalogues() gives: each translation under the hash of its Finnish original (the
# code holds the originals already), in the form that src/i18n/catalogue.h describes. Each
# file's name without .mo is its language's code. Fails when two texts of the catalogues or of
# KEYS_MO (the template's texts, compiled) have the same hash, since a lookup would confuse
# them. TEST_OUTPUT gets every message's original and translation, for the tests.
# Run as: cmake -DOUTPUT=... -DTEST_OUTPUT=... "-DMO_FILES=a.mo;b.mo" -DKEYS_MO=... -P this
cmake_minimum_required(VERSION 3.20)

# The 32-bit word at byte `offset` of a .mo file's hex, in its byte order, as a number.
function(mo_word hex offset big_endian out)
  math(EXPR at "${offset} * 2")
  string(SUBSTRING "${hex}" ${at} 8 w)
  if(NOT big_endian)
    string(REGEX REPLACE "^(..)(..)(..)(..)$" "\\4\\3\\2\\1" w "${w}")
  endif()
  math(EXPR value "0x${w}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()

# The bytes (hex) of message `index` of the table at `table`.
function(mo_string hex table index big_endian out)
  math(EXPR entry "${table} + ${index} * 8")
  mo_word("${hex}" ${entry} ${big_endian} length)
  math(EXPR entry "${entry} + 4")
  mo_word("${hex}" ${entry} ${big_endian} offset)
  math(EXPR at "${offset} * 2")
  math(EXPR size "${length} * 2")
  string(SUBSTRING "${hex}" ${at} ${size} s)
  set(${out} "${s}" PARENT_SCOPE)
endfunction()

# FNV-1a of the bytes (hex), 32 bits, as eight hex digits: i18n::messageHash.
function(message_hash hex out)
  set(h 2166136261)
  string(REGEX MATCHALL ".." bytes "${hex}")
  foreach(b IN LISTS bytes)
    math(EXPR h "((${h} ^ 0x${b}) * 16777619) & 0xffffffff")
  endforeach()
  math(EXPR h "${h} + 0x100000000" OUTPUT_FORMAT HEXADECIMAL)  # a fixed width, which sorts
  string(SUBSTRING "${h}" 3 8 h)
  set(${out} ${h} PARENT_SCOPE)
endfunction()

# The messages of a .mo file but its header (the empty original): lists of originals and
# translations (hex), in the file's order.
function(read_mo mo out_originals out_translations)
  file(READ ${mo} hex HEX)
  string(SUBSTRING "${hex}" 0 8 magic)
  if(magic STREQUAL "de120495")
    set(big_endian FALSE)
  elseif(magic STREQUAL "950412de")
    set(big_endian TRUE)
  else()
    message(FATAL_ERROR "${mo} is no compiled catalogue")
  endif()
  mo_word("${hex}" 8 ${big_endian} count)
  mo_word("${hex}" 12 ${big_endian} originals_table)
  mo_word("${hex}" 16 ${big_endian} translations_table)
  set(originals "")
  set(translations "")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      mo_string("${hex}" ${originals_table} ${i} ${big_endian} original)
      mo_string("${hex}" ${translations_table} ${i} ${big_endian} translation)
      if(NOT original STREQUAL "")
        list(APPEND originals "${original}")
        list(APPEND translations "${translation}")
      endif()
    endforeach()
  endif()
  set(${out_originals} "${originals}" PARENT_SCOPE)
  set(${out_translations} "${translations}" PARENT_SCOPE)
endfunction()

# A number as four bytes, least significant first, for a C++ array.
function(le_word value out)
  math(EXPR v "${value} + 0x100000000" OUTPUT_FORMAT HEXADECIMAL)
  string(REGEX REPLACE "^0x1(..)(..)(..)(..)$" "0x\\4,0x\\3,0x\\2,0x\\1," bytes "${v}")
  set(${out} "${bytes}" PARENT_SCOPE)
endfunction()

# Hex as a C++ string literal, every byte escaped.
function(hex_literal hex out)
  string(REGEX REPLACE "(..)" "\\\\x\\1" s "${hex}")
  set(${out} "\"${s}\"" PARENT_SCOPE)
endfunction()

# Every text that a lookup may be asked for, with its hash: no two may share one.
set(hash_of_text "")
function(check_unique hash original source)
  if(DEFINED "seen_${hash}" AND NOT "${seen_${hash}}" STREQUAL "${original}")
    message(FATAL_ERROR "Two texts have the hash ${hash} (${source}): the catalogues need "
                        "another hash in cmake/embed_catalogues.cmake and src/i18n/catalogue.h")
  endif()
  set("seen_${hash}" "${original}" PARENT_SCOPE)
endfunction()

if(KEYS_MO)
  read_mo(${KEYS_MO} keys unused)
  foreach(original IN LISTS keys)
    message_hash("${original}" hash)
    check_unique(${hash} "${original}" ${KEYS_MO})
  endforeach()
endif()

set(arrays "")
set(entries "")
set(test_arrays "")
set(test_entries "")
foreach(mo IN LISTS MO_FILES)
  get_filename_component(code ${mo} NAME_WE)
  string(MAKE_C_IDENTIFIER ${code} name)
  read_mo(${mo} originals translations)
  list(LENGTH originals count)
  # The messages by hash: "HASH:INDEX" sorts by the hash.
  set(order "")
  set(test_messages "")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      list(GET originals ${i} original)
      list(GET translations ${i} translation)
      message_hash("${original}" hash)
      check_unique(${hash} "${original}" ${mo})
      list(APPEND order "${hash}:${i}")
      hex_literal("${original}" o)
      hex_literal("${translation}" t)
      string(APPEND test_messages "    {${o},\n     ${t}},\n")
    endforeach()
  endif()
  list(SORT order)
  le_word(${count} table)
  set(ends "")
  set(texts "")
  set(end 0)
  foreach(item IN LISTS order)
    string(REGEX REPLACE "^(........):(.*)$" "\\1;\\2" parts "${item}")
    list(GET parts 0 hash)
    list(GET parts 1 i)
    list(GET translations ${i} translation)
    string(LENGTH "${translation}" digits)
    math(EXPR end "${end} + ${digits} / 2")
    le_word(0x${hash} h)
    le_word(${end} e)
    string(APPEND table "${h}")
    string(APPEND ends "${e}")
    string(APPEND texts "${translation}")
  endforeach()
  string(APPEND table "${ends}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," texts "${texts}")
  string(APPEND table "${texts}")
  string(REPEAT "0x..," 16 line)  # CMake's expressions have no {16}
  string(REGEX REPLACE "(${line})" "\\1\n    " table "${table}")
  string(APPEND arrays "const unsigned char kCatalogue_${name}[] = {\n    ${table}\n};\n")
  string(APPEND entries "    {\"${code}\", kCatalogue_${name}},\n")
  if(count EQUAL 0)
    string(APPEND test_entries "    {\"${code}\", {}},\n")
  else()
    string(APPEND test_arrays "const CatalogueMessage kMessages_${name}[] = {\n${test_messages}};\n")
    string(APPEND test_entries "    {\"${code}\", kMessages_${name}},\n")
  endif()
endforeach()
list(LENGTH MO_FILES languages)
if(languages EQUAL 0)
  set(entries "    {}\n")
  set(test_entries "    {}\n")
endif()

file(WRITE ${OUTPUT}.new "// Generated by cmake/embed_catalogues.cmake from po/*.po: the compiled catalogues.
#include \"i18n/language.h\"

namespace i18n {

namespace {
${arrays}
const CompiledCatalogue kCatalogues[] = {
${entries}};
}  // namespace

std::span<const CompiledCatalogue> compiledCatalogues() {
    return std::span<const CompiledCatalogue>(kCatalogues, ${languages});
}

}  // namespace i18n
")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUTPUT}.new ${OUTPUT})
file(REMOVE ${OUTPUT}.new)

if(TEST_OUTPUT)
  file(WRITE ${TEST_OUTPUT}.new "// Generated by cmake/embed_catalogues.cmake from po/*.po: each catalogue's messages.
#include \"support/catalogue_messages.h\"

namespace {
${test_arrays}
const CatalogueMessages kAll[] = {
${test_entries}};
}  // namespace

std::span<const CatalogueMessages> catalogueMessages() {
    return std::span<const CatalogueMessages>(kAll, ${languages});
}
")
  execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TEST_OUTPUT}.new ${TEST_OUTPUT})
  file(REMOVE ${TEST_OUTPUT}.new)
endif()
