# Generates the headers of symbolic resource ids (GenerateIds.py) into the build tree as the header-only
# library TARGET, which the code libraries link: zv_generate_resource_ids(TARGET STRINGS ... MENUS ... DIALOGS ...).
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(zv_generate_resource_ids target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "STRINGS;MENUS;DIALOGS")
  set(outdir ${CMAKE_CURRENT_BINARY_DIR}/ids)
  set(outputs ${outdir}/CommandIds.h ${outdir}/StringIds.h)
  foreach(dialog IN LISTS ARG_DIALOGS)
    get_filename_component(name ${dialog} NAME_WE)
    list(APPEND outputs ${outdir}/Dlg${name}.h)
  endforeach()
  set(script ${CMAKE_CURRENT_SOURCE_DIR}/GenerateIds.py)
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND Python3::Interpreter ${script} ${outdir} --strings ${ARG_STRINGS} --menus ${ARG_MENUS}
            --dialogs ${ARG_DIALOGS}
    DEPENDS ${script} ${ARG_STRINGS} ${ARG_MENUS} ${ARG_DIALOGS}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    COMMENT "Generating resource id headers"
    VERBATIM)
  add_custom_target(${target}_generate DEPENDS ${outputs})
  add_library(${target} INTERFACE)
  target_include_directories(${target} INTERFACE ${outdir})
  add_dependencies(${target} ${target}_generate)
endfunction()
