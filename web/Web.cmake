# The browser build: the same layers as the desktop, made with Debian's emscripten.
#   scripts/web-build.sh   configures build-web with emcmake and builds web/dist
# Where a desktop library has no WebAssembly build, a backend of ours stands in:
#   GMP        -> Boost.Multiprecision's cpp_int behind Amount (ISLAND_AMOUNT_CPP_INT)
#   SDL2       -> src/app/web (html5.h input, a WebGL 2 context, OpenAL sound)
#   curl       -> no network: the publisher's services keep their desktop default (off)
#   OpenSSL    -> Boost's MD5 for the digests, the browser's random source for ids
#   Recast     -> npm's @recast-navigation/wasm, a module the page loads beside the game, behind
#                 src/engine/web/NavigationWeb.cpp (web/navigation-library.js, web/page/island-navigation.js)
#   threads    -> none: saves are written on the frame into the in-memory files, which
#                 src/engine/web/WebStorage.cpp copies to IndexedDB
#   stb        -> its headers carry the implementations (src/engine/web/StbImplementations.cpp)

set(ISLAND_WEB_OUT ${CMAKE_BINARY_DIR}/dist)
# What the page loads as files: the tables and content data, and the three fonts the text uses,
# at the paths the desktop reads them from.
set(ISLAND_WEB_FONTS
  /usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf
  /usr/share/fonts/truetype/nanum/NanumGothicBold.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)

# Header-only libraries of the system, seen through a folder of links so that the rest of
# /usr/include (the desktop's C library) stays out of the browser build.
set(ISLAND_WEB_INCLUDE ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${ISLAND_WEB_INCLUDE})
foreach(lib nlohmann boost stb)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "the browser build needs /usr/include/${lib}: run scripts/web-setup.sh")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${ISLAND_WEB_INCLUDE}/${lib} SYMBOLIC)
endforeach()
foreach(font ${ISLAND_WEB_FONTS})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "the browser build needs ${font}: run scripts/web-setup.sh")
  endif()
endforeach()

# C++ exceptions as WebAssembly exceptions: content errors, bad saves and amounts are handled
# by throwing, as on the desktop.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# A routine hands over to the next by a tail call (symmetric transfer), which WebAssembly needs
# as a feature of its own; every current browser has it.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# Only those hand-overs, which the coroutines demand: this clang (14) also turns ordinary calls
# into tail calls that pass a struct argument (a Color, by pointer) from the caller's frame after
# that frame is gone, so a mesh's colours came out as garbage (half the home's front and the
# bridges' planks see-through, drawn as translucent).
add_compile_options(-fno-optimize-sibling-calls)
# The coroutines come from <experimental/coroutine> here (engine/Coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
include_directories(SYSTEM ${ISLAND_WEB_INCLUDE} ${ISLAND_WEB_INCLUDE}/stb)

