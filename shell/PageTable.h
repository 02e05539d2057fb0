#pragma once
// What the top row of the main window shows for each page id: the title,
// the visible buttons, and the controller parameter blocks the 500 ms
// timer asks for while the page is on screen.

#include <QString>
#include <QVector>

struct S_TopButtons
{
    bool alarm = true;
    bool main = true;
    bool info = true;
    bool back = true;
    bool logo = false;
};

struct S_PollRequest
{
    const char* param; // first parameter of the block
    int table;         // parameter table id
    int bytes;
};

class PageTable
{
public:
    // The translated title (context "FormSmt"); empty for id 1 and for
    // ids outside 1 to 42.
    static QString Title(int pageId);
    static S_TopButtons TopButtons(int pageId);
    static QVector<S_PollRequest> PollRequests(int pageId);
};
