# Keeps the libraries in layers that link one way.
#
# check_layers(TARGET...) takes the program's targets. When the top directory
# has been read (so a link added in a subdirectory counts too) it stops
# configuring if any of them reaches itself through its links, and it adds a
# build step, run before any of them compiles, that reads every #include of a
# project file in their listed sources and headers (quoted, or in angle
# brackets under one of the project's folders) and fails when one names a
# header owned by a target the includer does not link, or a file no target
# owns. An include pointing up a layer therefore breaks the build even while
# the linker would still find the symbols.
#
# Run as a script (cmake -DMAP=... -DSTAMP=... -P layers.cmake) it is that
# build step.

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.20)
  include(${MAP})
  set(errors "")
  # The project's own top folders: an include in angle brackets that starts
  # with one of them points into the project as much as a quoted one.
  set(folders "")
  foreach(target IN LISTS LAYER_TARGETS)
    foreach(source IN LISTS LAYER_SOURCES_${target})
      string(REGEX REPLACE "/.*" "" top "${source}")
      list(APPEND folders ${top})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  foreach(target IN LISTS LAYER_TARGETS)
    foreach(source IN LISTS LAYER_SOURCES_${target})
      file(STRINGS ${LAYER_ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
      get_filename_component(folder ${source} DIRECTORY)
      foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*" "\\1" name "${line}")
        if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<")
          string(REGEX REPLACE "/.*" "" top "${name}")
          if(NOT name MATCHES "/" OR NOT top IN_LIST folders)
            continue()
          endif()
        endif()
        if(EXISTS ${LAYER_ROOT}/${folder}/${name})
          set(name ${folder}/${name})
        endif()
        set(owner "")
        foreach(candidate IN LISTS LAYER_TARGETS)
          if(name IN_LIST LAYER_SOURCES_${candidate})
            set(owner ${candidate})
          endif()
        endforeach()
        if(owner STREQUAL "")
          string(APPEND errors "${source}: includes ${name}, which no library lists\n")
        elseif(NOT owner IN_LIST LAYER_ALLOWED_${target})
          string(APPEND errors
            "${source}: includes ${name} of ${owner}, a layer ${target} does not link\n")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(NOT errors STREQUAL "")
    message(FATAL_ERROR "Includes against the layers:\n${errors}")
  endif()
  file(TOUCH ${STAMP})
  return()
endif()

# Every target of TARGETS that TARGET links, directly or through others.
function(_layers_reach target targets out)
  set(reached "")
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    get_target_property(links ${current} LINK_LIBRARIES)
    if(NOT links)
      continue()
    endif()
    foreach(link IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(link IN_LIST targets AND NOT link IN_LIST reached)
        list(APPEND reached ${link})
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${reached} PARENT_SCOPE)
endfunction()

function(_layers_check_now)
  set(targets ${ARGN})
  set(map ${CMAKE_BINARY_DIR}/layers_map.cmake)
  set(stamp ${CMAKE_BINARY_DIR}/layers.stamp)
  set(content "set(LAYER_ROOT ${CMAKE_SOURCE_DIR})\nset(LAYER_TARGETS ${targets})\n")
  set(all_sources "")
  foreach(target IN LISTS targets)
    _layers_reach(${target} "${targets}" reached)
    if(target IN_LIST reached)
      message(FATAL_ERROR "Link cycle: ${target} reaches itself through ${reached}")
    endif()
    get_target_property(base ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    set(relative "")
    foreach(source IN LISTS sources)
      get_filename_component(absolute ${source} ABSOLUTE BASE_DIR ${base})
      file(RELATIVE_PATH source ${CMAKE_SOURCE_DIR} ${absolute})
      list(APPEND relative ${source})
      list(APPEND all_sources ${absolute})
    endforeach()
    string(APPEND content "set(LAYER_SOURCES_${target} ${relative})\n"
                          "set(LAYER_ALLOWED_${target} ${target} ${reached})\n")
  endforeach()
  file(WRITE ${map} "${content}")
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DMAP=${map} -DSTAMP=${stamp} -P ${CMAKE_SOURCE_DIR}/cmake/layers.cmake
    DEPENDS ${all_sources} ${map} ${CMAKE_SOURCE_DIR}/cmake/layers.cmake
    COMMENT "Checking that every include points down the layers")
  add_custom_target(layers DEPENDS ${stamp})
  foreach(target IN LISTS targets)
    add_dependencies(${target} layers)
  endforeach()
endfunction()

function(check_layers)
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _layers_check_now ${ARGN})")
endfunction()
