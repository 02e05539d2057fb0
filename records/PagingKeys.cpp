/*
 * Builds the four image keys, hands their pointers to the paging list and deletes them. Create
 * must run before ForList, which otherwise passes on null pointers, and running it again without
 * Delete would lose the first four keys.
 */
#include "records/PagingKeys.h"

#include "shell/AeroButton.h"

#include <QIcon>

namespace {

AeroButton* ImageKey(const char* image)
{
    auto* key = new AeroButton(QIcon(QString::fromLatin1(image)), QString());
    key->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    return key;
}

} // namespace

void PagingKeys::Create()
{
    pageUp = ImageKey("://image/allow_page_up.png");
    up = ImageKey("://image/allow_up.png");
    down = ImageKey("://image/allow_down.png");
    pageDown = ImageKey("://image/allow_page_down.png");
}

void PagingKeys::Delete()
{
    delete pageUp;
    delete up;
    delete down;
    delete pageDown;
    // With the pointers null, a repeated Delete does nothing.
    pageUp = up = down = pageDown = nullptr;
}

RecordListKeys PagingKeys::ForList() const
{
    RecordListKeys keys;
    keys.pageUp = pageUp;
    keys.up = up;
    keys.down = down;
    keys.pageDown = pageDown;
    return keys;
}
