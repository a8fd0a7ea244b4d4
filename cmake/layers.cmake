# The layers of the sources: every library and program of src/ says which libraries it uses,
# and the build checks that each of its files includes only its own headers and those of the
# libraries it uses, directly or through them. An include that points the wrong way (the model
# reaching for the terminal's bytes, the terminal for the console's operations) stops the build
# with the file and the line.
#
#   streetfox_layer(TARGET USES LIBRARY...)   the target's sources (headers listed too) and uses
#   streetfox_check_layers()                  once every layer is known: the check of the build

set_property(GLOBAL PROPERTY STREETFOX_LAYERS "")

# Registers TARGET as a layer that uses the given libraries, and links it to them.
function(streetfox_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES")
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    message(FATAL_ERROR "streetfox_layer: ${target} has no sources of its own")
  endif()
  if(arg_USES)
    if(type STREQUAL "EXECUTABLE")
      target_link_libraries(${target} PRIVATE ${arg_USES})
    else()
      target_link_libraries(${target} PUBLIC ${arg_USES})
    endif()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(files)
  foreach(source IN LISTS sources)
    if(NOT IS_ABSOLUTE ${source})
      set(source ${dir}/${source})
    endif()
    # Generated sources (the catalogues' tables) are the build's, not a layer's to check.
    if(source MATCHES "^${PROJECT_SOURCE_DIR}/src/")
      list(APPEND files ${source})
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY STREETFOX_LAYERS ${target})
  set_property(GLOBAL PROPERTY STREETFOX_LAYER_FILES_${target} "${files}")
  set_property(GLOBAL PROPERTY STREETFOX_LAYER_USES_${target} "${arg_USES}")
endfunction()

# The layers that TARGET may include from: itself and all it uses, directly or not.
function(streetfox_reachable target out)
  set(seen ${target})
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    get_property(uses GLOBAL PROPERTY STREETFOX_LAYER_USES_${current})
    foreach(used IN LISTS uses)
      if(NOT used IN_LIST seen)
        list(APPEND seen ${used})
        list(APPEND queue ${used})
      endif()
    endforeach()
  endwhile()
  set(${out} "${seen}" PARENT_SCOPE)
endfunction()

# Writes what each layer may include and adds the check to the build (part of `all`).
function(streetfox_check_layers)
  get_property(layers GLOBAL PROPERTY STREETFOX_LAYERS)
  set(manifest "")
  set(all_files)
  foreach(layer IN LISTS layers)
    get_property(files GLOBAL PROPERTY STREETFOX_LAYER_FILES_${layer})
    streetfox_reachable(${layer} reachable)
    foreach(used IN LISTS reachable)
      if(NOT used IN_LIST layers)
        message(FATAL_ERROR "streetfox_layer: ${layer} uses ${used}, which is no layer")
      endif()
    endforeach()
    string(REPLACE ";" "," files_field "${files}")
    string(REPLACE ";" "," reachable_field "${reachable}")
    string(APPEND manifest "${layer}|${reachable_field}|${files_field}\n")
    list(APPEND all_files ${files})
  endforeach()
  set(manifest_file ${CMAKE_BINARY_DIR}/layers.txt)
  file(WRITE ${manifest_file}.new "${manifest}")
  file(COPY_FILE ${manifest_file}.new ${manifest_file} ONLY_IF_DIFFERENT)
  set(stamp ${CMAKE_BINARY_DIR}/layers.checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest_file} -DSOURCE_ROOT=${PROJECT_SOURCE_DIR}/src
            -DSTAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
    DEPENDS ${manifest_file} ${all_files} ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
    COMMENT "Checking that every include of src/ points down its layers" VERBATIM)
  add_custom_target(layers ALL DEPENDS ${stamp})
endfunction()
