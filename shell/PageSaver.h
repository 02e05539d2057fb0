#pragma once
// The saves the main window offers when the operator leaves a page with
// unsaved changes by Back or Main. Each returns true only when the change
// is stored; the operator is shown why it was not (a refusal as the
// operator's tip, ShowOperatorTip; a failed file write by the writer's own
// box). The program edit and conversion pages then stay; the others are
// left either way. The files are written whatever the link does; only the
// controller's own save needs it. The default works on g_pMachine; tests
// install their own with FormSmt::SetPageSaver.

class QWidget;

class PageSaver
{
public:
    virtual ~PageSaver();
    // The program being edited, under its own name. `checked`: refuse (with
    // a tip) a program with duplicate stacks or empty designators, comments
    // or stack names, and write the system stack offsets first while they
    // are in use (the program is written even when they fail; each failure
    // is shown).
    virtual bool SaveWorkFile(bool checked) = 0;
    // The result of a CSV conversion: refused (tip) when two stacks share an
    // id; a name not ending in ".dpv" is asked for on the keyboard (over
    // `parent`) first.
    virtual bool SaveConvertFile(QWidget* parent) = 0;
    // Has the controller store its parameters permanently, as the save keys
    // of the parameter pages do (SysParamsSave.h).
    virtual bool SaveSysParams() = 0;
    // Powers the motors when they are off (leaving the component editor).
    virtual void OpenMotors() = 0;
};

// The saver that works on g_pMachine and its program managers.
class MachinePageSaver : public PageSaver
{
public:
    bool SaveWorkFile(bool checked) override;
    bool SaveConvertFile(QWidget* parent) override;
    bool SaveSysParams() override;
    void OpenMotors() override;
};
