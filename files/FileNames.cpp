/*
 * Splits a file name at its first and last dot, so "board.v2.dpv" gives "board" and "dpv" and
 * loses "v2".
 */
#include "files/FileNames.h"

#include "shell/FileCopy.h"

QString FileNames::Base(const QString& name)
{
    const int dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString FileNames::Suffix(const QString& name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

bool FileNames::IsEnteredName(const QString& entered, const QString& name)
{
    // Tested separately, as a name such as ".dpv" is not empty even when nothing was typed.
    return !entered.isEmpty() && IsPlainFileName(name);
}
