# The build's check of the layers (cmake/check_layers.cmake) on a small tree of its own: an
# include down the layers passes, one that points up or at a header no layer lists fails with
# the file and what it included.
#   cmake -DCHECKER=cmake/check_layers.cmake -DSCRATCH=dir -P layers_test.cmake
set(src ${SCRATCH}/src)
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${src}/low ${src}/high)
file(WRITE ${src}/low/low.h "#pragma once\n#include <string>\n")
file(WRITE ${src}/low/stray.h "#pragma once\n")
file(WRITE ${src}/high/high.h "#pragma once\n#include \"low/low.h\"\n")

# Runs the check on the tree with low.cpp's contents; its messages in `output`, its result.
function(check contents output result)
  file(WRITE ${src}/low/low.cpp "${contents}")
  file(WRITE ${SCRATCH}/layers.txt
       "low|low|${src}/low/low.h,${src}/low/low.cpp\nhigh|high,low|${src}/high/high.h\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DMANIFEST=${SCRATCH}/layers.txt -DSOURCE_ROOT=${src}
                          -DSTAMP=${SCRATCH}/stamp -P ${CHECKER}
                  RESULT_VARIABLE code ERROR_VARIABLE messages)
  set(${output} "${messages}" PARENT_SCOPE)
  set(${result} ${code} PARENT_SCOPE)
endfunction()

check("#include \"low/low.h\"\n#include \"build_config.h\"\n" messages code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "an include of its own layer (and a generated one) was refused:\n${messages}")
endif()
check("#include \"low/low.h\"\n#include \"high/high.h\"\n" messages code)
if(code EQUAL 0 OR NOT messages MATCHES "src/low/low.cpp \\(low\\): high/high.h is high's, which low does not use")
  message(FATAL_ERROR "an include up the layers was let through:\n${messages}")
endif()
check("#include \"low/stray.h\"\n" messages code)
if(code EQUAL 0 OR NOT messages MATCHES "src/low/low.cpp: low/stray.h belongs to no layer")
  message(FATAL_ERROR "a header that no layer lists was let through:\n${messages}")
endif()
file(REMOVE_RECURSE ${SCRATCH})
