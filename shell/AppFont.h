#pragma once
// The pages ask for the font family "wenquanyi"; it is served by the
// installed WenQuanYi Micro Hei. Called once at start-up, before any widget
// takes its font.
void RegisterAppFont();
