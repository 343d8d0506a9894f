# Copies SOURCE to TARGET only when TARGET does not exist yet, so that a
# rebuild never overwrites what the program folder already holds.
if(NOT EXISTS "${TARGET}")
  get_filename_component(folder "${TARGET}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${SOURCE}" "${TARGET}")
endif()
