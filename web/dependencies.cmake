# Stand-ins, for the browser build, of the packages the native build finds on the system. The
# header-only libraries (JSON, stb) and the JNI types come from the system's own headers, staged in a
# folder of their own so no other system header leaks into the browser build; SQLite is compiled
# from the amalgamation that `scripts/web` installs with npm.

set(_web_root "${CMAKE_SOURCE_DIR}/web")
set(_web_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${_web_headers}")
foreach(_dir nlohmann stb)
    if(NOT EXISTS "${_web_headers}/${_dir}")
        file(CREATE_LINK "/usr/include/${_dir}" "${_web_headers}/${_dir}" SYMBOLIC)
    endif()
endforeach()
set(_jdk_include "/usr/lib/jvm/default-java/include")
if(NOT EXISTS "${_jdk_include}/jni.h")
    message(FATAL_ERROR "web: jni.h not found under ${_jdk_include} (install default-jdk-headless)")
endif()
file(MAKE_DIRECTORY "${_web_headers}/jni")
file(COPY "${_jdk_include}/jni.h" "${_jdk_include}/linux/jni_md.h" DESTINATION "${_web_headers}/jni")

set(_sqlite_dir "${_web_root}/node_modules/better-sqlite3/deps/sqlite3")
if(NOT EXISTS "${_sqlite_dir}/sqlite3.c")
    message(FATAL_ERROR "web: the SQLite amalgamation is missing; run scripts/web, which installs it")
endif()
add_library(web_sqlite3 STATIC "${_sqlite_dir}/sqlite3.c")
target_include_directories(web_sqlite3 SYSTEM PUBLIC "${_sqlite_dir}")
# One thread, no extensions; the settings store's WAL journal keeps its index in the heap, since the
# browser's file system has no shared memory.
target_compile_definitions(web_sqlite3 PRIVATE
    SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_DEFAULT_LOCKING_MODE=1 SQLITE_DQS=0)
target_compile_options(web_sqlite3 PRIVATE -w)

add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_link_libraries(SQLite::SQLite3 INTERFACE web_sqlite3)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${_web_headers}")
# Debian's stb ships its decoder as a shared library; the page compiles the same header's own. The
# file is written only when it differs, so a configure alone rebuilds nothing.
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/stb_image_impl.c"
     CONTENT "#define STB_IMAGE_IMPLEMENTATION\n#include <stb/stb_image.h>\n")
add_library(web_stb STATIC "${CMAKE_BINARY_DIR}/stb_image_impl.c")
target_include_directories(web_stb SYSTEM PUBLIC "${_web_headers}")
target_compile_options(web_stb PRIVATE -w)
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_link_libraries(PkgConfig::STB INTERFACE web_stb)
set(JNI_INCLUDE_DIRS "${_web_headers}/jni")
set(JNI_LIBRARIES "")
