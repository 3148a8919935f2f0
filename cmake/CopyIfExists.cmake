# cmake -DSRC=… -DDST=… -P CopyIfExists.cmake: copies SRC to DST when SRC exists.
if(EXISTS "${SRC}")
  configure_file("${SRC}" "${DST}" COPYONLY)
endif()
