// Precompiled for the libraries with widgets.
#include <QtCore>
#include <QtWidgets>
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
