/*
 * Keeps one process-wide link, not owned, null until registered.
 */
#include "shell/WaitingLink.h"

#include <QAtomicPointer>

WaitingLink::~WaitingLink() = default;

namespace {
QAtomicPointer<WaitingLink> g_link;
}

void SetWaitingLink(WaitingLink* link)
{
    // Pairs with loadAcquire, so readers see the link's earlier writes.
    g_link.storeRelease(link);
}

WaitingLink* CurrentWaitingLink()
{
    return g_link.loadAcquire();
}
