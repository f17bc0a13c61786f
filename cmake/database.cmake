# Builds the bundled database folder <build>/db from the text files under data/:
# the database files compiled from data/*.csv and the help pages copied from
# data/help/ (one block each, below).
set(KOLMATRAX_DB_DIR ${CMAKE_BINARY_DIR}/db)
file(GLOB_RECURSE KOLMATRAX_DATA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
add_custom_command(
  OUTPUT ${KOLMATRAX_DB_DIR}/.stamp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KOLMATRAX_DB_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${KOLMATRAX_DB_DIR}/.stamp
  DEPENDS ${KOLMATRAX_DATA_FILES} kolmatrax-data
  COMMENT "Building the bundled database in ${KOLMATRAX_DB_DIR}")
add_custom_target(database ALL DEPENDS ${KOLMATRAX_DB_DIR}/.stamp)

# --- Routes, schedules and classes ---------------------------------------------
# Every data/*.csv is one database file in its text form; `kolmatrax-data build`
# compiles them all into ${KOLMATRAX_DB_DIR} (KXPBO.gra.csv -> KXPBO.gra). The
# test suite then checks every compiled file (tests/CMakeLists.txt).
file(GLOB KOLMATRAX_DATA_CSV CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*.csv)
set(KOLMATRAX_DB_FILES)
foreach(csv ${KOLMATRAX_DATA_CSV})
  get_filename_component(name ${csv} NAME)
  string(REGEX REPLACE "\\.csv$" "" name ${name})
  list(APPEND KOLMATRAX_DB_FILES ${KOLMATRAX_DB_DIR}/${name})
endforeach()
add_custom_command(
  OUTPUT ${KOLMATRAX_DB_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KOLMATRAX_DB_DIR}
  COMMAND kolmatrax-data build ${KOLMATRAX_DATA_CSV} -o ${KOLMATRAX_DB_DIR}
  DEPENDS ${KOLMATRAX_DATA_CSV} kolmatrax-data
  COMMENT "Compiling the bundled routes, schedules and classes into ${KOLMATRAX_DB_DIR}"
  VERBATIM)
add_custom_target(database_files DEPENDS ${KOLMATRAX_DB_FILES})
add_dependencies(database database_files)

# --- The help pages ---------------------------------------------------------
# The help reads its fifteen pages from the database folder, so each text file
# under data/help/ is copied there as it stands. Kept apart from the compiling
# of the database files above.
file(GLOB KOLMATRAX_HELP_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/help/*.hlp)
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