# Every source once; each layer takes those under its folders.
file(GLOB_RECURSE ISLAND_WEB_SOURCES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src/*.cpp)

# web_layer(NAME MATCH <regex of its sources> [EXCLUDE <regexes>] LINKS <layers below>)
function(web_layer name)
  cmake_parse_arguments(L "" "MATCH" "EXCLUDE;LINKS" ${ARGN})
  set(files ${ISLAND_WEB_SOURCES})
  list(FILTER files INCLUDE REGEX ${L_MATCH})
  foreach(pattern ${L_EXCLUDE})
    list(FILTER files EXCLUDE REGEX ${pattern})
  endforeach()
  list(TRANSFORM files PREPEND ${CMAKE_SOURCE_DIR}/)
  add_library(${name} STATIC ${files})
  target_link_libraries(${name} PUBLIC ${L_LINKS})
endfunction()

web_layer(engine MATCH "^src/engine/"
  EXCLUDE "/engine/Digest\\.cpp$" "/engine/Navigation\\.cpp$" "/engine/NavMeshSurface\\.cpp$" "/engine/NavMeshAgent\\.cpp$"
          "/engine/LoneWalker\\.cpp$" "/engine/NavTiles\\.cpp$")
target_include_directories(engine PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(engine PUBLIC ISLAND_ASSETS_DIR="/assets")

web_layer(economy MATCH "^src/economy/[^/]+$" LINKS engine)
target_compile_definitions(economy PUBLIC ISLAND_AMOUNT_CPP_INT=1)
web_layer(publisher MATCH "^src/publisher/" LINKS economy)
web_layer(editing MATCH "^src/editing/" LINKS publisher)
web_layer(ui MATCH "^src/ui/[^/]+$" LINKS editing)
web_layer(progression MATCH "^src/progression/" LINKS ui)
web_layer(production MATCH "^src/production/" LINKS progression)
web_layer(villagers MATCH "^src/villagers/" LINKS production)
web_layer(scene MATCH "^src/economy/scene/" LINKS villagers)
web_layer(screens MATCH "^src/ui/screens/" LINKS scene)
web_layer(content MATCH "^src/content/" LINKS screens)
web_layer(render MATCH "^src/render/" LINKS engine)
# The desktop's window, sound and command line stay out; src/app/web is the browser's main().
web_layer(app MATCH "^src/app/"
  EXCLUDE "/app/main\\.cpp$" "/app/web/WebMain\\.cpp$" "/app/App\\.cpp$" "/app/DesktopApp\\.cpp$" "/app/Haptics\\.cpp$"
          "/app/audio/"
  LINKS content render)

# The fallback face is cut down to what the main face lacks (web/fallback-font.py, with
# Debian's fonttools), which halves the download; without fonttools the whole face goes.
list(GET ISLAND_WEB_FONTS 0 ISLAND_WEB_MAIN_FONT)
list(GET ISLAND_WEB_FONTS 1 ISLAND_WEB_FALLBACK_FONT)
set(ISLAND_WEB_FALLBACK_FILE ${ISLAND_WEB_FALLBACK_FONT})
foreach(python /usr/bin/python3 python3)
  execute_process(COMMAND ${python} -c "import fontTools" RESULT_VARIABLE no_fonttools
                  OUTPUT_QUIET ERROR_QUIET)
  if(no_fonttools EQUAL 0)
    set(ISLAND_WEB_FALLBACK_FILE ${CMAKE_BINARY_DIR}/fonts/fallback.ttf)
    add_custom_command(OUTPUT ${ISLAND_WEB_FALLBACK_FILE}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
      COMMAND ${python} ${CMAKE_SOURCE_DIR}/web/fallback-font.py ${ISLAND_WEB_MAIN_FONT}
              ${ISLAND_WEB_FALLBACK_FONT} ${ISLAND_WEB_FALLBACK_FILE}
      DEPENDS ${CMAKE_SOURCE_DIR}/web/fallback-font.py ${ISLAND_WEB_MAIN_FONT} ${ISLAND_WEB_FALLBACK_FONT})
    break()
  endif()
endforeach()
if(ISLAND_WEB_FALLBACK_FILE STREQUAL ISLAND_WEB_FALLBACK_FONT)
  message(STATUS "no fonttools (scripts/web-setup.sh installs it): the whole fallback face is packed")
endif()
add_custom_target(web_fonts DEPENDS ${ISLAND_WEB_FALLBACK_FILE})

# SHELL: keeps each flag with its file (CMake folds repeated options into one).
set(ISLAND_WEB_PRELOAD "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
foreach(font ${ISLAND_WEB_FONTS})
  set(file ${font})
  if(font STREQUAL ISLAND_WEB_FALLBACK_FONT)
    set(file ${ISLAND_WEB_FALLBACK_FILE})
  endif()
  list(APPEND ISLAND_WEB_PRELOAD "SHELL:--preload-file ${file}@${font}")
endforeach()

add_executable(island_village ${CMAKE_SOURCE_DIR}/src/app/web/WebMain.cpp)
target_link_libraries(island_village PRIVATE app)
set_target_properties(island_village PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${ISLAND_WEB_OUT} SUFFIX ".js")
target_link_options(island_village PRIVATE
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,addRunDependency,removeRunDependency
  -sEXPORTED_FUNCTIONS=_main,_island_web_pause,_island_web_gold,_island_web_frame_stats,_island_web_title,_island_web_full_house,_island_web_storage_ready,_island_web_walkers,_island_web_report
  -lidbfs.js -lopenal
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/navigation-library.js"
  ${ISLAND_WEB_PRELOAD})
add_dependencies(island_village web_fonts)
set_property(TARGET island_village APPEND PROPERTY LINK_DEPENDS ${ISLAND_WEB_FONTS} ${ISLAND_WEB_FALLBACK_FILE}
  ${CMAKE_SOURCE_DIR}/web/navigation-library.js)

# The page, its script and style beside the build's .js, .wasm and .data.
file(GLOB ISLAND_WEB_PAGE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/page/*)
add_custom_command(TARGET island_village POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${ISLAND_WEB_PAGE} ${ISLAND_WEB_OUT}
  COMMENT "Copying the page into ${ISLAND_WEB_OUT}")

# Recast and Detour: the npm build of the library (web/package.json; scripts/web-setup.sh or
# web-build.sh install it), its script and wasm beside the page. Without it the page still
# plays, with nobody walking.
set(ISLAND_WEB_RECAST ${CMAKE_SOURCE_DIR}/web/node_modules/@recast-navigation/wasm/dist)
if(EXISTS ${ISLAND_WEB_RECAST}/recast-navigation.wasm.js)
  add_custom_command(TARGET island_village POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${ISLAND_WEB_RECAST}/recast-navigation.wasm.js
            ${ISLAND_WEB_RECAST}/recast-navigation.wasm.wasm ${ISLAND_WEB_OUT}
    COMMENT "Copying the navigation library into ${ISLAND_WEB_OUT}")
  # The navigation baked and asked under node with the same library (web/checks/Navigation.cpp).
  add_executable(web_navigation ${CMAKE_SOURCE_DIR}/web/checks/Navigation.cpp)
  target_link_libraries(web_navigation PRIVATE engine)
  set_target_properties(web_navigation PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/checks SUFFIX ".js")
  target_link_options(web_navigation PRIVATE -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/navigation-library.js"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/checks/navigation-pre.js")
  set_property(TARGET web_navigation APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/navigation-library.js
    ${CMAKE_SOURCE_DIR}/web/checks/navigation-pre.js)
  add_custom_command(TARGET web_navigation POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/checks/recast-navigation
    COMMAND ${CMAKE_COMMAND} -E copy ${ISLAND_WEB_RECAST}/recast-navigation.wasm.js
            ${ISLAND_WEB_RECAST}/recast-navigation.wasm.wasm ${CMAKE_BINARY_DIR}/checks/recast-navigation
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/page/island-navigation.js ${CMAKE_BINARY_DIR}/checks)
else()
  message(WARNING "no ${ISLAND_WEB_RECAST} (cd web && npm ci): the page's villagers and workers will stand still")
endif()

# A check of the browser build's own compiled content, run under node by scripts/web-test.sh:
# the meshes keep the colours they were given (web/checks/MeshColors.cpp).
add_executable(web_mesh_colors ${CMAKE_SOURCE_DIR}/web/checks/MeshColors.cpp)
target_link_libraries(web_mesh_colors PRIVATE content)
set_target_properties(web_mesh_colors PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/checks SUFFIX ".js")
target_link_options(web_mesh_colors PRIVATE -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1)
