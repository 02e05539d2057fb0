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
    // rows take defaults. False when the bytes are not a program file
    // (binary content, or not one line of a program file); `into` may then
    // hold part of it, so callers parse into a scratch manager.
    static bool Parse(const QByteArray& bytes, ProgramFileMgr& into);
};
