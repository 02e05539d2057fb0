#pragma once
// The four image keys with which the record pages step through their rows.

#include "records/RecordList.h"

class AeroButton;

struct PagingKeys
{
    AeroButton* pageUp = nullptr;
    AeroButton* up = nullptr;
    AeroButton* down = nullptr;
    AeroButton* pageDown = nullptr;

    // Creates the four keys with their images and no caption.
    void Create();
    void Delete();
    RecordListKeys ForList() const;
};
