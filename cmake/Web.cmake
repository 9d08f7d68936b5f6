# The web build: WebAssembly and WebGL 2 through Emscripten, with the
# third-party libraries that tools/web-deps.sh builds into its cache.
#
# Exceptions are wasm's own (-fwasm-exceptions; the prebuilt "-except"
# system libraries): emscripten's JavaScript exceptions send every call that
# may throw through a JS trampoline, which cost about half the speed. The
# third-party libraries are built the same way (tools/web-deps.sh): the two
# kinds do not link together. Coroutines need wasm tail calls (symmetric
# transfer), which rule out ASYNCIFY: the browser drives the main loop.
# The experimental coroutine traits are the only ones this libc++ has.
add_compile_options(-fwasm-exceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions -mtail-call -sALLOW_MEMORY_GROWTH=1)
# Release-like code without the wasm debug info (it doubles the download).
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -DNDEBUG" CACHE STRING "" FORCE)

# SDL's audio calls these runtime helpers without declaring them.
set(TOPDOWN_WEB_AUDIO_FUNCS -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json)

# Link options of the page (build-web/index.html and its files).
function(topdown_web_page target)
  set(fonts /usr/share/fonts/truetype/dejavu)
  target_link_options(${target} PRIVATE
    --shell-file ${CMAKE_SOURCE_DIR}/web/shell.html
    # Debian's emcc 3.1.6 calls its HTML minifier wrongly and fails the link.
    -sMINIFY_HTML=0
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/database.json@/content/database.json"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/arenas@/content/arenas"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/tuning@/content/tuning"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf"
    -lidbfs.js -sFORCE_FILESYSTEM=1
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sENVIRONMENT=web
    "-sEXPORTED_FUNCTIONS=['_main','_topdown_probe','_topdown_widget_rect']"
    "-sEXPORTED_RUNTIME_METHODS=['FS','ccall','UTF8ToString','addRunDependency','removeRunDependency']"
    ${TOPDOWN_WEB_AUDIO_FUNCS})
  # The page's own scripts: IndexedDB saves, sound on the first touch, the phone's keyboard.
  set(web_scripts ${CMAKE_SOURCE_DIR}/web/storage.js ${CMAKE_SOURCE_DIR}/web/audio.js ${CMAKE_SOURCE_DIR}/web/keyboard.js)
  foreach(script IN LISTS web_scripts)
    target_link_options(${target} PRIVATE "SHELL:--pre-js ${script}")
  endforeach()
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html"
    LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.html;${web_scripts};${CMAKE_SOURCE_DIR}/web/library-funcs.json")
endfunction()

# Link options of a program run by node on this machine's files (the
# headless game and the test programs): the real file system, the exit code kept.
function(topdown_web_node_program target)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node
    -sMAX_WEBGL_VERSION=2 ${TOPDOWN_WEB_AUDIO_FUNCS})
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
endfunction()
