// Precompiled for the libraries below the widgets.
#include <QtCore>
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
