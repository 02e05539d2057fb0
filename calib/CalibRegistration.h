#pragma once
// The calibration folder's dialogs the other folders open through the
// shell's registries: the position-teaching dialog (OrientDialogRegistry)
// the X/Y axis calibration (DialogRegistry, kDialogXYRateCalib) and the PCB
// calibration of the loaded program (kDialogPcbCalib) and of the program
// being edited (kDialogPcbCalibEdit).

void RegisterCalibDialogs();

// The calibration folder's pages (page registry): vision calibration (36),
// camera threshold (38) and system compensation (42).
void RegisterCalibPages();
