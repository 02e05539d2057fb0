// Feeds arbitrary bytes to the frame reader in pieces, as the receive loop
// receives them. The first byte chooses the piece size. Whatever the
// pieces, the reader must take the same frames and keep the same rest as
// when it reads the bytes at once; every frame it takes must stand in the
// input as it is, with a good checksum; what it keeps is the end of the
// input.
#include "core/base/SmtMessage.h"

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <cstdlib>

namespace {

struct Outcome
{
    QList<QByteArray> frames;
    QByteArray rest;
};

Outcome ReadInPieces(const QByteArray& stream, int piece)
{
    Outcome out;
    const auto take = [&out](SmtMessage* msg) {
        if (msg->len > SmtMessage::kMaxPayload || msg->checksum != msg->PayloadSum())
            std::abort();
        out.frames << msg->ToByteArray();
        delete msg;
        return true;
    };
    for (int at = 0; at < stream.size(); at += piece) {
        out.rest.append(stream.mid(at, piece));
        SmtFrameReader::Read(out.rest, take);
    }
    SmtFrameReader::Read(out.rest, take);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int piece = 1 + data[0] % 32;
    const QByteArray stream(reinterpret_cast<const char*>(data + 1), int(size - 1));

    const Outcome whole = ReadInPieces(stream, stream.size() + 1);
    const Outcome pieces = ReadInPieces(stream, piece);
    if (whole.frames != pieces.frames || whole.rest != pieces.rest)
        std::abort();
    if (!stream.endsWith(whole.rest))
        std::abort();
    int from = 0;
    for (const QByteArray& frame : whole.frames) {
        const int at = stream.indexOf(frame, from);
        if (at < 0)
            std::abort();
        from = at + frame.size();
    }
    return 0;
}
