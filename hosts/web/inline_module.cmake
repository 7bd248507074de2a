# Writes the page with the WebAssembly module inlined as base64:
#   cmake -DMODULE=<game.wasm> -DPAGE_TEMPLATE=<page.html.in> -DPAGE=<page.html>
#         -DBASE64=<base64 program> -P inline_module.cmake
foreach(variable MODULE PAGE_TEMPLATE PAGE BASE64)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "inline_module.cmake needs -D${variable}=...")
  endif()
endforeach()

execute_process(COMMAND ${BASE64} -w 0 ${MODULE}
                OUTPUT_VARIABLE encoded RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR encoded STREQUAL "")
  message(FATAL_ERROR "could not encode ${MODULE}")
endif()
file(READ ${PAGE_TEMPLATE} page)
string(FIND "${page}" "@TOLVIN_WASM_BASE64@" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${PAGE_TEMPLATE} has no place for the module")
endif()
string(REPLACE "@TOLVIN_WASM_BASE64@" "${encoded}" page "${page}")
file(WRITE ${PAGE} "${page}")
