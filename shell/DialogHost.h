#pragma once
// The window the common dialogs lie over: the main window registers itself
// here when it is built and clears the entry when it goes. Without one the
// dialogs keep the size of their form and draw no frame.

class QWidget;

void SetDialogHostWindow(QWidget* window);
QWidget* DialogHostWindow();
