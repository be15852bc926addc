# The library's layers: engine <- app_kit <- one target per game <- app_shell <- hosts. A layer sees
# only the headers of the layers below it: each target's include folder holds links to just its own
# source folders, so a game that includes another game (or the shell) fails to build.

# brisko_layer_includes(<target> <folder>...): <target>'s sources and everything linking it include
# "<folder>/..." for these folders and for nothing else of the tree besides what its links bring. A
# folder given as NAME=PATH is included as "NAME/..." from PATH.
function(brisko_layer_includes target)
    set(root ${CMAKE_BINARY_DIR}/layer_include/${target})
    file(MAKE_DIRECTORY ${root})
    foreach(entry ${ARGN})
        set(name ${entry})
        set(path ${CMAKE_SOURCE_DIR}/${entry})
        if(entry MATCHES "^([^=]+)=(.+)$")
            set(name ${CMAKE_MATCH_1})
            set(path ${CMAKE_MATCH_2})
        else()
            set_property(GLOBAL APPEND PROPERTY BRISKO_LAYER_FOLDERS ${name})  # installed headers
        endif()
        if(NOT EXISTS ${root}/${name})
            file(CREATE_LINK ${path} ${root}/${name} SYMBOLIC)
        endif()
    endforeach()
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>
        $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/brisko>)
    target_compile_features(${target} PUBLIC cxx_std_20)  # the installed headers need it
endfunction()

# brisko_game_library(<name> <folder>): the game in <folder> (its sources included as "<name>/...")
# as the library `game_<name>`, on the engine and the app kit only. The folder defines
# `const app::GameDescriptor& <name>::gameDescriptor()` (its game.cpp).
function(brisko_game_library name folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    add_library(game_${name} STATIC ${sources})
    set(entry ${name}=${folder})
    if(folder STREQUAL ${CMAKE_SOURCE_DIR}/${name})
        set(entry ${name})  # a folder of the tree: its headers are installed
    endif()
    brisko_layer_includes(game_${name} ${entry})
    target_link_libraries(game_${name} PUBLIC app_kit)
endfunction()

# brisko_game(<folder>): the game in <folder> of the source tree, and one entry of the build's game list.
function(brisko_game folder)
    brisko_game_library(${folder} ${CMAKE_SOURCE_DIR}/${folder})
    get_target_property(sources game_${folder} SOURCES)
    set_property(GLOBAL APPEND PROPERTY BRISKO_GAMES ${folder})
    set_property(GLOBAL APPEND PROPERTY BRISKO_LIBRARY_SOURCES ${sources})
endfunction()

# The source of a game list for these game folders (see shell/game_list.h), written to <file>.
function(brisko_write_game_list file)
    set(BRISKO_GAME_DECLARATIONS "")
    set(BRISKO_GAME_ENTRIES "")
    foreach(game ${ARGN})
        string(APPEND BRISKO_GAME_DECLARATIONS
            "namespace ${game} {\nconst app::GameDescriptor& gameDescriptor();\n}\n")
        string(APPEND BRISKO_GAME_ENTRIES "            &${game}::gameDescriptor(),\n")
    endforeach()
    configure_file(${CMAKE_SOURCE_DIR}/shell/game_list.cpp.in ${file} @ONLY)
endfunction()

# brisko_shell(<target> GAMES <folder>...): the app shell (start-up, the hall) with these games.
function(brisko_shell target)
    cmake_parse_arguments(PARSE_ARGV 1 opt "" "" "GAMES")
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/shell/*.cpp)
    set(list_source ${CMAKE_CURRENT_BINARY_DIR}/${target}_games_generated.cpp)
    brisko_write_game_list(${list_source} ${opt_GAMES})
    add_library(${target} STATIC ${sources} ${list_source})
    brisko_layer_includes(${target} shell)
    target_link_libraries(${target} PUBLIC app_kit)
    foreach(game ${opt_GAMES})
        target_link_libraries(${target} PUBLIC game_${game})
    endforeach()
endfunction()

# brisko_write_demo(<file> <game folder>...): the demo script, desktop/demo_hall.script and then each
# game's own part, <folder>/demo.script, in the order given.
function(brisko_write_demo file)
    set(parts ${CMAKE_SOURCE_DIR}/desktop/demo_hall.script)
    foreach(game ${ARGN})
        if(EXISTS ${CMAKE_SOURCE_DIR}/${game}/demo.script)
            list(APPEND parts ${CMAKE_SOURCE_DIR}/${game}/demo.script)
        endif()
    endforeach()
    set(text "")
    foreach(part ${parts})
        file(READ ${part} piece)
        string(APPEND text "${piece}\n")
        set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${part})
    endforeach()
    # Written as it stands (no variable substitution), and replaced only when it changed.
    file(WRITE ${file}.new "${text}")
    file(COPY_FILE ${file}.new ${file} ONLY_IF_DIFFERENT)
    file(REMOVE ${file}.new)
endfunction()
