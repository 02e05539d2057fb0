/*
 * Defines the frame receivers' virtual destructor out of line, in one place.
 */
#include "core/FrameHandler.h"

FrameHandler::~FrameHandler() = default;
