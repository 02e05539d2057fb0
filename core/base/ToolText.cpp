/*
 * Text and path helpers: conversion to and from byte fields through GbkText, splitting into
 * fields, and creating the directory for a file.
 */
#include "core/base/Tool.h"

#include "core/base/GbkText.h"

#include <QDir>
#include <QFileInfo>
#include <cstring>

void Tool::QStringToChar(char* field, const QString& text)
{
    // The pointer carries no length, so the field must have room for TextFieldSize bytes.
    GbkText::WriteField(text, field, TextFieldSize);
}

QString Tool::FromLocal8Bit(const char* text)
{
    if (!text)
        return QString();
    return GbkText::Decode(text, int(std::strlen(text)));
}

QString Tool::FromLocal8Bit(const char* text, int size)
{
    return GbkText::Decode(text, size);
}

void Tool::SplitText(const QString& text, QStringList& fields, char separator)
{
    fields.clear();
    const QChar sep = QLatin1Char(separator);
    // A comma keeps empty fields, other separators merge runs: "a,,b" gives three fields, "a  b"
    // split at spaces gives two. Empty text gives one empty field with a comma, otherwise none.
    const bool keepEmpty = separator == ',';
    QString field;
    for (const QChar c : text) {
        if (c != sep) {
            field += c;
            continue;
        }
        if (keepEmpty || !field.isEmpty())
            fields.append(field);
        field.clear();
    }
    if (keepEmpty || !field.isEmpty())
        fields.append(field);
}

int Tool::MakeFileDir(const QString& filePath)
{
    const int slash = filePath.lastIndexOf(QLatin1Char('/'));
    QString dir;
    if (slash < 0)
        dir = QStringLiteral(".");
    else if (slash == 0)
        dir = QStringLiteral("/");
    else
        dir = filePath.left(slash);
    const QFileInfo info(dir);
    if (info.isDir())
        return 0;
    if (info.exists())
        return -1;
    // mkdir creates just the last level, so the parent must exist already.
    return QDir().mkdir(dir) ? 0 : -1;
}
