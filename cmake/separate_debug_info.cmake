# The debug information and symbol table of a deliverable go into
# <file>.debug beside it, which debuggers find through the link left in the
# file; what ships holds no symbols. The loader maps every section of an
# image, and under Wine the debug sections were read into the process's
# memory at each start.
function(corvelle_separate_debug_info target)
  if(NOT CMAKE_OBJCOPY)
    return()
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> $<TARGET_FILE:${target}>.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=$<TARGET_FILE:${target}>.debug $<TARGET_FILE:${target}>
    VERBATIM)
endfunction()
