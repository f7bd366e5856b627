# Compiles the pictures of a folder into the program as byte arrays: resources in a static library
# do not reliably reach the executable. Re-runs when a picture changes.
# pelvane_embed_images(output folder header function): `function` (declared in `header`) returns
# the bytes of a picture by its file name without ".png".
function(pelvane_embed_images output folder header function)
  file(GLOB pictures CONFIGURE_DEPENDS ${folder}/*.png)
  list(SORT pictures)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${pictures})
  set(EMBED_ARRAYS "")
  set(EMBED_TABLE "")
  set(EMBED_HEADER ${header})
  set(EMBED_FUNCTION ${function})
  set(index 0)
  foreach(picture IN LISTS pictures)
    get_filename_component(name ${picture} NAME_WE)
    file(READ ${picture} bytes HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
    string(APPEND EMBED_ARRAYS "const unsigned char kImage${index}[] = {${bytes}};\n")
    string(APPEND EMBED_TABLE "    {\"${name}\", kImage${index}, sizeof kImage${index}},\n")
    math(EXPR index "${index} + 1")
  endforeach()
  configure_file(${CMAKE_SOURCE_DIR}/cmake/embedded_images.cpp.in ${output} @ONLY)
endfunction()
