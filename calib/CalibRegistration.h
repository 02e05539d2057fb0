#pragma once
// The calibration folder's dialogs the other folders open through the
// shell's registries: the position-teaching dialog (OrientDialogRegistry)
// and the X/Y axis calibration (DialogRegistry, kDialogXYRateCalib).

void RegisterCalibDialogs();
