# The web page, built with emcmake by scripts/web.sh: the canvas device, the
# page's program and the page's static files, together in site/ of the build
# folder, ready to be served as they are.
add_library(platform_canvas STATIC platform/canvas_device.cpp platform/canvas_device.h)
target_link_libraries(platform_canvas PUBLIC platform)

add_executable(coloreador-web web/main.cpp)
target_link_libraries(coloreador-web PRIVATE shell layout platform_canvas)
set(site ${CMAKE_BINARY_DIR}/site)
set_target_properties(coloreador-web PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site})
# Asyncify lets the device's waits yield to the browser with the program's
# loops as they are; main runs once the page has opened what it keeps.
target_link_options(coloreador-web PRIVATE -fexceptions -sASYNCIFY -sINVOKE_RUN=0
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXPORT_NAME=Coloreador -sMODULARIZE=1
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free,_coloreador_web_open,_coloreador_web_drawing,_coloreador_web_cnf"
  "-sEXPORTED_RUNTIME_METHODS=callMain,UTF8ToString")

foreach(file index.html page.js page.css)
  configure_file(${CMAKE_SOURCE_DIR}/web/${file} ${site}/${file} COPYONLY)
endforeach()

include(cmake/layers.cmake)
check_layers(platform platform_canvas shell_base graph layout colouring shell coloreador-web)
