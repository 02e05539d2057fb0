#pragma once
// Opens a real capture device through the plugin smt_videocapture.

#include "vision/VideoSource.h"

#include <QString>
#include <memory>

// Loads the plugin from pluginDir (empty: the program's own folder) and
// opens the device through it. Null when either fails; error then says why.
std::unique_ptr<VideoSource> OpenVideoSource(int index, int width, int height, QString* error = nullptr,
                                             const QString& pluginDir = QString());
