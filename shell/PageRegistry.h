#pragma once
// How the main window creates the pages of the other folders without
// knowing them: each page folder registers a factory per page id at
// start-up (app/ calls the folders' registration functions). A page id
// without a factory cannot be opened; the menus disable its entry.

#include <QWidget>

#include <functional>

// Creates the page with no parent; the main window takes it over.
using PageFactory = std::function<QWidget*()>;

class PageRegistry
{
public:
    // Replaces any factory registered for that id; an empty factory removes it.
    static void Register(int pageId, PageFactory factory);
    static void Unregister(int pageId);
    static bool Has(int pageId);
    // A new page of that id, or null when none is registered.
    static QWidget* Create(int pageId);
};
