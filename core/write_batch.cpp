/*
 * Queues writes as single bytes in call order, splitting wider values low byte first:
 * writeWord(0x100, 0x1234) queues 0x34 at 0x100, then 0x12 at 0x101. append keeps the other
 * batch's order after this batch's own writes.
 */
#include "core/write_batch.h"

namespace vantor {

void WriteBatch::writeByte(qint64 romOffset, quint8 value)
{
    writes_.push_back({romOffset, value});
}

void WriteBatch::writeWord(qint64 romOffset, quint16 value)
{
    writeByte(romOffset, quint8(value & 0xFF));
    writeByte(romOffset + 1, quint8(value >> 8));
}

void WriteBatch::writeInt24(qint64 romOffset, quint32 value)
{
    writeByte(romOffset, quint8(value & 0xFF));
    writeByte(romOffset + 1, quint8((value >> 8) & 0xFF));
    writeByte(romOffset + 2, quint8((value >> 16) & 0xFF));
}

void WriteBatch::append(const WriteBatch& other)
{
    writes_.insert(writes_.end(), other.writes_.begin(), other.writes_.end());
}

} // namespace vantor
