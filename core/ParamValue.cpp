#include "core/ParamValue.h"

#include "core/base/SmtLogging.h"
#include <QDebug>

#include <cstring>
#include <limits>

namespace ParamValue {

namespace {

// Collects the bytes in the unsigned twin of T, then copies the bits over, so the sign comes from
// the top bit of the full width. Missing high bytes count as zero and are not sign-extended: a
// lone FF read as a short gives 255, not -1.
template <typename T>
T ReadLE(const quint8* bytes, int size)
{
    using U = typename std::make_unsigned<T>::type;
    U u = 0;
    const int n = qMin(size, int(sizeof(T)));
    for (int i = 0; i < n; ++i)
        u |= static_cast<U>(static_cast<U>(bytes[i]) << (8 * i));
    T v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

// The pointer form of any_cast gives null on a type mismatch instead of throwing. The size of
// `out` is not checked here; ToBytes has done that beforehand. An int of 258 is written as 02 01
// 00 00.
template <typename T>
int WriteLE(const boost::any& value, quint8* out)
{
    const T* held = boost::any_cast<T>(&value);
    if (!held)
        return -3;
    using U = typename std::make_unsigned<T>::type;
    U u;
    std::memcpy(&u, held, sizeof u);
    for (int i = 0; i < int(sizeof(T)); ++i)
        out[i] = static_cast<quint8>(u >> (8 * i));
    return int(sizeof(T));
}

// Compares in 64 bits, which hold the limits of every type FromRaw asks about, up to 4294967295
// for an unsigned int.
template <typename T>
bool Fits(qint64 raw)
{
    return raw >= qint64(std::numeric_limits<T>::min()) && raw <= qint64(std::numeric_limits<T>::max());
}

// Leaves `out` untouched on a mismatch. The 32-bit and smaller integers all convert to double
// exactly.
template <typename T>
bool Number(const boost::any& value, double* out)
{
    const T* held = boost::any_cast<T>(&value);
    if (!held)
        return false;
    *out = static_cast<double>(*held);
    return true;
}

} // namespace

int Width(int type)
{
    switch (type) {
    case TypeU8:
    case TypeS8: return 1;
    case TypeU16:
    case TypeS16: return 2;
    case TypeS32:
    case TypeU32: return 4;
    case TypeDouble: return 8;
    default: return 0;
    }
}

bool Holds(int type, const boost::any& value)
{
    // The three char types are distinct in C++, so a plain char matches neither the unsigned nor
    // the signed code. An empty any holds void and matches no code.
    switch (type) {
    case TypeU8: return value.type() == typeid(unsigned char);
    case TypeU16: return value.type() == typeid(unsigned short);
    case TypeS16: return value.type() == typeid(short);
    case TypeS32: return value.type() == typeid(int);
    case TypeU32: return value.type() == typeid(unsigned int);
    case TypeDouble: return value.type() == typeid(double);
    case TypeText: return value.type() == typeid(std::string);
    case TypeS8: return value.type() == typeid(signed char);
    default: return false;
    }
}

bool FromBytes(int type, const quint8* bytes, int size, boost::any& value)
{
    // Treats a null pointer or a negative size as no bytes at all, so numbers become 0 and text
    // becomes empty, still with a result of true.
    if (!bytes || size < 0)
        size = 0;
    switch (type) {
    case TypeU8: value = ReadLE<unsigned char>(bytes, size); return true;
    case TypeU16: value = ReadLE<unsigned short>(bytes, size); return true;
    case TypeS16: value = ReadLE<short>(bytes, size); return true;
    case TypeS32: value = ReadLE<int>(bytes, size); return true;
    case TypeU32: value = ReadLE<unsigned int>(bytes, size); return true;
    case TypeDouble: {
        const quint64 bits = ReadLE<quint64>(bytes, size);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        value = d;
        return true;
    }
    case TypeS8: value = ReadLE<signed char>(bytes, size); return true;
    case TypeText: {
        const char* text = reinterpret_cast<const char*>(bytes);
        int n = 0;
        // The size is tested first, so text without a NUL stops at the last byte and a null
        // pointer is not read.
        while (n < size && text[n] != '\0')
            ++n;
        value = std::string(text ? text : "", size_t(n));
        return true;
    }
    default: return false;
    }
}

int ToBytes(int type, const boost::any& value, quint8* out, int outSize)
{
    // Checked before the type and for all types alike, so text with a short buffer gives -1, not
    // -2. The widest number takes 8 bytes, which always fit once this has passed.
    if (!out || outSize < 10)
        return -1;
    int n;
    switch (type) {
    case TypeU8: n = WriteLE<unsigned char>(value, out); break;
    case TypeU16: n = WriteLE<unsigned short>(value, out); break;
    case TypeS16: n = WriteLE<short>(value, out); break;
    case TypeS32: n = WriteLE<int>(value, out); break;
    case TypeU32: n = WriteLE<unsigned int>(value, out); break;
    case TypeS8: n = WriteLE<signed char>(value, out); break;
    case TypeDouble: {
        const double* held = boost::any_cast<double>(&value);
        if (!held) {
            n = -3;
            break;
        }
        // The double's bits go through an integer so that the shifts fix the byte order whatever
        // the host's own is.
        quint64 bits;
        std::memcpy(&bits, held, sizeof bits);
        for (int i = 0; i < 8; ++i)
            out[i] = static_cast<quint8>(bits >> (8 * i));
        n = 8;
        break;
    }
    default: return -2; // text cannot be sent; unknown codes neither
    }
    if (n == -3)
        qCDebug(lcMachine) << "error : S32 Machine::GetParamValBuf()";
    return n;
}

// The range test comes before each cast, so a number that does not fit is refused rather than
// wrapped: 300 as an unsigned char would otherwise become 44. Doubles and text end in the default
// branch.
bool FromRaw(int type, qint64 raw, boost::any& value)
{
    switch (type) {
    case TypeU8: if (!Fits<unsigned char>(raw)) return false; value = static_cast<unsigned char>(raw); return true;
    case TypeU16: if (!Fits<unsigned short>(raw)) return false; value = static_cast<unsigned short>(raw); return true;
    case TypeS16: if (!Fits<short>(raw)) return false; value = static_cast<short>(raw); return true;
    case TypeS32: if (!Fits<int>(raw)) return false; value = static_cast<int>(raw); return true;
    case TypeU32: if (!Fits<unsigned int>(raw)) return false; value = static_cast<unsigned int>(raw); return true;
    case TypeS8: if (!Fits<signed char>(raw)) return false; value = static_cast<signed char>(raw); return true;
    default: return false;
    }
}

bool ToDouble(int type, const boost::any& value, double* out)
{
    if (!out)
        return false;
    switch (type) {
    case TypeU8: return Number<unsigned char>(value, out);
    case TypeU16: return Number<unsigned short>(value, out);
    case TypeS16: return Number<short>(value, out);
    case TypeS32: return Number<int>(value, out);
    case TypeU32: return Number<unsigned int>(value, out);
    case TypeDouble: return Number<double>(value, out);
    case TypeS8: return Number<signed char>(value, out);
    default: return false;
    }
}

} // namespace ParamValue
