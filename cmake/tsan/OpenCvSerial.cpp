// Keeps OpenCV's worker pool out of the race checker's runs: linked into
// every test binary of a SMT_TSAN build, it has OpenCV run its image
// functions on the calling thread (cv::setNumThreads(0)) in each binary
// that links OpenCV. OpenCV splits that work over TBB's worker threads,
// which hand it to each other with TBB's own spinning locks; TBB carries no
// symbols, so a report there has no function a suppression could name.
// No environment setting does this: OPENCV_FOR_THREADS_NUM is read only by
// setNumThreads(-1) and by the pthreads backend, never by TBB's.
// OpenCV is looked up at start-up instead of linked, so that the binaries
// without it stay without it.

#include <dlfcn.h>

namespace {

const bool g_openCvSerial = [] {
    using SetNumThreads = void (*)(int);
    if (auto set = reinterpret_cast<SetNumThreads>(dlsym(RTLD_DEFAULT, "_ZN2cv13setNumThreadsEi")))
        set(0);
    return true;
}();

} // namespace
