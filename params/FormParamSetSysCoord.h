#pragma once
// The machine coordinates page (page 30): the axes' travel, the camera,
// head, pin and PCB origin positions and the X/Y axis coefficients, two
// items (X, Y) to a row. The caption of a row is its teach button. The
// motors are powered while the page exists.

#include "params/ParamListPage.h"

namespace Ui { class FormParamSetSysCoord; }

class FormParamSetSysCoord : public ParamListPage
{
    Q_OBJECT
public:
    explicit FormParamSetSysCoord(QWidget* parent = nullptr);
    ~FormParamSetSysCoord() override;

    void InitParamList();
    // The teach procedure of shown row `row`, chosen by its key. The page
    // is marked changed when the procedure wrote a value (answered or
    // not), and when the X/Y calibration dialog was opened online.
    void TeachRow(int row);
    // The procedures (CoordTeach.h), each answering what came of it.
    ParamEdit::Result CalibHead1();
    ParamEdit::Result CalibHead2();
    ParamEdit::Result CalibPin();
    ParamEdit::Result TeachUpCamera(int row);
    ParamEdit::Result TeachPcbOrigin(int row);
    void OpenXYRateCalib();

    Ui::FormParamSetSysCoord* ui;

protected:
    bool IsReadOnlyKey(const QString& key) const override;
    void AfterEdit(int index, ParamEdit::Result result) override;
    void CaptionClicked(int row, int group) override;

private:
    void PlaceButtons();
};
