#pragma once
// The calibration folder's dialogs the other folders open through the
// shell's registries: the position-teaching dialog (OrientDialogRegistry)
// the X/Y axis calibration (DialogRegistry, kDialogXYRateCalib) and the PCB
// calibration of the loaded program (kDialogPcbCalib).

void RegisterCalibDialogs();

// The calibration folder's pages (page registry): system compensation (42)
// and camera threshold (38).
void RegisterCalibPages();
