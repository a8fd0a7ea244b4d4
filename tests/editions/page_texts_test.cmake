# The page's texts script (cmake/page_texts.cmake) made from a small catalogue of its own: every
# translated page text becomes one entry, a text with a semicolon in it whole.
#   cmake -DMAKER=cmake/page_texts.cmake -DSCRATCH=dir -DMSGGREP=... -DMSGATTRIB=... -P this
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
file(WRITE ${SCRATCH}/xx.po [=[msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

#: web/texts.js:1
msgid "Yksi; kaksi"
msgstr "One; two"

#: web/texts.js:2
msgid "Kolme"
msgstr "Three"

#: src/adventure/scenes/opening.cpp:3
msgid "Neljä"
msgstr "Four"
]=])
execute_process(COMMAND ${CMAKE_COMMAND} -DOUTPUT=${SCRATCH}/page-texts.js -DPO_FILES=${SCRATCH}/xx.po
                        -DMSGGREP=${MSGGREP} -DMSGATTRIB=${MSGATTRIB} -P ${MAKER}
                COMMAND_ERROR_IS_FATAL ANY)
file(READ ${SCRATCH}/page-texts.js script)
foreach(expected [=["Yksi; kaksi": "One; two",]=] [=["Kolme": "Three",]=])
  string(FIND "${script}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no ${expected} in the page's texts:\n${script}")
  endif()
endforeach()
if(script MATCHES "Four")
  message(FATAL_ERROR "a text of the game among the page's:\n${script}")
endif()
file(REMOVE_RECURSE ${SCRATCH})
