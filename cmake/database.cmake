# Builds the bundled database folder <build>/db from the text under data/: the
# database files compiled from data/*.csv, what can be derived from them made
# with the program's own tools, the tables of heights, and the help pages
# copied from data/help/ (one block each, below).
set(KOLMATRAX_DB_DIR ${CMAKE_BINARY_DIR}/db)
set(KOLMATRAX_DATA_DIR ${CMAKE_SOURCE_DIR}/data)
file(GLOB_RECURSE KOLMATRAX_DATA_FILES CONFIGURE_DEPENDS ${KOLMATRAX_DATA_DIR}/*)
add_custom_command(
  OUTPUT ${KOLMATRAX_DB_DIR}/.stamp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KOLMATRAX_DB_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${KOLMATRAX_DB_DIR}/.stamp
  DEPENDS ${KOLMATRAX_DATA_FILES} kolmatrax-data
  COMMENT "Building the bundled database in ${KOLMATRAX_DB_DIR}")
add_custom_target(database ALL DEPENDS ${KOLMATRAX_DB_DIR}/.stamp)

# --- Routes, schedules and classes ---------------------------------------------
# data/ holds what a route author writes by hand. Every data/*.csv is one
# database file in its text form; `kolmatrax-data build` compiles them all into
# ${KOLMATRAX_DB_DIR} (KXPBO.gra.csv -> KXPBO.gra). Then, with the editors' own
# operations from the command line, and only where data/ holds no file of that
# name written by hand:
# - the up direction of each route data/reversed.txt names: its gradients, line
#   speeds, places and neutral sections by `kolmatrax-data reverse`;
# - each route data/offset.txt names, which starts part-way along another
#   (a train setting out from a station on the line), by `kolmatrax-data
#   offset`;
# - every route's warning list from its speed list (B.wng from B.spd) by
#   `kolmatrax-data warnings`.
# The test suite then checks every file in the folder (tests/CMakeLists.txt).
file(GLOB KOLMATRAX_DATA_CSV CONFIGURE_DEPENDS ${KOLMATRAX_DATA_DIR}/*.csv)
set(KOLMATRAX_DB_FILES)
set(KOLMATRAX_SPEED_LISTS)
foreach(csv ${KOLMATRAX_DATA_CSV})
  get_filename_component(name ${csv} NAME)
  string(REGEX REPLACE "\\.csv$" "" name ${name})
  list(APPEND KOLMATRAX_DB_FILES ${KOLMATRAX_DB_DIR}/${name})
  if(name MATCHES "^(.+)\\.spd$")
    list(APPEND KOLMATRAX_SPEED_LISTS ${CMAKE_MATCH_1})
  endif()
endforeach()
set(KOLMATRAX_DERIVE_COMMANDS)

# The up directions: "down,up,pivot" rows after the header.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KOLMATRAX_DATA_DIR}/reversed.txt)
file(STRINGS ${KOLMATRAX_DATA_DIR}/reversed.txt KOLMATRAX_REVERSED REGEX "^[^#]")
list(POP_FRONT KOLMATRAX_REVERSED)
foreach(row ${KOLMATRAX_REVERSED})
  string(REPLACE "," ";" row "${row}")
  list(GET row 0 down)
  list(GET row 1 up)
  list(GET row 2 pivot)
  foreach(ext gra spd plc ntl)
    if(NOT EXISTS ${KOLMATRAX_DATA_DIR}/${up}.${ext}.csv)
      list(APPEND KOLMATRAX_DERIVE_COMMANDS
           COMMAND kolmatrax-data reverse ${KOLMATRAX_DB_DIR}/${down}.${ext} --pivot ${pivot}
                   -o ${KOLMATRAX_DB_DIR}/${up}.${ext})
      list(APPEND KOLMATRAX_DB_FILES ${KOLMATRAX_DB_DIR}/${up}.${ext})
      if(ext STREQUAL "spd")
        list(APPEND KOLMATRAX_SPEED_LISTS ${up})
      endif()
    endif()
  endforeach()
  if(EXISTS ${KOLMATRAX_DATA_DIR}/heights/${down}.csv AND NOT EXISTS ${KOLMATRAX_DATA_DIR}/heights/${up}.csv)
    list(APPEND KOLMATRAX_DERIVE_COMMANDS
         COMMAND kolmatrax-data reverse ${KOLMATRAX_DATA_DIR}/heights/${down}.csv --pivot ${pivot}
                 -o ${KOLMATRAX_DB_DIR}/heights/${up}.csv)
    list(APPEND KOLMATRAX_DB_FILES ${KOLMATRAX_DB_DIR}/heights/${up}.csv)
  endif()
endforeach()
# The routes that start part-way along another: "route,from_route,start" rows
# after the header. Each list of the route (gradients, line speeds, places,
# neutral sections) and its table of heights is made from from_route's, which
# may itself be an up route made above, by `kolmatrax-data offset --start
# START`, wherever data/ holds no list of the route written by hand.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KOLMATRAX_DATA_DIR}/offset.txt)
file(STRINGS ${KOLMATRAX_DATA_DIR}/offset.txt KOLMATRAX_OFFSET REGEX "^[^#]")
list(POP_FRONT KOLMATRAX_OFFSET)
foreach(row ${KOLMATRAX_OFFSET})
  string(REPLACE "," ";" row "${row}")
  list(GET row 0 route)
  list(GET row 1 from)
  list(GET row 2 start)
  foreach(ext gra spd plc ntl)
    if(NOT EXISTS ${KOLMATRAX_DATA_DIR}/${route}.${ext}.csv)
      list(APPEND KOLMATRAX_DERIVE_COMMANDS
           COMMAND kolmatrax-data offset ${KOLMATRAX_DB_DIR}/${from}.${ext} --start ${start}
                   -o ${KOLMATRAX_DB_DIR}/${route}.${ext})
      list(APPEND KOLMATRAX_DB_FILES ${KOLMATRAX_DB_DIR}/${route}.${ext})
      if(ext STREQUAL "spd")
        list(APPEND KOLMATRAX_SPEED_LISTS ${route})
      endif()
    endif()
  endforeach()
  # from_route's table: written by hand, or made above for an up route.
  set(from_heights ${KOLMATRAX_DATA_DIR}/heights/${from}.csv)
  if(NOT EXISTS ${from_heights})
    set(from_heights ${KOLMATRAX_DB_DIR}/heights/${from}.csv)
  endif()
  if(NOT EXISTS ${KOLMATRAX_DATA_DIR}/heights/${route}.csv
     AND (EXISTS ${from_heights} OR from_heights IN_LIST KOLMATRAX_DB_FILES))
    list(APPEND KOLMATRAX_DERIVE_COMMANDS
         COMMAND kolmatrax-data offset ${from_heights} --start ${start} -o ${KOLMATRAX_DB_DIR}/heights/${route}.csv)
    list(APPEND KOLMATRAX_DB_FILES ${KOLMATRAX_DB_DIR}/heights/${route}.csv)
  endif()
endforeach()

foreach(base ${KOLMATRAX_SPEED_LISTS})
  if(NOT EXISTS ${KOLMATRAX_DATA_DIR}/${base}.wng.csv)
    list(APPEND KOLMATRAX_DERIVE_COMMANDS
         COMMAND kolmatrax-data warnings ${KOLMATRAX_DB_DIR}/${base}.spd -o ${KOLMATRAX_DB_DIR}/${base}.wng)
    list(APPEND KOLMATRAX_DB_FILES ${KOLMATRAX_DB_DIR}/${base}.wng)
  endif()
endforeach()

# The tables of published heights, which check and profile find beside the
# gradient lists (heights/KXPBO.csv for KXPBO.gra).
file(GLOB KOLMATRAX_HEIGHTS_TABLES CONFIGURE_DEPENDS ${KOLMATRAX_DATA_DIR}/heights/*.csv)
set(KOLMATRAX_COPY_HEIGHTS)
foreach(table ${KOLMATRAX_HEIGHTS_TABLES})
  get_filename_component(name ${table} NAME)
  list(APPEND KOLMATRAX_DB_FILES ${KOLMATRAX_DB_DIR}/heights/${name})
  list(APPEND KOLMATRAX_COPY_HEIGHTS COMMAND ${CMAKE_COMMAND} -E copy ${table} ${KOLMATRAX_DB_DIR}/heights/${name})
endforeach()

add_custom_command(
  OUTPUT ${KOLMATRAX_DB_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KOLMATRAX_DB_DIR}/heights
  COMMAND kolmatrax-data build ${KOLMATRAX_DATA_CSV} -o ${KOLMATRAX_DB_DIR}
  ${KOLMATRAX_COPY_HEIGHTS}
  ${KOLMATRAX_DERIVE_COMMANDS}
  DEPENDS ${KOLMATRAX_DATA_CSV} ${KOLMATRAX_HEIGHTS_TABLES} ${KOLMATRAX_DATA_DIR}/reversed.txt
          ${KOLMATRAX_DATA_DIR}/offset.txt kolmatrax-data
  COMMENT "Compiling the bundled routes, schedules and classes into ${KOLMATRAX_DB_DIR}, and deriving the rest"
  VERBATIM)
add_custom_target(database_files DEPENDS ${KOLMATRAX_DB_FILES})
add_dependencies(database database_files)

# --- The help pages ---------------------------------------------------------
# The help reads its fifteen pages from the database folder, so each text file
# under data/help/ is copied there as it stands. Kept apart from the compiling
# of the database files above.
file(GLOB KOLMATRAX_HELP_PAGES CONFIGURE_DEPENDS ${KOLMATRAX_DATA_DIR}/help/*.hlp)
set(KOLMATRAX_HELP_COPIES)
foreach(page ${KOLMATRAX_HELP_PAGES})
  get_filename_component(name ${page} NAME)
  add_custom_command(
    OUTPUT ${KOLMATRAX_DB_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KOLMATRAX_DB_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${page} ${KOLMATRAX_DB_DIR}/${name}
    DEPENDS ${page}
    COMMENT "Help page ${name}")
  list(APPEND KOLMATRAX_HELP_COPIES ${KOLMATRAX_DB_DIR}/${name})
endforeach()
add_custom_target(help_pages ALL DEPENDS ${KOLMATRAX_HELP_COPIES})
