# The OpenCV modules smt links, from their Debian -dev packages, as the
# imported targets opencv_<module> that OpenCV's own CMake package defines.
find_path(OpenCV_INCLUDE_DIRS opencv2/core.hpp PATH_SUFFIXES opencv4)
if(NOT OpenCV_INCLUDE_DIRS)
  message(FATAL_ERROR "OpenCV headers not found (libopencv-core-dev)")
endif()
file(STRINGS ${OpenCV_INCLUDE_DIRS}/opencv2/core/version.hpp major REGEX "#define CV_VERSION_MAJOR")
string(REGEX MATCH "[0-9]+" major "${major}")
if(NOT major EQUAL 4)
  message(FATAL_ERROR "OpenCV 4 needed, found ${major}")
endif()
foreach(module core imgproc videoio)
  find_library(OpenCV_${module}_LIBRARY opencv_${module})
  if(NOT OpenCV_${module}_LIBRARY)
    message(FATAL_ERROR "OpenCV module ${module} not found (libopencv-${module}-dev)")
  endif()
  add_library(opencv_${module} SHARED IMPORTED)
  set_target_properties(opencv_${module} PROPERTIES
    IMPORTED_LOCATION ${OpenCV_${module}_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${OpenCV_INCLUDE_DIRS})
endforeach()
message(STATUS "OpenCV ${major}: ${OpenCV_INCLUDE_DIRS}")
