#pragma once
// Reads the text of a program file (".dpv") into a manager.

#include <QByteArray>

class ProgramFileMgr;

class ProgramFileParser
{
public:
    // Appends the file's stacks, panel records, components and IC trays
    // to `into` and overwrites its PCB file name, panel type and the
    // calibration fields the file names. Bad cells read as 0 and short
    // rows take defaults. No bytes at all are a new, empty program. False
    // when the bytes are not a program file (binary content, or not one
    // line of a program file) or were cut short (the last row is not the
    // whole factor row every program file ends with, ended by its line
    // end); `into` may then hold part of it, so callers parse into a
    // scratch manager.
    static bool Parse(const QByteArray& bytes, ProgramFileMgr& into);
};
