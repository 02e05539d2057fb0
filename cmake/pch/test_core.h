// Precompiled for the test binaries that do not use widgets.
#include <QtCore>
#include <QtTest>
