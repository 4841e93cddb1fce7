# The fastest linker installed: mold, else lld, else the compiler's default. Linking the
# test programs and benchmarks against every static library with full debug information took
# ld.bfd several seconds each.
include(CheckLinkerFlag)
foreach(_linker mold lld)
  check_linker_flag(CXX -fuse-ld=${_linker} LINTAS_HAS_${_linker})
  if(LINTAS_HAS_${_linker})
    add_link_options(-fuse-ld=${_linker})
    break()
  endif()
endforeach()
