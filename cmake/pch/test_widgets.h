// Precompiled for the test binaries that use widgets.
#include <QtCore>
#include <QtWidgets>
#include <QtTest>
