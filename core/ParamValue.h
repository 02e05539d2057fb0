#pragma once
// The tagged parameter value: a boost::any holding exactly one value of the
// type that the parameter's type code names. Numbers are raw: a parameter
// with n decimals holds value x 10^n. In tables and frames they are
// little-endian.
//
//   code  held type        bytes
//   1     unsigned char    1
//   2     unsigned short   2
//   3     short            2
//   4     int              4
//   5     unsigned int     4
//   6     double           8
//   7     std::string      text up to the first NUL (8-bit)
//   8     signed char      1
//
// Nothing here throws: a held type that does not match gives an error result.

#include <boost/any.hpp>

#include <QtGlobal>

#include <string>

namespace ParamValue {

enum TypeCode {
    TypeU8 = 1,
    TypeU16 = 2,
    TypeS16 = 3,
    TypeS32 = 4,
    TypeU32 = 5,
    TypeDouble = 6,
    TypeText = 7,
    TypeS8 = 8,
};

// Longest text a parameter holds, and the size of the scratch buffer values
// pass through.
constexpr int kMaxText = 49;
constexpr int kScratch = 50;

// Bytes of a number of the type in a table (text and unknown codes: 0).
int Width(int type);

// True when `value` holds exactly the type that `type` names.
bool Holds(int type, const boost::any& value);

// A value of the type read from `size` bytes (little-endian, missing bytes
// zero; bytes beyond the type's width ignored). Text: the bytes up to the
// first NUL. An unknown code leaves `value` as it was and returns false.
bool FromBytes(int type, const quint8* bytes, int size, boost::any& value);

// Writes the held number in little-endian order; returns the bytes written,
// -1 when `out` is null or `outSize` is below 10, -2 for text and unknown
// codes, -3 when the held type is not the code's (logged).
int ToBytes(int type, const boost::any& value, quint8* out, int outSize);

// A raw integer as the code's type; false (value untouched) when the code is
// not an integer type or the number does not fit it.
bool FromRaw(int type, qint64 raw, boost::any& value);

// The held number as a double; false when the held type is not the code's
// number type.
bool ToDouble(int type, const boost::any& value, double* out);

} // namespace ParamValue
