/*
 * Loads the capture plugin at run time, looks up its C entry function and returns the source it
 * opens, or null with a reason.
 */
#include "vision/VideoSourcePlugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace {
const char kPluginName[] = "smt_videocapture";
}

std::unique_ptr<VideoSource> OpenVideoSource(int index, int width, int height, QString* error,
                                             const QString& pluginDir)
{
    QString dir = pluginDir;
    if (dir.isEmpty() && QCoreApplication::instance())
        dir = QCoreApplication::applicationDirPath();
    // Never unloaded: the sources it opened keep running its code.
    QLibrary plugin(dir.isEmpty() ? QString::fromLatin1(kPluginName)
                                  : QDir(dir).filePath(QString::fromLatin1(kPluginName)));
    auto open = reinterpret_cast<SmtOpenVideoSourceFn>(plugin.resolve(SMT_OPEN_VIDEO_SOURCE));
    // A library that does not load and a missing symbol both end here, since resolve loads the
    // library first.
    if (!open) {
        if (error)
            *error = plugin.errorString();
        return nullptr;
    }
    // The raw pointer gets its owner at once; deleting it later runs the plugin's destructor
    // through the virtual one in VideoSource.
    std::unique_ptr<VideoSource> source(open(index, width, height));
    if (!source && error)
        *error = QStringLiteral("capture device %1 does not open").arg(index);
    return source;
}
