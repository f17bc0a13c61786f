# Builds the bundled database folder <build>/db from the text files under data/.
# Until the data tools can compile the CSV files, only the help pages are copied.
set(KOLMATRAX_DB_DIR ${CMAKE_BINARY_DIR}/db)
file(GLOB_RECURSE KOLMATRAX_DATA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
add_custom_command(
  OUTPUT ${KOLMATRAX_DB_DIR}/.stamp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KOLMATRAX_DB_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${KOLMATRAX_DB_DIR}/.stamp
  DEPENDS ${KOLMATRAX_DATA_FILES} kolmatrax-data
  COMMENT "Building the bundled database in ${KOLMATRAX_DB_DIR}")
add_custom_target(database ALL DEPENDS ${KOLMATRAX_DB_DIR}/.stamp)
