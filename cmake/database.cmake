# Builds the bundled database folder <build>/db from the text files under data/.
# Until the data tools can compile the CSV files, only the help pages are
# copied (the block at the end).
set(KOLMATRAX_DB_DIR ${CMAKE_BINARY_DIR}/db)
file(GLOB_RECURSE KOLMATRAX_DATA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
add_custom_command(
  OUTPUT ${KOLMATRAX_DB_DIR}/.stamp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KOLMATRAX_DB_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${KOLMATRAX_DB_DIR}/.stamp
  DEPENDS ${KOLMATRAX_DATA_FILES} kolmatrax-data
  COMMENT "Building the bundled database in ${KOLMATRAX_DB_DIR}")
add_custom_target(database ALL DEPENDS ${KOLMATRAX_DB_DIR}/.stamp)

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
