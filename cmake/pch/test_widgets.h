// Precompiled for the test binaries that use widgets. Most of them reach
// OpenCV's core through the shell's headers, so it is read here once.
#include <QtCore>
#include <QtWidgets>
#include <QtTest>
#include <opencv2/core.hpp>
