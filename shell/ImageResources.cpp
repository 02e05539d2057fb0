/*
 * Registers the images resource on the first call; the static initialiser keeps later calls from
 * repeating it.
 */
#include "shell/ImageResources.h"

#include <QtGlobal>

void EnsureImageResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(images);
        return true;
    }();
    Q_UNUSED(done);
}
