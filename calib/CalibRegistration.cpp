/*
 * Hands the shell's registries the functions that open the calibration dialogs and build the
 * calibration pages, so other folders reach them by key or request without knowing the classes.
 * Registering builds no dialog or page; that happens when a registered function is called. The PCB
 * calibration entries look up g_pMachine at that moment too, so a machine created after
 * registration is still found.
 */
#include "calib/CalibRegistration.h"

#include "calib/DlgOrient.h"
#include "calib/DlgPCBCalib.h"
#include "calib/FormParamSetSysVisual.h"
#include "calib/FormSysCompensate.h"
#include "calib/FormThresholdRegulate.h"
#include "core/Machine.h"
#include "program/ProgramFileEditMgr.h"
#include "program/ProgramFileLoadMgr.h"
#include "calib/DlgXYRateCalib.h"
#include "shell/DialogRegistry.h"
#include "shell/PageEntry.h"
#include "shell/PageRegistry.h"
#include "shell/OrientDialogRegistry.h"

void RegisterCalibDialogs()
{
    OrientDialogRegistry::Register([](QWidget* parent, const OrientRequest& request) {
        DlgOrient dialog(parent);
        dialog.m_nKind = request.kind;
        // The cast keeps the low 8 bits only, so a tool number must stay within 0 to 255.
        dialog.m_nTool = quint8(request.tool);
        dialog.m_nStationNo = quint16(request.stationNo);
        dialog.m_nStationType = quint16(request.stationType);
        dialog.m_nStationStep = quint16(request.stationStep);
        dialog.m_nDevX = request.devX;
        dialog.m_nDevY = request.devY;
        dialog.m_strCaption = request.caption;
        OrientOutcome outcome;
        // The fields above must be set before this call, because the dialog's show sequence reads
        // the kind, tool and caption. The Back button stores no position, so callers should look
        // at the result before using x and y.
        outcome.result = dialog.exec();
        outcome.x = dialog.GetX();
        outcome.y = dialog.GetY();
        return outcome;
    });
    DialogRegistry::Register(kDialogXYRateCalib, &RunXYRateCalib);
    // From the run page: the program loaded for the run.
    DialogRegistry::Register(kDialogPcbCalib, [](QWidget* parent) {
        return RunPcbCalib(parent, g_pMachine ? g_pMachine->LoadMgr() : nullptr);
    });
    // From the program edit page: the program being edited.
    DialogRegistry::Register(kDialogPcbCalibEdit, [](QWidget* parent) {
        return RunPcbCalib(parent, g_pMachine ? g_pMachine->m_pEditMgr : nullptr);
    });
}

void RegisterCalibPages()
{
    // Pages are created without a parent, so whoever receives one has to place or delete it.
    PageRegistry::Register(kPageSysCompensate, [] { return new FormSysCompensate(nullptr); });
    PageRegistry::Register(kPageThreshold, [] { return new FormThresholdRegulate(nullptr); });
    PageRegistry::Register(kPageSysVisual, [] { return new FormParamSetSysVisual(nullptr); });
}
