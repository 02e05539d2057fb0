#pragma once
// The compiled-in images (":/image/..."). Every widget that shows them calls
// this once, which also makes sure the image library is linked in.
void EnsureImageResources();
