#pragma once
// The motor parameter page (page 33): pulses per revolution, speed and
// acceleration of the X/Y and the Z motors, each typed on the keypad and
// written to the controller at once.

#include "params/ParamListPage.h"

namespace Ui { class FormParamSetSysMotor; }

class FormParamSetSysMotor : public ParamListPage
{
    Q_OBJECT
public:
    explicit FormParamSetSysMotor(QWidget* parent = nullptr);
    ~FormParamSetSysMotor() override;

    void InitParamList();
    // Value button i (0 to 5) in the order of the rows.
    AeroButton* Button(int i) const { return ValueButton(i / 3, i % 3); }

    Ui::FormParamSetSysMotor* ui;

protected:
    QString PromptFor(int index, const QString& shown) const override;
    bool MinusKey(const ParamItem& item) const override;
    void AfterEdit(int index, ParamEdit::Result result) override;
};
