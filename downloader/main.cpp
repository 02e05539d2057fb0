// Varnolt: writes a new firmware image from a removable disk into the
// motion controller over its serial line, with the operator program
// stopped for the while.
#include "downloader/CVarnoltDlg.h"
#include "downloader/SmtProcess.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SmtProcess smt;
    CVarnoltDlg dlg(&smt);
    dlg.OnInitDialog();
    dlg.exec();
    return 0;
}
