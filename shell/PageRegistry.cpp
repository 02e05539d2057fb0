#include "shell/PageRegistry.h"

#include <QHash>

namespace {
QHash<int, PageFactory>& factories()
{
    static QHash<int, PageFactory> table;
    return table;
}
} // namespace

void PageRegistry::Register(int pageId, PageFactory factory)
{
    if (factory)
        factories().insert(pageId, std::move(factory));
    else
        factories().remove(pageId);
}

void PageRegistry::Unregister(int pageId)
{
    factories().remove(pageId);
}

bool PageRegistry::Has(int pageId)
{
    return factories().contains(pageId);
}

QWidget* PageRegistry::Create(int pageId)
{
    const auto it = factories().constFind(pageId);
    return it == factories().constEnd() ? nullptr : (*it)();
}
