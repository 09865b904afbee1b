# Generates the headers of symbolic resource ids (GenerateIds.py) into the build tree as the header-only
# library TARGET, which the code libraries link:
#   zv_generate_resource_ids(TARGET [SCOPE name] STRINGS ... [MENUS ...] DIALOGS ...)
# Without SCOPE: the archive manager's zv::Str, zv::Cmd and zv::Dlg<Template> (StringIds.h, ...); with it:
# zv::<name>::Str and zv::<name>::Dlg<Template> in headers whose names start with the capitalised scope.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(zv_generate_resource_ids target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "SCOPE" "STRINGS;MENUS;DIALOGS")
  set(outdir ${CMAKE_CURRENT_BINARY_DIR}/${target})
  set(prefix "")
  set(scope_option "")
  if(ARG_SCOPE)
    string(SUBSTRING "${ARG_SCOPE}" 0 1 first)
    string(TOUPPER "${first}" first)
    string(SUBSTRING "${ARG_SCOPE}" 1 -1 rest)
    set(prefix "${first}${rest}")
    set(scope_option --scope ${ARG_SCOPE})
  endif()
  set(outputs ${outdir}/${prefix}StringIds.h)
  if(ARG_MENUS)
    list(APPEND outputs ${outdir}/${prefix}CommandIds.h)
  endif()
  foreach(dialog IN LISTS ARG_DIALOGS)
    get_filename_component(name ${dialog} NAME_WE)
    list(APPEND outputs ${outdir}/${prefix}Dlg${name}.h)
  endforeach()
  set(script ${CMAKE_CURRENT_SOURCE_DIR}/GenerateIds.py)
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND Python3::Interpreter ${script} ${outdir} ${scope_option} --strings ${ARG_STRINGS}
            --menus ${ARG_MENUS} --dialogs ${ARG_DIALOGS}
    DEPENDS ${script} ${ARG_STRINGS} ${ARG_MENUS} ${ARG_DIALOGS}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    COMMENT "Generating resource id headers of ${target}"
    VERBATIM)
  add_custom_target(${target}_generate DEPENDS ${outputs})
  add_library(${target} INTERFACE)
  target_include_directories(${target} INTERFACE ${outdir})
  add_dependencies(${target} ${target}_generate)
endfunction()
