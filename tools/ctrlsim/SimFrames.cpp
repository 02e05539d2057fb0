#include "tools/ctrlsim/SimFrames.h"

#include "core/base/SmtMessage.h"

#include <cstring>
#include <memory>

namespace SimFrames {

QByteArray Build(quint8 type, quint16 id, const QByteArray& payload, quint16 wordA)
{
    auto msg = std::make_unique<SmtMessage>();
    msg->type = type;
    msg->id = id;
    msg->wordA = wordA;
    msg->len = quint16(qMin(payload.size(), int(SmtMessage::kMaxPayload)));
    std::memcpy(msg->data, payload.constData(), msg->len);
    return msg->ToByteArray();
}

void Put32(QByteArray& out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

QByteArray Ack(int record, quint8 firstByte)
{
    QByteArray payload;
    payload.append(char(record & 0xFF));
    payload.append(char((record >> 8) & 0xFF));
    payload.append(char(4));
    payload.append(char(firstByte));
    payload.append(3, '\0');
    return Build(kTypeAckPatches, kAckTable, payload);
}

} // namespace SimFrames
